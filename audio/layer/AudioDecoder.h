#pragma once
// Decodes one audio file with FFmpeg into 16-bit stereo frames at 44100 Hz.
// Not thread-safe: its owner serialises the calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVFrame;
struct AVPacket;

class TAudioDecoder {
 public:
  // How far before a seek target decoding starts, so that formats whose frames
  // depend on earlier ones (MP3's bit reservoir) are exact at the target.
  static constexpr double SeekPreroll = 0.1;

  TAudioDecoder();
  ~TAudioDecoder();
  TAudioDecoder(const TAudioDecoder&) = delete;
  TAudioDecoder& operator=(const TAudioDecoder&) = delete;

  // 0 on success, else a TAudioError code (aeFileOpen, aeFileForm, aeCodec, aeMem).
  int Open(const std::string& AFileName);
  // Reads up to AFrames frames into AOut (interleaved stereo); returns the frames
  // read, 0 at the end of the stream or on a decoding error that ends it.
  int Read(std::int16_t* AOut, int AFrames);
  // Positions the decoder so that the next Read starts exactly at frame AFrame.
  bool Seek(std::int64_t AFrame);
  // Length in frames from the container's duration; -1 when unknown.
  std::int64_t EstimatedLength() const;
  // Exact length in frames, by decoding the whole file once (the position is
  // restored afterwards).
  std::int64_t ScanLength();
  // The frame index the next Read returns.
  std::int64_t Position() const { return FPosition; }
  bool Ended() const { return FEnded && FPendingPos >= FPending.size(); }

 private:
  struct TDeleters;
  bool DecodeNext();  // appends the next decoded frame to FPending; false at the end
  bool ConvertFrame(AVFrame* AFrame);
  bool ResetResampler();
  void Close();

  AVFormatContext* FFormat = nullptr;
  AVCodecContext* FCodec = nullptr;
  SwrContext* FSwr = nullptr;
  AVFrame* FFrame = nullptr;
  AVPacket* FPacket = nullptr;
  int FStream = -1;
  std::string FFileName;

  std::vector<std::int16_t> FPending;  // converted samples not yet read
  std::size_t FPendingPos = 0;          // in samples
  std::int64_t FPosition = 0;           // frame index of FPending[FPendingPos]
  std::int64_t FOriginPts = 0;          // pts of the first decoded frame (frame 0 of a full decode)
  bool FOriginKnown = false;
  bool FResync = false;                 // next frame's pts sets FPosition (after a seek)
  std::int64_t FInputSkip = 0;          // input samples dropped to keep the resampler's phase
  std::int64_t FDiscardUntil = 0;       // frames before this index are dropped (after a seek)
  bool FDraining = false;               // end of file reached, decoder flushed
  bool FEnded = false;
};
