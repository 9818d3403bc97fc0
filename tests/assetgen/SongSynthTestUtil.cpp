/*
 * Measurement helpers shared by the demo song and singer tests: an autocorrelation pitch estimate,
 * peak and RMS over a sample range, a single-frequency Goertzel strength, an FFmpeg decode to
 * mono, the demo song table and a temporary folder per process. The pitch and Goertzel helpers
 * work in samples at a fixed 44100 Hz, not at a rate passed in by the caller. MaxAbs and Rms clip
 * their range to the buffer, so a window partly outside it is measured over the overlap only, and
 * one wholly outside gives 0. DecodeMono and the demo table feed the tests their audio and song
 * paths, and TempDir gives the command-line test a folder that is removed when the process ends.
 */
#include "SongSynthTestUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace songsynth_test {

std::vector<double> ToDouble(const std::vector<std::int16_t>& ASamples) { return {ASamples.begin(), ASamples.end()}; }

// Searches lags from 73 to 735 samples (44100/600 and 44100/60), so only pitches between roughly
// 60 and 600 Hz are found. AFirst + AWindow + MaxLag samples must exist, otherwise the result is
// 0. R is filled one lag past MaxLag so that the peak test at MaxLag has a right-hand neighbour.
double EstimateF0(const std::vector<double>& ASamples, long AFirst, int AWindow) {
  const int MinLag = 44100 / 600, MaxLag = 44100 / 60;
  if (AFirst < 0 || AFirst + AWindow + MaxLag > static_cast<long>(ASamples.size())) return 0;
  const double* X = &ASamples[static_cast<std::size_t>(AFirst)];
  std::vector<double> R(static_cast<std::size_t>(MaxLag + 2), 0.0);
  double Best = 0;
  for (int L = MinLag; L <= MaxLag + 1; ++L) {
    double Cross = 0, E0 = 0, E1 = 0;
    for (int n = 0; n < AWindow; ++n) {
      Cross += X[n] * X[n + L];
      E0 += X[n] * X[n];
      E1 += X[n + L] * X[n + L];
    }
    R[static_cast<std::size_t>(L)] = E0 > 0 && E1 > 0 ? Cross / std::sqrt(E0 * E1) : 0;
    if (L <= MaxLag) Best = std::max(Best, R[static_cast<std::size_t>(L)]);
  }
  // A best normalized correlation below 0.5 counts as unvoiced.
  if (Best < 0.5) return 0;
  // The first peak near the best avoids picking a multiple of the period.
  for (int L = MinLag + 1; L <= MaxLag; ++L) {
    const double A = R[static_cast<std::size_t>(L - 1)], B = R[static_cast<std::size_t>(L)], C = R[static_cast<std::size_t>(L + 1)];
    if (B >= 0.9 * Best && B >= A && B >= C) {
      const double Den = A - 2 * B + C;
      // Parabolic interpolation through the three correlations moves the peak by a fraction of a
      // sample. For example, a peak at L = 200 with Shift 0 gives 220.5 Hz.
      const double Shift = Den != 0 ? 0.5 * (A - C) / Den : 0.0;
      return 44100.0 / (L + Shift);
    }
  }
  return 0;
}

double MaxAbs(const std::vector<double>& ASamples, long AFirst, long ALast) {
  double M = 0;
  for (long n = std::max(0L, AFirst); n < std::min<long>(ALast, static_cast<long>(ASamples.size())); ++n)
    M = std::max(M, std::fabs(ASamples[static_cast<std::size_t>(n)]));
  return M;
}

double Rms(const std::vector<double>& ASamples, long AFirst, long ALast) {
  double Sum = 0;
  long Count = 0;
  for (long n = std::max(0L, AFirst); n < std::min<long>(ALast, static_cast<long>(ASamples.size())); ++n, ++Count)
    Sum += ASamples[static_cast<std::size_t>(n)] * ASamples[static_cast<std::size_t>(n)];
  return Count ? std::sqrt(Sum / Count) : 0.0;
}

// Goertzel recurrence with coefficient C = 2cos(w). The magnitude comes from the last two states,
// and dividing by ACount makes windows of different lengths comparable. Samples outside the buffer
// are skipped, but their positions still count toward the Hann window and the divisor.
double ToneStrength(const std::vector<double>& ASamples, long AFirst, long ACount, double AFreq) {
  const double W = 2 * M_PI * AFreq / 44100.0, C = 2 * std::cos(W);
  double S1 = 0, S2 = 0;
  for (long i = 0; i < ACount; ++i) {
    const long n = AFirst + i;
    if (n < 0 || n >= static_cast<long>(ASamples.size())) continue;
    const double Hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / ACount);
    const double S = ASamples[static_cast<std::size_t>(n)] * Hann + C * S1 - S2;
    S2 = S1;
    S1 = S;
  }
  return std::sqrt(std::max(0.0, S1 * S1 + S2 * S2 - C * S1 * S2)) / ACount;
}

