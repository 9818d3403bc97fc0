#pragma once
// Recorded voices fed into the singers' capture buffers as a microphone would deliver them:
// 20 ms stereo blocks through the capture callback, each once the microphone has heard it.
#include <cstdint>
#include <vector>

class TVoiceFeed {
 public:
  static constexpr int Rate = 44100;
  static constexpr int Block = 882;  // 20 ms

  // AVoices[i] is player i's voice (mono, 44100 Hz, sample 0 = music time 0; empty feeds
  // nothing); at most six. The microphone hears the voice ALatencyMs after its music time.
  TVoiceFeed(std::vector<std::vector<std::int16_t>> AVoices, double ALatencyMs);

  // Capture (re)starts with the music at AMusicTime: the next block holds the voice from there.
  void Restart(double AMusicTime);
  // Hands every block the microphone has finished by music time AMusicTime to the capture.
  void FeedUntil(double AMusicTime);
  std::int64_t BlocksDelivered() const { return FDelivered; }

 private:
  std::vector<std::vector<std::int16_t>> FVoices;
  double FLatency;
  std::int64_t FFirstSample = 0;
  std::int64_t FDelivered = 0;  // blocks handed over since the last restart
  std::vector<std::int16_t> FBlock;
};
