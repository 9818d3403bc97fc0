#include "video/VideoFFmpeg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include "app/Log.h"
#include "app/Profiler.h"
#include "video/VideoGeometry.h"
#include "video/VideoTiming.h"

namespace {

// The decoder's own text for an error code, at most 100 characters.
std::string ErrorText(int ACode) {
  char Buffer[101] = {};
  av_strerror(ACode, Buffer, 100);
  return Buffer;
}

// Profiler span of one scope.
class TSpan {
 public:
  explicit TSpan(const char* AName) : FName(AName) { Profiler().Event(FName, petBegin, ptVideo); }
  ~TSpan() { Profiler().Event(FName, petEnd, ptVideo); }
  TSpan(const TSpan&) = delete;
  TSpan& operator=(const TSpan&) = delete;

 private:
  const char* FName;
};
}  // namespace

TVideoFFmpeg::TVideoFFmpeg(TVideoConfig& AConfig) : FVideoConfig(AConfig) {}

TVideoFFmpeg::~TVideoFFmpeg() = default;

bool TVideoFFmpeg::Fail(const std::string& AMessage) {
  // One log line; the song goes on over its background picture, never behind a message box.
  Log.Error("TVideoFFmpeg.Open: " + FOpening + ": " + AMessage);
  Close();
  return false;
}

bool TVideoFFmpeg::Open(const std::string& AFileName) {
  TSpan Span("TVideoFFmpeg.Open");
  Close();
  FOpening = AFileName;
  Log.DebugF("TVideoFFmpeg.Open", "Open filename = \"%s\"", AFileName.c_str());
  PFrame.reset(av_frame_alloc());
  FPending.reset(av_frame_alloc());
  FShown.reset(av_frame_alloc());
  PVS.Packet.reset(av_packet_alloc());
  if (!PFrame || !FPending || !FShown || !PVS.Packet) return Fail("Error allocating frame");

  // Only local files: the "file:" prefix keeps a name from being read as an address, and the
  // whitelist keeps the demuxer from opening anything but files (playlists name other URLs).
  AVDictionary* Options = nullptr;
  av_dict_set(&Options, "protocol_whitelist", "file", 0);
  AVFormatContext* Format = nullptr;
  const int Code = avformat_open_input(&Format, ("file:" + AFileName).c_str(), nullptr, &Options);
  av_dict_free(&Options);
  if (Code < 0) {
    char Message[256];
    std::snprintf(Message, sizeof Message, "Couldn't open file. Error #%d: %s", Code, ErrorText(Code).c_str());
    return Fail(Message);
  }
  PVS.PFormatCtx.reset(Format);
  if (avformat_find_stream_info(Format, nullptr) < 0) return Fail("Couldn't find stream information");
  FFileName = AFileName;
  for (unsigned I = 0; I < Format->nb_streams; ++I)
    if (Format->streams[I]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      PVS.VideoIndex = static_cast<int>(I);
      break;
    }
  if (PVS.VideoIndex < 0) return Fail("Couldn't find a video stream");
  if (!StreamOpen(PVS.VideoIndex)) return Fail("Unsupported codec");
  return true;
}

