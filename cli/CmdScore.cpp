// cantovo-cli score: sings a song without a screen and prints the players' scores as JSON.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "audio/capture/RecordWav.h"
#include "cli/Command.h"
#include "cli/ScoreRealtime.h"
#include "sing/SingSession.h"

namespace {

// Upper bound on --voice files, checked only after all arguments are read.
constexpr int MaxVoices = 6;

// 0..3 or the difficulty's name.
bool ParseDifficulty(const std::string& AText, int& AValue) {
  // Accepts the name or the exact digit text, so "1" and "medium" both give 1, while "01" matches
  // neither.
  static const char* const Names[] = {"easy", "medium", "hard", "dynamic"};
  for (int I = 0; I < 4; ++I)
    if (AText == Names[I] || AText == std::to_string(I)) {
      AValue = I;
      return true;
    }
  return false;
}

// Lists players in the result's order, each with its four totals and one entry per line.
// DetectionBeats is added after all players.
nlohmann::ordered_json ResultJson(const TSingResult& AResult) {
  nlohmann::ordered_json Out;
  Out["players"] = nlohmann::ordered_json::array();
  for (const TSingPlayerResult& P : AResult.Players) {
    nlohmann::ordered_json Player;
    Player["Part"] = P.Part;
    Player["ScoreI"] = P.ScoreI;
    Player["ScoreGoldenI"] = P.ScoreGoldenI;
    Player["ScoreLineI"] = P.ScoreLineI;
    Player["ScoreTotalI"] = P.ScoreTotalI;
    Player["Lines"] = nlohmann::ordered_json::array();
    for (const TSingLineResult& L : P.Lines)
      Player["Lines"].push_back(
          {{"Sentence", L.Sentence}, {"LineBonusStage", L.LineBonusStage}, {"LineBonusScore", L.LineBonusScore}});
    Out["players"].push_back(std::move(Player));
  }
  Out["DetectionBeats"] = AResult.DetectionBeats;
  return Out;
}

// The first channel of a 44100 Hz 16-bit WAV; an error text when the file does not fit.
std::string ReadVoice(const std::string& AFile, std::vector<std::int16_t>& AVoice) {
  // ReadRecordWav reports problems through Error. Only a 44100 Hz rate passes the next check.
  const TRecordWav Wav = ReadRecordWav(AFile);
  if (!Wav.Error.empty()) return AFile + ": " + Wav.Error;
  if (Wav.SampleRate != 44100)
    return AFile + ": the sample rate is " + std::to_string(Wav.SampleRate) + " Hz, 44100 Hz is needed";
  AVoice.resize(Wav.FrameCount());
  // Samples are interleaved by frame, so frame F's first channel is at index F * Channels; in a
  // stereo file, frame 2 is sample 4.
  for (std::size_t F = 0; F < AVoice.size(); ++F) AVoice[F] = Wav.Samples[F * Wav.Channels];
  return {};
}

int RunScore(const std::vector<std::string>& AArgs) {
  std::string SongFile, Device;
  std::vector<std::string> VoiceFiles;
  TOfflineSingOptions Offline;
  bool Realtime = false;
  bool DeviceGiven = false;
  // A double because NumberAfter parses into doubles. Once it is checked to be 1 or 2, it is cast
  // to int for the realtime options.
  double Singers = 1;
  bool SingersGiven = false;
  // Without --detector, the detector a new installation of the game uses.
  Offline.PitchDetector = NewConfigPitchDetector;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    auto Next = [&]() -> const std::string* {
      if (I + 1 >= AArgs.size()) return nullptr;
      return &AArgs[++I];
    };
    // Parses the following argument into ATarget and checks the inclusive range AMin..AMax. AWhole
    // also rejects fractions, so "--singers 1.5" fails.
    auto NumberAfter = [&](double& ATarget, double AMin, double AMax, bool AWhole) {
      const std::string* Value = Next();
      if (!Value || !CliParseNumber(*Value, ATarget) || ATarget < AMin || ATarget > AMax ||
          (AWhole && ATarget != std::floor(ATarget)))
        return false;
      return true;
    };
    if (Arg == "--voice") {
      const std::string* Value = Next();
      if (!Value) return CliUsageError("score: --voice needs a WAV file");
      VoiceFiles.push_back(*Value);
    } else if (Arg == "--difficulty") {
      const std::string* Value = Next();
      if (!Value || !ParseDifficulty(*Value, Offline.Difficulty))
        return CliUsageError("score: --difficulty must be 0..3 or easy, medium, hard, dynamic");
    } else if (Arg == "--latency") {
      if (!NumberAfter(Offline.LatencyMs, 0, 10000, false))
        return CliUsageError("score: --latency needs milliseconds from 0 to 10000");
    } else if (Arg == "--mic-delay") {
      if (!NumberAfter(Offline.MicDelayMs, 0, 10000, false))
        return CliUsageError("score: --mic-delay needs milliseconds from 0 to 10000");
    } else if (Arg == "--fps") {
      if (!NumberAfter(Offline.Fps, 1, 1000, false)) return CliUsageError("score: --fps needs a rate from 1 to 1000");
    } else if (Arg == "--detector") {
      const std::string* Value = Next();
      if (!Value || !CliParsePitchDetector(*Value, Offline.PitchDetector))
        return CliUsageError("score: --detector must be standard or precise");
    } else if (Arg == "--realtime") {
      Realtime = true;
    } else if (Arg == "--device") {
      const std::string* Value = Next();
      if (!Value) return CliUsageError("score: --device needs a device name");
      Device = *Value;
      DeviceGiven = true;
    } else if (Arg == "--singers") {
      if (!NumberAfter(Singers, 1, 2, true)) return CliUsageError("score: --singers must be 1 or 2");
      SingersGiven = true;
    } else if (!Arg.empty() && Arg[0] == '-') {
      // Unlike scan and song, a lone "-" is rejected here as an unknown option.
      return CliUsageError("score: unknown option " + Arg);
    } else if (SongFile.empty()) {
      SongFile = Arg;
    } else {
      return CliUsageError("score: only one song file may be given");
    }
  }
  // The mode checks run after every argument is read, so option order does not matter. Realtime
  // takes no voices; offline needs at least one voice and takes no device or singer count.
  if (SongFile.empty()) return CliUsageError("score: a song file is needed");
  if (Realtime && !VoiceFiles.empty()) return CliUsageError("score: --voice is for offline scoring, not --realtime");
  if (!Realtime && (DeviceGiven || SingersGiven))
    return CliUsageError("score: --device and --singers go with --realtime");
  if (!Realtime && VoiceFiles.empty()) return CliUsageError("score: at least one --voice WAV is needed");
  if (static_cast<int>(VoiceFiles.size()) > MaxVoices) return CliUsageError("score: at most six voices");

