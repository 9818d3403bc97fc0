/*
 * Implements the sample ring and the two channel kinds. A file stream decodes on the update thread
 * under FDecodeLock, taking FRingLock only to check space and push, so the device callback's Mix
 * waits only for short copies. A user stream calls its procedure with no lock held, then pushes
 * what came back. Mix pops frames into the shared 32-bit accumulator and passes them to Observer
 * with their HeardAtNs time. It clears Playing once the source has ended and the ring is empty.
 */
#include "audio/layer/AudioChannel.h"

#include <algorithm>
#include <cstring>

#include "audio/layer/AudioMix.h"

TSampleRing::TSampleRing(int AFrames, int AChannels)
    : FData(static_cast<std::size_t>(AFrames) * AChannels), FCapacity(AFrames), FChannels(AChannels) {}

int TSampleRing::Push(const std::int16_t* ASrc, int AFrames) {
  int Done = 0;
  while (Done < AFrames && FCount < FCapacity) {
    const int End = (FStart + FCount) % FCapacity;
    // Each copy stops at the wrap point. Example: capacity 10, FStart 7, FCount 2 gives End 9, so
    // Piece is 1; the next pass writes from index 0.
    const int Piece = std::min({AFrames - Done, FCapacity - FCount, FCapacity - End});
    std::memcpy(FData.data() + static_cast<std::size_t>(End) * FChannels,
                ASrc + static_cast<std::size_t>(Done) * FChannels,
                static_cast<std::size_t>(Piece) * FChannels * sizeof(std::int16_t));
    FCount += Piece;
    Done += Piece;
  }
  return Done;
}

// ---------------------------------------------------------------------------

TFileStream::TFileStream(TAudioHandle AHandle)
    : TAudioChannel(AHandle), FScratch(static_cast<std::size_t>(Chunk) * AudioChannels), FRing(RingFrames, AudioChannels) {}

int TFileStream::Open(const std::string& AFileName, bool APrecise) {
  std::lock_guard<std::mutex> Guard(FDecodeLock);
  const int Error = FDecoder.Open(AFileName);
  if (Error != aeOk) return Error;
  FLength = APrecise ? FDecoder.ScanLength() : FDecoder.EstimatedLength();
  // A first chunk now, so that playing at once has sound.
  DecodeChunk();
  return aeOk;
}

bool TFileStream::DecodeChunk() {
  int Room;
  {
    std::lock_guard<std::mutex> Ring(FRingLock);
    if (FDecodedAll) return false;
    // Room is capped by Chunk because FScratch holds only Chunk frames.
    Room = std::min(FRing.Free(), Chunk);
  }
  // Returning false on a full ring ends the loop in Update until Mix frees space.
  if (Room <= 0) return false;
  // Decoding runs with FRingLock released so Mix can keep popping meanwhile.
  const int Got = FDecoder.Read(FScratch.data(), Room);
  std::lock_guard<std::mutex> Ring(FRingLock);
  FRing.Push(FScratch.data(), Got);
  // A short read means the decoder has nothing more, so later calls return at once.
  if (Got < Room) FDecodedAll = true;
  return Got == Room;
}

void TFileStream::Update(int) {
  while (true) {
    // The lock is taken per chunk, so SetPosition can get in between chunks.
    std::lock_guard<std::mutex> Guard(FDecodeLock);
    if (!DecodeChunk()) break;
  }
}

void TFileStream::Mix(std::int32_t* AAcc, int AFrames, std::int64_t ANowNs) {
  const float Gain = Volume.load(std::memory_order_relaxed);
  std::lock_guard<std::mutex> Guard(FRingLock);
  const int Got = FRing.Pop(AFrames, [&](const std::int16_t* ASrc, int AAt, int ACount) {
    MixAdd(AAcc + static_cast<std::size_t>(AAt) * AudioChannels, ASrc, ACount, Gain);
    if (Observer) Observer(ASrc, ACount, AudioChannels, HeardAtNs(ANowNs, AAt));
  });
  FHanded += Got;
  FLastBlock = Got;
  FLastNs = ANowNs;
  // Stopping needs both conditions: a slow decode alone only leaves a gap.
  if (Got < AFrames && FDecodedAll && FRing.Count() == 0) Playing.store(false);
}

