#include "audio/layer/AudioDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <numeric>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "audio/layer/AudioTypes.h"

TAudioDecoder::TAudioDecoder() = default;

TAudioDecoder::~TAudioDecoder() { Close(); }

void TAudioDecoder::Close() {
  if (FSwr) swr_free(&FSwr);
  if (FCodec) avcodec_free_context(&FCodec);
  if (FFormat) avformat_close_input(&FFormat);
  if (FFrame) av_frame_free(&FFrame);
  if (FPacket) av_packet_free(&FPacket);
  FStream = -1;
  FPending.clear();
  FPendingPos = 0;
  FPosition = 0;
  FOriginPts = 0;
  FOriginKnown = false;
  FResync = false;
  FInputSkip = 0;
  FDiscardUntil = 0;
  FDraining = false;
  FEnded = false;
}

int TAudioDecoder::Open(const std::string& AFileName) {
  Close();
  FFileName = AFileName;
  if (avformat_open_input(&FFormat, AFileName.c_str(), nullptr, nullptr) < 0) {
    FFormat = nullptr;
    // A file that opens but is of no known format is told apart from one that cannot be read.
    std::FILE* Probe = std::fopen(AFileName.c_str(), "rb");
    if (!Probe) return aeFileOpen;
    std::fclose(Probe);
    return aeFileForm;
  }
  if (avformat_find_stream_info(FFormat, nullptr) < 0) return Close(), aeFileForm;
  const AVCodec* Codec = nullptr;
  FStream = av_find_best_stream(FFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &Codec, 0);
  if (FStream < 0) return Close(), (FStream == AVERROR_DECODER_NOT_FOUND ? aeCodec : aeFileForm);
  FCodec = avcodec_alloc_context3(Codec);
  FFrame = av_frame_alloc();
  FPacket = av_packet_alloc();
  if (!FCodec || !FFrame || !FPacket) return Close(), aeMem;
  if (avcodec_parameters_to_context(FCodec, FFormat->streams[FStream]->codecpar) < 0) return Close(), aeFileForm;
  if (avcodec_open2(FCodec, Codec, nullptr) < 0) return Close(), aeCodec;
  // Other streams (cover art, video) are not read at all.
  for (unsigned i = 0; i < FFormat->nb_streams; ++i)
    if (static_cast<int>(i) != FStream) FFormat->streams[i]->discard = AVDISCARD_ALL;
  if (!ResetResampler()) return Close(), aeFormat;
  // The first frame's time stamp is frame 0 of the stream: seeks are measured from it.
  FResync = true;
  if (!DecodeNext() && FPending.empty()) return Close(), aeFileForm;
  FPosition = 0;
  return aeOk;
}

bool TAudioDecoder::ResetResampler() {
  if (FSwr) swr_free(&FSwr);
  AVChannelLayout InLayout;
  if (FCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || FCodec->ch_layout.nb_channels == 0) {
    av_channel_layout_default(&InLayout, std::max(1, FCodec->ch_layout.nb_channels));
  } else if (av_channel_layout_copy(&InLayout, &FCodec->ch_layout) < 0) {
    return false;
  }
  AVChannelLayout OutLayout = AV_CHANNEL_LAYOUT_STEREO;
  const int Result = swr_alloc_set_opts2(&FSwr, &OutLayout, AV_SAMPLE_FMT_S16, AudioRate, &InLayout,
                                         FCodec->sample_fmt, FCodec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&InLayout);
  if (Result < 0 || !FSwr || FCodec->sample_rate <= 0) return false;
  return swr_init(FSwr) >= 0;
}