// On any failure the result is empty and ASampleRate is left as it was. The unique_ptr deleters
// release the format and codec contexts on every early return. Float samples, planar or
// interleaved, are averaged across the channels, so stereo gives (L + R) / 2.
std::vector<double> DecodeMono(const std::string& AFileName, int& ASampleRate) {
  std::vector<double> Out;
  AVFormatContext* RawFormat = nullptr;
  if (avformat_open_input(&RawFormat, AFileName.c_str(), nullptr, nullptr) < 0) return Out;
  const std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> Format(
      RawFormat, [](AVFormatContext* F) { avformat_close_input(&F); });
  if (avformat_find_stream_info(Format.get(), nullptr) < 0) return Out;
  const int Index = av_find_best_stream(Format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (Index < 0) return Out;
  const AVCodec* Codec = avcodec_find_decoder(Format->streams[Index]->codecpar->codec_id);
  const std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> Ctx(
      avcodec_alloc_context3(Codec), [](AVCodecContext* C) { avcodec_free_context(&C); });
  if (!Codec || !Ctx || avcodec_parameters_to_context(Ctx.get(), Format->streams[Index]->codecpar) < 0 ||
      avcodec_open2(Ctx.get(), Codec, nullptr) < 0)
    return Out;
  ASampleRate = Ctx->sample_rate;
  const std::unique_ptr<AVPacket, void (*)(AVPacket*)> Packet(av_packet_alloc(), [](AVPacket* P) { av_packet_free(&P); });
  const std::unique_ptr<AVFrame, void (*)(AVFrame*)> Frame(av_frame_alloc(), [](AVFrame* F) { av_frame_free(&F); });
  auto Drain = [&] {
    while (avcodec_receive_frame(Ctx.get(), Frame.get()) >= 0) {
      const int Channels = Frame->ch_layout.nb_channels;
      for (int i = 0; i < Frame->nb_samples; ++i) {
        double Sum = 0;
        for (int c = 0; c < Channels; ++c) {
          if (Frame->format == AV_SAMPLE_FMT_FLTP) Sum += reinterpret_cast<const float*>(Frame->extended_data[c])[i];
          else if (Frame->format == AV_SAMPLE_FMT_FLT) Sum += reinterpret_cast<const float*>(Frame->data[0])[i * Channels + c];
        }
        Out.push_back(Sum / std::max(1, Channels));
      }
    }
  };
  while (av_read_frame(Format.get(), Packet.get()) >= 0) {
    if (Packet->stream_index == Index && avcodec_send_packet(Ctx.get(), Packet.get()) >= 0) Drain();
    av_packet_unref(Packet.get());
  }
  // A null packet puts the decoder into draining mode, and the last Drain collects the frames it
  // was still holding back.
  avcodec_send_packet(Ctx.get(), nullptr);
  Drain();
  return Out;
}

// Folder below DemoSongsDir and note file for each song. The count of three must match the extern
// declaration in the header.
const TDemo Demos[3] = {{"Traditional - Twinkle Twinkle Little Star", "Twinkle Twinkle Little Star.txt"},
                        {"Traditional - Yankee Doodle", "Yankee Doodle.txt"},
                        {"Traditional - Amazing Grace", "Amazing Grace.txt"}};

std::filesystem::path DemoSongsDir() { return std::filesystem::path(CANTOVO_DATA) / "Songs"; }

// Cuts the name at the first period and removes every blank, so "Amazing Grace.txt" becomes
// "AmazingGrace".
std::string DemoTestName(const TDemo& ADemo) {
  std::string Name = ADemo.File;
  Name = Name.substr(0, Name.find('.'));
  std::erase(Name, ' ');
  return Name;
}

// Twelve times the base-2 logarithm of the ratio, so 440 Hz against 220 Hz gives 12 and a ratio of
// 2^(1/12) gives 1.
double SemitonesBetween(double AFreq, double AReference) { return 12.0 * std::log2(AFreq / AReference); }

namespace {
// Made on first use, removed with everything in it when the test process ends.
struct TTempDir {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folders.
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("cantovo-songsynth-" + std::to_string(getpid()));
  TTempDir() { std::filesystem::create_directories(Path); }
  ~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
};
}  // namespace

// The function-local static creates the folder on the first call. Its destructor removes the
// folder at process exit, and any error during removal is ignored.
std::filesystem::path TempDir() {
  static const TTempDir Dir;
  return Dir.Path;
}

}  // namespace songsynth_test
