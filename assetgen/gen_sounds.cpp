// Synthesises the five menu sounds and writes them as MP3 files:
//   gen_sounds OUTPUT_FOLDER
// Chimes are bell-like partials with exponential decay; the click is a short
// noise burst over a resonant tone. Everything is deterministic, so the files
// only change when this program does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/layer/AudioEncoder.h"

namespace {
constexpr double Rate = 44100.0;

struct TNote {
  double Start;     // seconds
  double Freq;      // Hz
  double Gain;
  double Decay;     // 1/seconds
};

// Adds a bell-like note: a fundamental and two softer inharmonic partials, with
// a 3 ms attack so that nothing clicks.
void AddBell(std::vector<double>& AOut, const TNote& ANote) {
  const int From = static_cast<int>(ANote.Start * Rate);
  for (int i = From; i < static_cast<int>(AOut.size()); ++i) {
    const double t = (i - From) / Rate;
    const double Envelope = std::min(1.0, t / 0.003) * std::exp(-ANote.Decay * t);
    const double w = 2 * M_PI * ANote.Freq * t;
    AOut[static_cast<std::size_t>(i)] +=
        ANote.Gain * Envelope * (std::sin(w) + 0.35 * std::sin(2.76 * w) * std::exp(-3 * t) + 0.2 * std::sin(5.4 * w));
  }
}

// Deterministic white noise in -1..1.
double Noise(std::uint32_t& ASeed) {
  ASeed = ASeed * 1664525u + 1013904223u;
  return static_cast<double>(ASeed >> 8) / static_cast<double>(1u << 23) - 1.0;
}

std::vector<double> Chime(const std::vector<TNote>& ANotes, double ASeconds) {
  std::vector<double> Out(static_cast<std::size_t>(ASeconds * Rate), 0.0);
  for (const TNote& Note : ANotes) AddBell(Out, Note);
  return Out;
}

// A rim-shot-like click: band-limited noise and a short 1.7 kHz ring.
std::vector<double> Click(double ASeconds, double ARing, double ANoise) {
  std::vector<double> Out(static_cast<std::size_t>(ASeconds * Rate), 0.0);
  std::uint32_t Seed = 12345;
  double Low = 0;
  for (std::size_t i = 0; i < Out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    Low += 0.35 * (Noise(Seed) - Low);  // one-pole low-pass takes the hiss off
    Out[i] = ANoise * Low * std::exp(-90 * t) + ARing * std::sin(2 * M_PI * 1700 * t) * std::exp(-45 * t);
  }
  return Out;
}

// A soft upward glide for changing songs.
std::vector<double> Glide(double ASeconds) {
  std::vector<double> Out(static_cast<std::size_t>(ASeconds * Rate), 0.0);
  double Phase = 0;
  for (std::size_t i = 0; i < Out.size(); ++i) {
    const double t = static_cast<double>(i) / Rate;
    const double Freq = 500 + 900 * t / ASeconds;
    Phase += 2 * M_PI * Freq / Rate;
    const double Envelope = std::sin(M_PI * t / ASeconds);
    Out[i] = 0.5 * Envelope * Envelope * (std::sin(Phase) + 0.3 * std::sin(2 * Phase));
  }
  return Out;
}

// Scales to a peak of APeak and converts to 16-bit mono.
std::vector<std::int16_t> ToSamples(const std::vector<double>& ASignal, double APeak) {
  double Max = 1e-9;
  for (double v : ASignal) Max = std::max(Max, std::abs(v));
  std::vector<std::int16_t> Samples(ASignal.size());
  for (std::size_t i = 0; i < ASignal.size(); ++i)
    Samples[i] = static_cast<std::int16_t>(std::lrint(32767.0 * APeak * ASignal[i] / Max));
  return Samples;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path Folder = argv[1];
  std::error_code Error;
  std::filesystem::create_directories(Folder, Error);
  const struct {
    const char* Name;
    std::vector<double> Signal;
    double Peak;
  } Sounds[] = {
      // A rising fifth (C6, G6) to start, the same falling to go back.
      {"Common Start.mp3", Chime({{0, 1046.5, 1, 7}, {0.09, 1568.0, 1, 6}}, 0.6), 0.8},
      {"Common Back.mp3", Chime({{0, 1568.0, 1, 7}, {0.09, 1046.5, 1, 6}}, 0.6), 0.8},
      {"select music change music.mp3", Glide(0.18), 0.7},
      {"option change col.mp3", Chime({{0, 2093.0, 1, 30}}, 0.12), 0.6},
      {"rimshot022b.mp3", Click(0.12, 0.6, 1.0), 0.8},
  };
  TAudioEncodeOptions Options;
  Options.Channels = 1;
  Options.BitRate = 64000;
  for (const auto& Sound : Sounds) {
    const std::string File = (Folder / Sound.Name).string();
    std::string Message;
    if (!EncodeAudioFile(File, ToSamples(Sound.Signal, Sound.Peak), Options, &Message)) {
      std::fprintf(stderr, "%s: %s\n", File.c_str(), Message.c_str());
      return 1;
    }
    std::printf("%s\n", File.c_str());
  }
  return 0;
}
