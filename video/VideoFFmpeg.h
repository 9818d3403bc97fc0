#pragma once
// Decodes one video file with FFmpeg into the shared picture buffer, paced by the song clock.
// Positions are counted in the stream's timestamp ticks from the stream's start.
#include <cstdint>
#include <string>

#include "video/FFmpegHandles.h"
#include "video/VideoConfig.h"

struct TVideoState {
  TFormatHandle PFormatCtx;
  int VideoIndex = -1;
  AVStream* VideoStream = nullptr;
  TCodecHandle Codec;
  TPacketHandle Packet;
};

class TVideoFFmpeg {
 public:
  explicit TVideoFFmpeg(TVideoConfig& AConfig);
  ~TVideoFFmpeg();
  TVideoFFmpeg(const TVideoFFmpeg&) = delete;
  TVideoFFmpeg& operator=(const TVideoFFmpeg&) = delete;

  // Opens a local file (never a network address). Failures are logged and shown in a message box.
  bool Open(const std::string& AFileName);
  // Seeks a little before ASeconds; false without an open stream or when the demuxer cannot seek.
  bool Seek(double ASeconds);
  // Decodes forward until the buffer holds the latest picture at or before ASeconds.
  void Update(double ASeconds);
  void Draw() {}
  void Close();

  bool IsOpen() const { return PVS.Codec != nullptr; }
  // The size and aspect of the picture in the buffer (after the decoder opened: the stream's).
  int Width() const { return FFWidth; }
  int Height() const { return FFHeight; }
  float Aspect() const { return FFAspect; }
  const std::string& FileName() const { return FFileName; }
  double TicksPerSecond() const { return StreamFramerate; }
  // The position asked for last and the position reached (-1 before anything).
  std::int64_t TargetPosition() const { return FFrame; }
  std::int64_t Position() const { return FLastFrame; }
  // The timestamp of the picture in the buffer, -1 when none was taken since the last open.
  std::int64_t PicturePosition() const { return FPicturePTS; }
  // Pictures decoded and seeks made since the last open (for the tests and the benchmark).
  int PicturesDecoded() const { return FPicturesDecoded; }
  int SeekCount() const { return FSeekCount; }

 private:
  bool StreamOpen(int AIndex);
  bool SeekTo(std::int64_t APosition, std::int64_t ATarget);
  // The next decoded picture into PFrame; false at the end of the stream or on an error.
  bool ReceivePicture();
  std::int64_t PictureTimestamp(const AVFrame& AFrame) const;
  bool CopyFrameToBitmap(const AVFrame& AFrame);
  bool Fail(const std::string& AMessage);
  // The file being opened, for the log.
  std::string FOpening;

  TVideoConfig& FVideoConfig;
  TVideoState PVS;
  TFrameHandle PFrame;    // the picture being decoded
  TFrameHandle FPending;  // a decoded picture beyond the last target, shown when its time comes
  TFrameHandle FShown;    // the latest picture taken by an update
  TSwsHandle FSws;
  bool FHasPending = false;
  std::int64_t FPendingPTS = 0;
  bool FInputEnded = false, FEnded = false;
  // No picture was taken since the last seek: the target at the seek position still decodes.
  bool FFresh = false;
  int FFWidth = 0, FFHeight = 0;
  float FFAspect = 1;
  std::string FFileName;
  std::int64_t FFrame = -1, FLastFrame = -1, FLastPTS = -1, FPicturePTS = -1;
  // The target the last seek prepared for: no catch-up seek until decoding reached it.
  std::int64_t FSeekTarget = 0;
  std::int64_t FStreamStart = 0;
  double StreamTimebase = 0;
  int StreamTimebaseNum = 0, StreamTimebaseDen = 0;
  double StreamFramerate = 0;
  std::int64_t FTicksPerPicture = 1;
  int FMaxPictures = 1;
  int FPicturesDecoded = 0, FSeekCount = 0;
};