bool TVideoFFmpeg::StreamOpen(int AIndex) {
  Log.DebugF("TVideoFFmpeg.StreamOpen", "Stream open, index = %d", AIndex);
  AVFormatContext* Format = PVS.PFormatCtx.get();
  if (AIndex < 0 || AIndex >= static_cast<int>(Format->nb_streams)) {
    char Message[64];
    std::snprintf(Message, sizeof Message, "Wrong stream index %d", AIndex);
    Log.Error(Message);
    return false;
  }
  AVStream* Stream = Format->streams[AIndex];
  const AVCodec* Decoder = avcodec_find_decoder(Stream->codecpar->codec_id);
  TCodecHandle Codec(Decoder ? avcodec_alloc_context3(Decoder) : nullptr);
  // One decoding thread a core: a large picture then costs the song clock less time.
  if (Codec) Codec->thread_count = 0;
  if (!Codec || avcodec_parameters_to_context(Codec.get(), Stream->codecpar) < 0 ||
      avcodec_open2(Codec.get(), Decoder, nullptr) < 0 || Codec->width <= 0 || Codec->height <= 0 ||
      Stream->time_base.num <= 0 || Stream->time_base.den <= 0) {
    return false;
  }
  Log.Debug("Processing video stream");
  // The demuxer hands over only the pictures.
  for (unsigned I = 0; I < Format->nb_streams; ++I)
    if (static_cast<int>(I) != AIndex) Format->streams[I]->discard = AVDISCARD_ALL;
  PVS.VideoStream = Stream;
  PVS.Codec = std::move(Codec);
  StreamTimebaseNum = Stream->time_base.num;
  StreamTimebaseDen = Stream->time_base.den;
  StreamTimebase = static_cast<double>(StreamTimebaseNum) / StreamTimebaseDen;
  StreamFramerate = 1.0 / StreamTimebase;
  Log.Debug("Stream Open -> Stream framerate = " + std::to_string(StreamFramerate) +
            ", Stream Timebase = " + std::to_string(StreamTimebase) + ", num = " + std::to_string(StreamTimebaseNum) +
            ", den = " + std::to_string(StreamTimebaseDen));
  FStreamStart = Stream->start_time != AV_NOPTS_VALUE ? Stream->start_time : 0;
  const AVRational Rate = av_guess_frame_rate(Format, Stream, nullptr);
  const double PicturesPerSecond = Rate.num > 0 && Rate.den > 0 ? av_q2d(Rate) : 25.0;
  FTicksPerPicture = std::max<std::int64_t>(1, std::llround(StreamFramerate / PicturesPerSecond));
  FMaxPictures = MaxPicturesPerUpdate(PicturesPerSecond);
  FLastPTS = -1;
  const TPictureSize Size = FitToTexture(PVS.Codec->width, PVS.Codec->height);
  FFWidth = Size.Width;
  FFHeight = Size.Height;
  FFAspect = static_cast<float>(PVS.Codec->width) / static_cast<float>(PVS.Codec->height);
  return true;
}

void TVideoFFmpeg::Close() {
  PVS.Codec.reset();
  PVS.PFormatCtx.reset();
  PVS.VideoIndex = -1;
  PVS.VideoStream = nullptr;
  if (FPending) av_frame_unref(FPending.get());
  if (FShown) av_frame_unref(FShown.get());
  FHasPending = false;
  FInputEnded = FEnded = FFresh = false;
  FFrame = FLastFrame = FLastPTS = FPicturePTS = -1;
  FSeekTarget = 0;
  FPicturesDecoded = FSeekCount = 0;
}

bool TVideoFFmpeg::Seek(double ASeconds) {
  if (!IsOpen()) return false;
  Log.Debug("Seek");
  const std::int64_t Position = SeekPosition(ASeconds, StreamFramerate);
  Log.DebugF("TVideoFFmpeg.Seek", "Seeking to frame %lld", static_cast<long long>(Position));
  return SeekTo(Position, UpdateTarget(ASeconds, StreamFramerate));
}

