#pragma once
// Per-player capture buffers: the stereo blocks of each recording device are
// split into one mono analysis window per player, and, while saving or echo is
// on, into each player's whole recording.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/MainLock.h"
#include "audio/capture/RecordSettings.h"

class TPitchPrecise;

class TBuffer {
 public:
  static constexpr int WindowLength = 4096;

  TBuffer();
  ~TBuffer();
  TBuffer(const TBuffer&) = delete;
  TBuffer& operator=(const TBuffer&) = delete;

  // Empties the newest block and the whole recording; the window keeps its samples.
  void Clear();
  // Recursive: the sing clock holds every buffer while the analysis locks again.
  void Lock();
  void Unlock();
  // Moves BufferNew into the window (and onto the whole recording when kept).
  void ProcessNewBuffer();
  // Pitch analysis of the window; sets SzczytJest, Ton and TonGamy.
  void AnalyzeBuffer();
  void AnalyzeByAutocorrelationStandard();
  void AnalyzeByAutocorrelationDynamic();
  // The precise detector: the tone (fractional for Dynamic) when the window is
  // loud and clear enough; otherwise SzczytJest is false and Ton unchanged.
  void AnalyzeByPrecise();
  // Similarity of the window with itself shifted by one period of AFreq.
  float AnalyzeAutocorrelationFreq(float AFreq);
  // Writes the whole recording as VoiceNNNN.raw and VoiceNNNN.wav into the log
  // directory. AFileName is ignored: the name is always the first free number.
  void SaveToFile(const std::string& AFileName);

  // The player's whole recording since the last Clear: mono 16-bit samples.
  const std::vector<std::int16_t>& BufferFinal() const { return FBufferFinal; }

  // The newest block delivered for this player (mono samples).
  std::vector<std::int16_t> BufferNew;
  // The analysis window, oldest first: BufferArray[0] is the oldest sample,
  // BufferArray[WindowLength - 1] the newest.
  std::array<std::int16_t, WindowLength> BufferArray{};
  int Num = 0;
  int n = WindowLength;
  bool SzczytJest = false;
  float Ton = 0;
  float TonGamy = 0;

 private:
  std::vector<std::int16_t> FBufferFinal;
  std::unique_ptr<TSDLMutex> FMutex;
  std::unique_ptr<TPitchPrecise> FPrecise;  // made on first use
};

class TRecord {
 public:
  static constexpr int BufferCount = 6;

  TRecord();
  ~TRecord();
  TRecord(const TRecord&) = delete;
  TRecord& operator=(const TRecord&) = delete;

  void Init();
  // Restarts the whole recordings and the echo position (before capture starts).
  void Clear();
  // Samples that every singer has recorded and the echo has not played yet.
  int InputSamplesReady();
  // Mixes ASamplesLen samples of every singer, from the echo position on, into
  // ABuf[ASamplePos ..]; advances the echo position by ASamplesLen.
  void GetMixedSamples(std::int16_t* ABuf, int ASamplePos, int ASamplesLen);
  void LockBuffers();
  void UnlockBuffers();

  std::vector<std::unique_ptr<TBuffer>> Buffer;
  std::uint8_t Boost = 1;

 private:
  int SamplePosition = 0;
};

extern std::unique_ptr<TRecord> Record;

// Capture callback of a recording device: AInput holds ALength bytes of
// interleaved 16-bit stereo frames (left first); AUser points to the device's
// 32-bit routing cell (left player + 256 * right player, 1..6, 0 = none), or is
// null. Takes MainLock. Always returns true: recording goes on.
bool MusicBassProcessInput(std::uint32_t AHandle, const void* AInput, std::uint32_t ALength, void* AUser);
// Fill callback of the mono 16-bit 44100 Hz echo stream: the singers' mixed
// recordings not yet played. Takes MainLock. Returns the bytes written.
std::uint32_t MusicBassEchoOutput(std::uint32_t AHandle, void* AOutput, std::uint32_t ALength, void* AUser);
