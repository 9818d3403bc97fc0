#pragma once
// Pure sample arithmetic of the mixer and the play-position estimate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/layer/AudioTypes.h"

// Adds AFrames stereo frames scaled by AVolume to the accumulator.
inline void MixAdd(std::int32_t* AAcc, const std::int16_t* ASrc, int AFrames, float AVolume) {
  if (AVolume == 1.0f) {
    for (int i = 0; i < AFrames * 2; ++i) AAcc[i] += ASrc[i];
    return;
  }
  for (int i = 0; i < AFrames * 2; ++i) AAcc[i] += static_cast<std::int32_t>(std::lrint(ASrc[i] * AVolume));
}

// Adds AFrames mono samples to both channels of the accumulator.
inline void MixAddMono(std::int32_t* AAcc, const std::int16_t* ASrc, int AFrames, float AVolume) {
  for (int i = 0; i < AFrames; ++i) {
    const std::int32_t v = AVolume == 1.0f ? ASrc[i] : static_cast<std::int32_t>(std::lrint(ASrc[i] * AVolume));
    AAcc[2 * i] += v;
    AAcc[2 * i + 1] += v;
  }
}

// Clamps the accumulated samples to 16 bits.
inline void MixStore(std::int16_t* ADst, const std::int32_t* AAcc, int ASamples) {
  for (int i = 0; i < ASamples; ++i) ADst[i] = static_cast<std::int16_t>(std::clamp(AAcc[i], -32768, 32767));
}

// The one reference for "when the music is heard": a frame handed to the output device at offset
// AOffset of a block mixed at AMixNs is heard at AMixNs + AOffset frames. HeardPosition reads the
// same reference the other way round (which frame is heard now): the sing clock follows the music
// through it, and the microphone calibration times its clicks with HeardAtNs, so the delay it
// measures is the one the sing clock has to allow for.
inline std::int64_t HeardAtNs(std::int64_t AMixNs, std::int64_t AOffset) {
  return AMixNs + AOffset * 1'000'000'000 / AudioRate;
}

// What is being heard: the frames handed to the device minus those that still
// wait in its buffer. AHanded is the stream position after the last hand-over,
// ALastBlock the frames handed then and AElapsed the frames the device has
// played since.
inline std::int64_t HeardPosition(std::int64_t AHanded, std::int64_t ALastBlock, std::int64_t AElapsed) {
  const std::int64_t Waiting = std::max<std::int64_t>(0, ALastBlock - std::max<std::int64_t>(0, AElapsed));
  return std::max<std::int64_t>(0, AHanded - Waiting);
}