bool TVideoFFmpeg::SeekTo(std::int64_t APosition, std::int64_t ATarget) {
  ++FSeekCount;
  // Also after a failed seek: decoding goes on towards the target instead of seeking again.
  FSeekTarget = ATarget;
  const std::int64_t Timestamp = APosition + FStreamStart;
  // Back to the key picture at or before the position, so every picture up to the target
  // decodes whole; a demuxer that cannot go back lands where it can.
  AVFormatContext* Format = PVS.PFormatCtx.get();
  if (av_seek_frame(Format, PVS.VideoIndex, Timestamp, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(Format, PVS.VideoIndex, Timestamp, 0) < 0 &&
      av_seek_frame(Format, PVS.VideoIndex, Timestamp, AVSEEK_FLAG_ANY) < 0) {
    Log.Error("Seek failed");
    return false;
  }
  FFrame = FLastFrame = FLastPTS = APosition;
  // Pictures the decoder still holds belong to the old place.
  avcodec_flush_buffers(PVS.Codec.get());
  av_frame_unref(FPending.get());
  FHasPending = false;
  FInputEnded = FEnded = false;
  FFresh = true;
  return true;
}

bool TVideoFFmpeg::ReceivePicture() {
  AVCodecContext* Codec = PVS.Codec.get();
  while (!FEnded) {
    const int Received = avcodec_receive_frame(Codec, PFrame.get());
    if (Received == 0) return true;
    if (Received != AVERROR(EAGAIN)) {
      // The end of the stream, or an error: the last picture stays.
      FEnded = true;
      break;
    }
    if (FInputEnded) {
      FEnded = true;
      break;
    }
    AVPacket* Packet = PVS.Packet.get();
    if (av_read_frame(PVS.PFormatCtx.get(), Packet) < 0) {
      // Drains the pictures the decoder still holds.
      FInputEnded = true;
      avcodec_send_packet(Codec, nullptr);
      continue;
    }
    // A damaged packet is skipped; the next key picture repairs the picture.
    if (Packet->stream_index == PVS.VideoIndex) avcodec_send_packet(Codec, Packet);
    av_packet_unref(Packet);
  }
  return false;
}

std::int64_t TVideoFFmpeg::PictureTimestamp(const AVFrame& AFrame) const {
  // The decoder's best guess from the picture's own and its packet's timestamps: a packet's
  // decoding timestamp is not the picture's place once pictures are reordered.
  const std::int64_t BestEffort = AFrame.best_effort_timestamp;
  return ::PicturePosition(BestEffort == AV_NOPTS_VALUE ? std::nullopt : std::optional<std::int64_t>(BestEffort),
                           FStreamStart, FLastPTS, FTicksPerPicture);
}

void TVideoFFmpeg::Update(double ASeconds) {
  TSpan Span("TVideoFFmpeg.Update");
  if (!IsOpen()) return;
  const std::int64_t Target = UpdateTarget(ASeconds, StreamFramerate);
  FFrame = Target;
  // Far from the target either way (a jump of the song clock, a large video gap), a seek is
  // cheaper than decoding every picture in between. Before the video's start nothing shows yet.
  const std::int64_t SeekGoal = std::max<std::int64_t>(Target, 0);
  if (NeedsCatchUpSeek(FLastFrame, SeekGoal, FSeekTarget, StreamFramerate)) SeekTo(SeekGoal, SeekGoal);
  if (Target < 0 || Target < FLastFrame || (Target == FLastFrame && !FFresh)) return;

  TSpan DecodeSpan("TVideoFFmpeg.DecodeFrames");
  int Budget = FMaxPictures;
  bool Took = false, Final = false;
  std::int64_t TookPTS = -1;
  while (true) {
    if (!FHasPending) {
      if (Budget == 0) break;
      if (!ReceivePicture()) {
        Final = true;
        break;
      }
      --Budget;
      ++FPicturesDecoded;
      FPendingPTS = PictureTimestamp(*PFrame);
      FLastPTS = FPendingPTS;
      av_frame_unref(FPending.get());
      av_frame_move_ref(FPending.get(), PFrame.get());
      FHasPending = true;
    }
    // A picture beyond the target waits for its own time.
    if (FPendingPTS > Target) {
      Final = true;
      break;
    }
    av_frame_unref(FShown.get());
    av_frame_move_ref(FShown.get(), FPending.get());
    FHasPending = false;
    Took = true;
    TookPTS = FPendingPTS;
    if (TookPTS == Target) {
      Final = true;
      break;
    }
  }
  if (Took && CopyFrameToBitmap(*FShown)) {
    FPicturePTS = TookPTS;
    FFresh = false;
  }
  // With the budget spent, the next update goes on from the last picture taken.
  if (Final)
    FLastFrame = Target;
  else if (Took)
    FLastFrame = std::max(FLastFrame, TookPTS);
}

bool TVideoFFmpeg::CopyFrameToBitmap(const AVFrame& AFrame) {
  TSpan Span("TVideoFFmpeg.CopyFrameToBitmap");
  // Each picture at its own size, scaled down when it is larger than the texture.
  const TPictureSize Size = FitToTexture(AFrame.width, AFrame.height);
  if (Size.Width <= 0 || Size.Height <= 0) return false;
  FSws.reset(sws_getCachedContext(FSws.release(), AFrame.width, AFrame.height,
                                  static_cast<AVPixelFormat>(AFrame.format), Size.Width, Size.Height, AV_PIX_FMT_RGB24,
                                  SWS_BICUBIC, nullptr, nullptr, nullptr));
  if (!FSws) {
    Log.Error("TVideoFFmpeg.CopyFrameToBitmap: No SWScale context");
    return false;
  }
  std::uint8_t* Planes[4] = {FVideoConfig.Bmp.data(), nullptr, nullptr, nullptr};
  const int Strides[4] = {Size.Width * 3, 0, 0, 0};
  const int Rows = sws_scale(FSws.get(), AFrame.data, AFrame.linesize, 0, AFrame.height, Planes, Strides);
  if (Rows < 1) {
    char Message[64];
    std::snprintf(Message, sizeof Message, "SWScale height to small: %d", Rows);
    Log.Error("TVideoFFmpeg.CopyFrameToBitmap: " + std::string(Message));
    return false;
  }
  FFWidth = Size.Width;
  FFHeight = Size.Height;
  FFAspect = static_cast<float>(AFrame.width) / static_cast<float>(AFrame.height);
  FVideoConfig.TextureNeedRefresh = true;
  return true;
}
