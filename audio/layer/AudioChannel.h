#pragma once
// Channels of the audio layer: a file stream decoded ahead into a ring, and a
// user stream whose procedure fills its ring. The device callback mixes them;
// the update thread fills them. Neither waits on a lock that is held while
// decoding or while a stream procedure runs.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "audio/layer/AudioDecoder.h"
#include "audio/layer/AudioTypes.h"

// A fixed-capacity ring of interleaved samples (not synchronised).
class TSampleRing {
 public:
  TSampleRing(int AFrames, int AChannels);
  int Channels() const { return FChannels; }
  int Count() const { return FCount; }
  int Free() const { return FCapacity - FCount; }
  void Clear() { FStart = FCount = 0; }
  // Appends up to AFrames frames; returns the frames taken.
  int Push(const std::int16_t* ASrc, int AFrames);
  // Calls AUse(pointer, frames) for up to AFrames frames in at most two pieces and removes them.
  template <typename TUse>
  int Pop(int AFrames, TUse&& AUse) {
    int Done = 0;
    while (Done < AFrames && FCount > 0) {
      const int Piece = std::min({AFrames - Done, FCount, FCapacity - FStart});
      AUse(FData.data() + static_cast<std::size_t>(FStart) * FChannels, Done, Piece);
      FStart = (FStart + Piece) % FCapacity;
      FCount -= Piece;
      Done += Piece;
    }
    return Done;
  }

 private:
  std::vector<std::int16_t> FData;
  int FCapacity;
  int FChannels;
  int FStart = 0;
  int FCount = 0;
};

class TAudioChannel {
 public:
  explicit TAudioChannel(TAudioHandle AHandle) : Handle(AHandle) {}
  virtual ~TAudioChannel() = default;
  const TAudioHandle Handle;
  std::atomic<float> Volume{1.0f};
  std::atomic<bool> Playing{false};
  // Sees the frames handed to the device; set and called under the layer's lock.
  TOutputObserver Observer;
  // Output frame bytes of the channel's own format (for position conversions).
  virtual int FrameBytes() const = 0;
  // Device callback: adds up to AFrames frames to AAcc. ANowNs is the callback time.
  virtual void Mix(std::int32_t* AAcc, int AFrames, std::int64_t ANowNs) = 0;
  // Update thread: tops up the buffer (ABufferFrames is the playback buffer length).
  virtual void Update(int ABufferFrames) = 0;
};

class TFileStream final : public TAudioChannel {
 public:
  static constexpr int RingFrames = AudioRate;  // one second decoded ahead
  static constexpr int Chunk = 4096;

  explicit TFileStream(TAudioHandle AHandle);
  // 0 or an error code.
  int Open(const std::string& AFileName, bool APrecise);
  int FrameBytes() const override { return AudioFrameBytes; }
  void Mix(std::int32_t* AAcc, int AFrames, std::int64_t ANowNs) override;
  void Update(int ABufferFrames) override;
  // Frames; -1 when unknown.
  std::int64_t Length() const { return FLength; }
  // Moves to AFrame; the next frames handed to the device start exactly there.
  bool SetPosition(std::int64_t AFrame);
  // The frame being heard at ANowNs.
  std::int64_t Position(std::int64_t ANowNs);
  // Decoded to the end and every frame handed to the device.
  bool Drained();

 private:
  // Decodes one chunk into the ring; false when nothing more can be decoded.
  bool DecodeChunk();

  std::mutex FDecodeLock;  // the decoder; never taken by the device callback
  TAudioDecoder FDecoder;
  std::int64_t FLength = -1;
  std::vector<std::int16_t> FScratch;

  std::mutex FRingLock;  // held only for copies
  TSampleRing FRing;
  std::int64_t FHanded = 0;     // stream frame index after the last hand-over
  std::int64_t FLastBlock = 0;  // frames handed at the last callback
  std::int64_t FLastNs = 0;     // time of the last callback
  bool FDecodedAll = false;
};

class TUserStream final : public TAudioChannel {
 public:
  TUserStream(TAudioHandle AHandle, int AChannels, TStreamProc AProc, void* AUser);
  int FrameBytes() const override { return 2 * FRing.Channels(); }
  void Mix(std::int32_t* AAcc, int AFrames, std::int64_t ANowNs) override;
  void Update(int ABufferFrames) override;

 private:
  TStreamProc FProc;
  void* FUser;
  std::mutex FRingLock;
  TSampleRing FRing;
  std::vector<std::int16_t> FScratch;
  std::atomic<bool> FProcEnded{false};
};
