// cantovo-cli pitch: the tone the game hears in a voice recording, block by block.
#include <charconv>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordWav.h"
#include "cli/Command.h"

namespace {

int RunPitch(const std::vector<std::string>& AArgs) {
  std::string File;
  TCaptureSettings Settings;
  Settings.Difficulty = 0;
  // 882 frames at 44100 Hz is 882 / 44100 = 0.02 s per block.
  int Hop = 882;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    // A missing or non-numeric value throws std::invalid_argument here instead of returning a
    // usage error.
    auto Value = [&](int& ATarget) {
      if (I + 1 >= AArgs.size() || !CliParseNumber(AArgs[I + 1], ATarget))
        throw std::invalid_argument(Arg + " needs a whole number");
      ++I;
    };
    // --dynamic sets Difficulty to 3; without it, Difficulty stays 0.
    if (Arg == "--dynamic")
      Settings.Difficulty = 3;
    else if (Arg == "--threshold")
      Value(Settings.Threshold);
    else if (Arg == "--micboost")
      Value(Settings.MicBoost);
    else if (Arg == "--hop")
      Value(Hop);
    else if (Arg == "--detector") {
      if (I + 1 >= AArgs.size() || !CliParsePitchDetector(AArgs[I + 1], Settings.PitchDetector))
        return CliUsageError("pitch: --detector must be standard or precise");
      ++I;
    }
    else if (!Arg.empty() && Arg[0] == '-')
      return CliUsageError("pitch: unknown option " + Arg);
    else if (File.empty())
      File = Arg;
    else
      return CliUsageError("pitch: only one WAV file");
  }
  if (File.empty()) return CliUsageError("pitch: a WAV file is needed");
  // A hop of 0 would never advance First in the block loop.
  if (Hop < 1) return CliUsageError("pitch: --hop must be at least 1");

  const TRecordWav Wav = ReadRecordWav(File);
  if (!Wav.Error.empty()) return CliUsageError("pitch: " + File + ": " + Wav.Error);
  if (Wav.SampleRate != 44100)
    return CliUsageError("pitch: " + File + ": the sample rate is " + std::to_string(Wav.SampleRate) +
                         " Hz, 44100 Hz is needed");

  Log.SetLevel(llError);
  // The lambda returns a copy of these settings; the source is cleared only after Record has been
  // destroyed.
  SetCaptureSettingsSource([Settings] { return Settings; });
  Record = std::make_unique<TRecord>();
  TBuffer& Player1 = *Record->Buffer[0];

  // Player 1 on the left channel, as a microphone routed to the first singer.
  std::uint32_t Cell = 0x0001;
  const std::size_t Frames = Wav.FrameCount();
  std::vector<std::int16_t> Block;
  for (std::size_t First = 0; First < Frames; First += Hop) {
    // The last block may be short: 2000 frames with a hop of 882 give blocks of 882, 882 and 236.
    const std::size_t Count = std::min<std::size_t>(Hop, Frames - First);
    // Blocks are interleaved stereo: the left sample is the WAV's first channel and the right
    // sample stays 0.
    Block.assign(2 * Count, 0);
    for (std::size_t F = 0; F < Count; ++F) Block[2 * F] = Wav.Samples[(First + F) * Wav.Channels];
    // The length is passed in bytes: two bytes per 16-bit sample.
    MusicBassProcessInput(0, Block.data(), static_cast<std::uint32_t>(Block.size() * 2), &Cell);
    Player1.AnalyzeBuffer();
    nlohmann::ordered_json Line;
    // t is the end of the block in seconds, e.g. 882 / 44100 = 0.02 for the first block with the
    // default hop.
    Line["t"] = static_cast<double>(First + Count) / 44100.0;
    Line["SzczytJest"] = Player1.SzczytJest;
    Line["Ton"] = Player1.Ton;
    std::cout << Line.dump() << "\n";
  }
  std::cout.flush();
  Record.reset();
  SetCaptureSettingsSource(nullptr);
  // A failed write to stdout turns into a failure exit code.
  return std::cout ? ceOk : ceFailure;
}

const TCliRegistration PitchRegistration({
    "pitch",
    "pitch WAV [--dynamic] [--threshold I] [--micboost I] [--hop N] [--detector standard|precise]",
    "Feeds a 44100 Hz 16-bit WAV (left channel) to player 1's capture in blocks of N frames (882) and prints "
    "the detected tone after each block as JSON lines {\"t\", \"SzczytJest\", \"Ton\"}.",
    RunPitch,
});

}  // namespace