bool TAudioDecoder::ConvertFrame(AVFrame* AFrame) {
  if (FResync) {
    FResync = false;
    const std::int64_t Pts = AFrame->best_effort_timestamp;
    const AVRational TimeBase = FFormat->streams[FStream]->time_base;
    if (!FOriginKnown) {
      // Frame 0 of a full decode is the stream's start (after the encoder delay
      // that the decoder skips); the first frame's own stamp may predate it.
      const std::int64_t StartTime = FFormat->streams[FStream]->start_time;
      FOriginPts = StartTime != AV_NOPTS_VALUE ? StartTime : Pts == AV_NOPTS_VALUE ? 0 : Pts;
      FOriginKnown = true;
      FPosition = 0;
    } else if (Pts == AV_NOPTS_VALUE) {
      return false;  // the seek cannot be placed; the caller starts over from the beginning
    } else {
      const int InRate = FCodec->sample_rate;
      const std::int64_t InStart = av_rescale_q(Pts - FOriginPts, TimeBase, AVRational{1, InRate});
      // A resampler only produces the same samples as in a full decode when it
      // starts on the same phase: input positions that are multiples of InPeriod.
      const std::int64_t Common = std::gcd<std::int64_t>(InRate, AudioRate);
      const std::int64_t InPeriod = InRate / Common;
      const std::int64_t OutPeriod = AudioRate / Common;
      FInputSkip = ((-InStart) % InPeriod + InPeriod) % InPeriod;
      FPosition = (InStart + FInputSkip) / InPeriod * OutPeriod;
    }
  }
  const std::uint8_t* const* Data = AFrame ? AFrame->extended_data : nullptr;
  int InSamples = AFrame ? AFrame->nb_samples : 0;
  std::vector<const std::uint8_t*> Shifted;
  if (AFrame && FInputSkip > 0) {
    if (FInputSkip >= InSamples) {
      FInputSkip -= InSamples;
      return true;
    }
    const auto Format = static_cast<AVSampleFormat>(AFrame->format);
    const int Planes = av_sample_fmt_is_planar(Format) ? AFrame->ch_layout.nb_channels : 1;
    const int Step = av_get_bytes_per_sample(Format) * (Planes == 1 ? AFrame->ch_layout.nb_channels : 1);
    for (int i = 0; i < Planes; ++i) Shifted.push_back(AFrame->extended_data[i] + FInputSkip * Step);
    Data = Shifted.data();
    InSamples -= static_cast<int>(FInputSkip);
    FInputSkip = 0;
  }
  // Frames already converted but not read stay in front of the new ones.
  const std::int64_t MaxOut = swr_get_out_samples(FSwr, InSamples);
  if (MaxOut < 0) return false;
  const std::size_t Old = FPending.size();
  FPending.resize(Old + static_cast<std::size_t>(MaxOut) * AudioChannels);
  std::uint8_t* Out = reinterpret_cast<std::uint8_t*>(FPending.data() + Old);
  const int Got = swr_convert(FSwr, &Out, static_cast<int>(MaxOut), const_cast<const std::uint8_t**>(Data), InSamples);
  FPending.resize(Old + static_cast<std::size_t>(std::max(Got, 0)) * AudioChannels);
  // Decode-and-discard up to a seek target.
  if (FPosition < FDiscardUntil) {
    const std::int64_t Available = static_cast<std::int64_t>(FPending.size() - FPendingPos) / AudioChannels;
    const std::int64_t Drop = std::min(FDiscardUntil - FPosition, Available);
    FPendingPos += static_cast<std::size_t>(Drop) * AudioChannels;
    FPosition += Drop;
  }
  return Got >= 0;
}

bool TAudioDecoder::DecodeNext() {
  if (!FFormat || FEnded) return false;
  // Read samples are dropped from the front once they make up most of the vector.
  if (FPendingPos > 0 && FPendingPos * 2 >= FPending.size()) {
    FPending.erase(FPending.begin(), FPending.begin() + static_cast<std::ptrdiff_t>(FPendingPos));
    FPendingPos = 0;
  }
  while (true) {
    int Result = avcodec_receive_frame(FCodec, FFrame);
    if (Result == 0) {
      const bool Converted = ConvertFrame(FFrame);
      av_frame_unref(FFrame);
      if (!Converted) {
        FEnded = true;
        return false;
      }
      return true;
    }
    if (Result != AVERROR(EAGAIN)) {
      // End of stream (or a fatal decoder error): hand out what the resampler still holds.
      if (!FResync) ConvertFrame(nullptr);
      FEnded = true;
      return false;
    }
    if (FDraining) {
      FEnded = true;
      return false;
    }
    Result = av_read_frame(FFormat, FPacket);
    if (Result < 0) {
      FDraining = true;
      avcodec_send_packet(FCodec, nullptr);
      continue;
    }
    if (FPacket->stream_index == FStream) {
      // A damaged packet is skipped; the decoder resynchronises on the next one.
      avcodec_send_packet(FCodec, FPacket);
    }
    av_packet_unref(FPacket);
  }
}