bool TFileStream::SetPosition(std::int64_t AFrame) {
  std::lock_guard<std::mutex> Guard(FDecodeLock);
  const bool Done = FDecoder.Seek(AFrame);
  {
    std::lock_guard<std::mutex> Ring(FRingLock);
    FRing.Clear();
    // When the seek fails, the old frame count is kept for Position.
    FHanded = Done ? FDecoder.Position() : FHanded;
    FLastBlock = 0;
    FDecodedAll = false;
  }
  if (Done) DecodeChunk();
  return Done;
}

std::int64_t TFileStream::Position(std::int64_t ANowNs) {
  std::lock_guard<std::mutex> Guard(FRingLock);
  // Time since the last callback is converted to frames, e.g. 10 ms at 44100 Hz is 441 frames.
  const std::int64_t Elapsed = (ANowNs - FLastNs) * AudioRate / 1000000000;
  return HeardPosition(FHanded, FLastBlock, Elapsed);
}

bool TFileStream::Drained() {
  std::lock_guard<std::mutex> Guard(FRingLock);
  return FDecodedAll && FRing.Count() == 0;
}

// ---------------------------------------------------------------------------

TUserStream::TUserStream(TAudioHandle AHandle, int AChannels, TStreamProc AProc, void* AUser)
    : TAudioChannel(AHandle), FProc(AProc), FUser(AUser), FRing(AudioRate, AChannels),
      FScratch(static_cast<std::size_t>(AudioRate) * AChannels) {}

void TUserStream::Update(int ABufferFrames) {
  if (!Playing.load() || FProcEnded.load() || !FProc) return;
  int Want;
  {
    std::lock_guard<std::mutex> Guard(FRingLock);
    // This tops the ring up to ABufferFrames, or to its capacity if smaller. For example, a
    // 4410-frame buffer with 1000 queued asks for 3410 frames.
    Want = std::min(ABufferFrames, FRing.Count() + FRing.Free()) - FRing.Count();
  }
  if (Want <= 0) return;
  // The procedure may block (it waits for the main lock): no lock is held here.
  const std::uint32_t Bytes = static_cast<std::uint32_t>(Want * FrameBytes());
  std::memset(FScratch.data(), 0, Bytes);
  const std::uint32_t Result = FProc(Handle, FScratch.data(), Bytes, FUser);
  if (Result & afStreamProcEnd) FProcEnded.store(true);
  // The low bits are the bytes written. They are capped to the request and rounded down to whole
  // frames.
  const int Frames = static_cast<int>(std::min(Result & ~afStreamProcEnd, Bytes)) / FrameBytes();
  std::lock_guard<std::mutex> Guard(FRingLock);
  FRing.Push(FScratch.data(), Frames);
}

void TUserStream::Mix(std::int32_t* AAcc, int AFrames, std::int64_t ANowNs) {
  const float Gain = Volume.load(std::memory_order_relaxed);
  std::lock_guard<std::mutex> Guard(FRingLock);
  const int Channels = FRing.Channels();
  FRing.Pop(AFrames, [&](const std::int16_t* ASrc, int AAt, int ACount) {
    // Mono data goes through MixAddMono, which takes a one-channel source.
    if (Channels == 1) {
      MixAddMono(AAcc + static_cast<std::size_t>(AAt) * AudioChannels, ASrc, ACount, Gain);
    } else {
      MixAdd(AAcc + static_cast<std::size_t>(AAt) * AudioChannels, ASrc, ACount, Gain);
    }
    if (Observer) Observer(ASrc, ACount, Channels, HeardAtNs(ANowNs, AAt));
  });
  if (FProcEnded.load() && FRing.Count() == 0) Playing.store(false);
}