  std::error_code Error;
  // The song path and every WAV are checked before the song is parsed, so bad arguments end with
  // usage errors and nothing is sung.
  if (!std::filesystem::is_regular_file(SongFile, Error)) return CliUsageError("score: cannot read " + SongFile);
  std::vector<std::vector<std::int16_t>> Voices(VoiceFiles.size());
  for (std::size_t V = 0; V < VoiceFiles.size(); ++V)
    if (std::string Problem = ReadVoice(VoiceFiles[V], Voices[V]); !Problem.empty())
      return CliUsageError("score: " + Problem);

  // Only error-level log messages pass from here on, through loading and singing.
  Log.SetLevel(llError);
  TSong Song;
  // A file that loads but has no Part is also reported as no song file.
  if (!Song.LoadFromFile(SongFile) || !Song.Part) {
    std::cerr << "cantovo-cli: score: " << SongFile << " is no song file\n";
    return ceFailure;
  }
  Song.RefreshExtData();

  TSingResult Result;
  if (Realtime) {
    // Realtime takes difficulty, frame rate, mic delay and detector from the parsed offline
    // settings. --latency has no counterpart here.
    TRealtimeSingOptions Options;
    Options.Difficulty = Offline.Difficulty;
    Options.Singers = static_cast<int>(Singers);
    Options.Device = Device;
    Options.Fps = Offline.Fps;
    Options.MicDelayMs = Offline.MicDelayMs;
    Options.PitchDetector = Offline.PitchDetector;
    std::string Problem;
    if (!SingRealtime(Song, Options, Result, Problem)) {
      std::cerr << "cantovo-cli: score: " << Problem << "\n";
      return ceFailure;
    }
  } else {
    // Offline singing gets one sample vector per --voice file, in the order the files were given.
    Result = SingOffline(Song, Voices, Offline);
  }
  std::cout << ResultJson(Result).dump() << "\n";
  std::cout.flush();
  // Flushing first makes a failed write to standard output show up in the stream state, and that
  // state decides the exit code.
  return std::cout ? ceOk : ceFailure;
}

const TCliRegistration ScoreRegistration({
    "score",
    "score SONG.txt --voice WAV [--voice WAV ...] [--difficulty D] [--latency MS] [--mic-delay MS] [--fps F] "
    "[--detector standard|precise] | "
    "score SONG.txt --realtime [--device NAME] [--singers N] [--difficulty D] [--mic-delay MS] [--fps F] "
    "[--detector standard|precise]",
    "Sings a song without a screen, from voice recordings (one per singer, 44100 Hz 16-bit, aligned with the "
    "music) or for real with --realtime, and prints the players' scores as JSON.",
    RunScore,
});

}  // namespace
