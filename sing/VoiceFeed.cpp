/*
 * Pushes recorded voices into the capture callback the way a microphone would. Restart fixes the
 * first sample, and FeedUntil then walks forward in whole 882-sample blocks, sending each block
 * once its end is at or before the music time minus the latency. Each voice goes out as
 * interleaved stereo, with the voice on the left channel and silence on the right.
 */
#include "sing/VoiceFeed.h"

#include <algorithm>
#include <cmath>

#include "audio/capture/Record.h"

TVoiceFeed::TVoiceFeed(std::vector<std::vector<std::int16_t>> AVoices, double ALatencyMs)
    : FVoices(std::move(AVoices)), FLatency(ALatencyMs / 1000), FBlock(2 * Block) {
  if (FVoices.size() > static_cast<std::size_t>(TRecord::BufferCount)) FVoices.resize(TRecord::BufferCount);
}

void TVoiceFeed::Restart(double AMusicTime) {
  FFirstSample = static_cast<std::int64_t>(std::llround(AMusicTime * Rate));
  FDelivered = 0;
}

void TVoiceFeed::FeedUntil(double AMusicTime) {
  const double Heard = AMusicTime - FLatency;
  // Example: with a latency of 0.1 s and a restart at 0, music time 0.12 gives Heard 0.02, so
  // block 0 (ending at 882 / 44100 = 0.02 s) goes out and block 1 waits.
  while ((static_cast<double>(FFirstSample) + static_cast<double>((FDelivered + 1) * Block)) / Rate <= Heard) {
    const std::int64_t From = FFirstSample + FDelivered * Block;
    for (std::size_t S = 0; S < FVoices.size(); ++S) {
      const std::vector<std::int16_t>& Voice = FVoices[S];
      if (Voice.empty()) continue;
      for (int F = 0; F < Block; ++F) {
        const std::int64_t I = From + F;
        // Samples before the voice begins or after it ends read as silence. This also covers a
        // restart at a negative music time, so every block is full.
        FBlock[2 * F] = I >= 0 && I < static_cast<std::int64_t>(Voice.size()) ? Voice[static_cast<std::size_t>(I)] : 0;
        FBlock[2 * F + 1] = 0;
      }
      // The left channel of a device routed to this player alone.
      std::uint32_t Cell = static_cast<std::uint32_t>(S + 1);
      // The length is given in bytes: two bytes for each of the 1764 interleaved samples.
      MusicBassProcessInput(0, FBlock.data(), static_cast<std::uint32_t>(FBlock.size() * 2), &Cell);
    }
    ++FDelivered;
  }
}