int TAudioDecoder::Read(std::int16_t* AOut, int AFrames) {
  int Done = 0;
  while (Done < AFrames) {
    const std::size_t Available = (FPending.size() - FPendingPos) / AudioChannels;
    if (Available == 0) {
      if (!DecodeNext() && FPending.size() == FPendingPos) break;
      continue;
    }
    const int Count = static_cast<int>(std::min<std::size_t>(Available, static_cast<std::size_t>(AFrames - Done)));
    std::memcpy(AOut + static_cast<std::size_t>(Done) * AudioChannels, FPending.data() + FPendingPos,
                static_cast<std::size_t>(Count) * AudioFrameBytes);
    FPendingPos += static_cast<std::size_t>(Count) * AudioChannels;
    FPosition += Count;
    Done += Count;
  }
  return Done;
}

bool TAudioDecoder::Seek(std::int64_t AFrame) {
  if (!FFormat) return false;
  AFrame = std::max<std::int64_t>(0, AFrame);
  const AVRational TimeBase = FFormat->streams[FStream]->time_base;
  const std::int64_t Start = std::max<std::int64_t>(0, AFrame - static_cast<std::int64_t>(SeekPreroll * AudioRate));
  const std::int64_t Ts = FOriginPts + av_rescale_q(Start, AVRational{1, AudioRate}, TimeBase);
  // Near the start the decoder drops the encoder delay again, which time stamps
  // do not show: decoding from the beginning is exact and cheap there.
  bool Sought = Start > 0 && (avformat_seek_file(FFormat, FStream, INT64_MIN, Ts, Ts, 0) >= 0 ||
                              av_seek_frame(FFormat, FStream, Ts, AVSEEK_FLAG_BACKWARD) >= 0);
  if (Sought) {
    avcodec_flush_buffers(FCodec);
    Sought = ResetResampler();
  }
  FPending.clear();
  FPendingPos = 0;
  FDraining = false;
  FEnded = false;
  FDiscardUntil = AFrame;
  FInputSkip = 0;
  if (Sought) {
    FResync = true;
    FPosition = 0;
    while (FResync && DecodeNext()) {
    }
    // Landing after the target (or nowhere) cannot be exact: decode from the start instead.
    Sought = !FResync && FPosition <= AFrame;
  }
  if (!Sought) {
    const std::string Name = FFileName;
    if (Open(Name) != aeOk) return false;
    FDiscardUntil = AFrame;
    const std::int64_t Drop = std::min<std::int64_t>(AFrame, static_cast<std::int64_t>(FPending.size()) / AudioChannels);
    FPendingPos = static_cast<std::size_t>(Drop) * AudioChannels;
    FPosition = Drop;
  }
  while (FPosition < AFrame && DecodeNext()) {
  }
  return true;
}

std::int64_t TAudioDecoder::EstimatedLength() const {
  if (!FFormat) return -1;
  if (FFormat->duration != AV_NOPTS_VALUE && FFormat->duration > 0)
    return av_rescale_q(FFormat->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, AudioRate});
  const AVStream* Stream = FFormat->streams[FStream];
  if (Stream->duration != AV_NOPTS_VALUE && Stream->duration > 0)
    return av_rescale_q(Stream->duration, Stream->time_base, AVRational{1, AudioRate});
  return -1;
}

std::int64_t TAudioDecoder::ScanLength() {
  TAudioDecoder Scanner;
  if (Scanner.Open(FFileName) != aeOk) return -1;
  std::vector<std::int16_t> Chunk(8192 * AudioChannels);
  std::int64_t Total = 0;
  while (const int Got = Scanner.Read(Chunk.data(), 8192)) Total += Got;
  return Total;
}
