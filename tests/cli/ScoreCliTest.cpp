// cantovo-cli score: a tiny song of a few seconds sung by the synthetic singer, offline and for
// real on SDL's disk audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "assetgen/songsynth/Voice.h"
#include "audio/capture/RecordWav.h"
#include "tests/app/TempDir.h"
#include "tests/cli/RunCli.h"

namespace {

namespace synth = cantovo::songsynth;

// Two lines of four notes at 120 BPM; the last note ends at 4.75 s and the music lasts 5.5 s.
const char* const TinySong =
    "#TITLE:Scale\n#ARTIST:Cantovo Tests\n#MP3:music.wav\n#BPM:120\n#GAP:500\n"
    ": 0 4 0 Do\n: 4 4 2  re\n: 8 4 4  mi\n: 12 4 5  fa\n- 17\n"
    ": 18 4 7 Sol\n* 22 4 5  fa\n: 26 4 4  mi\n: 30 4 2  re\nE\n";

// Held notes, so that a note's edges weigh little in its score; the music of the tiny song.
const char* const LongSong =
    "#TITLE:Long\n#ARTIST:Cantovo Tests\n#MP3:music.wav\n#BPM:90\n#GAP:300\n"
    ": 0 6 0 Do\n: 8 6 2  re\n- 15\n: 16 6 4 mi\n: 24 6 5  fa\nE\n";

class ScoreCli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir = std::make_unique<TTempDir>("score-cli");
    const auto& P = Dir->Path();
    std::ofstream(P / "Scale.txt") << TinySong;
    // Quiet music: the song's length comes from it.
    std::vector<std::int16_t> Music(static_cast<std::size_t>(5.5 * 44100));
    for (std::size_t I = 0; I < Music.size(); ++I)
      Music[I] = static_cast<std::int16_t>(300 * std::sin(2 * 3.14159265 * 110 * static_cast<double>(I) / 44100));
    ASSERT_TRUE(WriteRecordWav((P / "music.wav").string(), Music, 1, 44100));
    Voice = Render(0);
    ASSERT_TRUE(WriteRecordWav((P / "voice.wav").string(), Voice, 1, 44100));
    ASSERT_TRUE(WriteRecordWav((P / "off.wav").string(), Render(3), 1, 44100));
    ASSERT_TRUE(WriteRecordWav((P / "silence.wav").string(), std::vector<std::int16_t>(44100), 1, 44100));
    ASSERT_TRUE(WriteRecordWav((P / "slow.wav").string(), Voice, 1, 22050));
    std::ofstream(P / "nosong.txt") << "just some text\n";
    std::ofstream(P / "Long.txt") << LongSong;
    ASSERT_TRUE(WriteRecordWav((P / "long.wav").string(), Render(0, "Long.txt"), 1, 44100));
  }
  static void TearDownTestSuite() { Dir.reset(); }

  static std::vector<std::int16_t> Render(double ASemitones, const char* ASong = "Scale.txt") {
    synth::TMelody Melody;
    std::string Error;
    EXPECT_TRUE(synth::LoadMelody((Dir->Path() / ASong).string(), Melody, Error)) << Error;
    synth::TSingerOptions Options;
    Options.Semitones = ASemitones;
    return synth::RenderSinger(Melody, Options);
  }

  static std::string Q(const std::string& AName) { return "'" + (Dir->Path() / AName).string() + "'"; }

  static nlohmann::json Score(const std::string& AArgs, const char* ASong = "Scale.txt") {
    const TCliResult Result = RunCli("score " + Q(ASong) + " " + AArgs);
    EXPECT_EQ(Result.ExitCode, 0) << AArgs;
    nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
    EXPECT_FALSE(Json.is_discarded()) << Result.Out;
    return Json;
  }

  static inline std::unique_ptr<TTempDir> Dir;
  static inline std::vector<std::int16_t> Voice;
};

TEST_F(ScoreCli, OfflinePrintsEachPlayersScoresAndRatedLines) {
  const nlohmann::json Json = Score("--voice " + Q("voice.wav") + " --voice " + Q("silence.wav"));
  ASSERT_EQ(Json["players"].size(), 2u);
  const auto& Singer = Json["players"][0];
  EXPECT_GE(Singer["ScoreTotalI"].get<int>(), 9000);
  EXPECT_EQ(Singer["ScoreTotalI"].get<int>(),
            Singer["ScoreI"].get<int>() + Singer["ScoreGoldenI"].get<int>() + Singer["ScoreLineI"].get<int>());
  EXPECT_GT(Singer["ScoreGoldenI"].get<int>(), 0);
  ASSERT_EQ(Singer["Lines"].size(), 2u);
  for (int L = 0; L < 2; ++L) {
    EXPECT_EQ(Singer["Lines"][L]["Sentence"], L);
    EXPECT_GE(Singer["Lines"][L]["LineBonusStage"].get<int>(), 7);
    EXPECT_GT(Singer["Lines"][L]["LineBonusScore"].get<double>(), 0);
  }
  EXPECT_EQ(Json["players"][1]["ScoreTotalI"], 0);
  // Detection beats run from beat 0 to the end of the music: (5.5 - 0.5 - 0.106) s at 8 beats a second.
  EXPECT_NEAR(Json["DetectionBeats"].get<int>(), 39, 1);
}

TEST_F(ScoreCli, DifficultyLatencyAndFrameRateChangeTheRun) {
  const int Medium = Score("--voice " + Q("off.wav") + " --difficulty medium")["players"][0]["ScoreTotalI"];
  const int Dynamic = Score("--voice " + Q("off.wav") + " --difficulty 3")["players"][0]["ScoreTotalI"];
  EXPECT_LE(Medium, 1000);
  EXPECT_GT(Dynamic, 100000);  // Dynamic gives a share for 3 semitones off, on its scale of ten million
  // Heard 600 ms late, the window holds the note before the one being scored.
  const int Hard = Score("--voice " + Q("voice.wav") + " --difficulty hard")["players"][0]["ScoreTotalI"];
  const int Late = Score("--voice " + Q("voice.wav") + " --difficulty hard --latency 600")["players"][0]["ScoreTotalI"];
  EXPECT_LT(Late, Hard / 2);
  // At 5 frames a second (one frame for every 1.6 beats) beats are skipped.
  const nlohmann::json Slow = Score("--voice " + Q("voice.wav") + " --fps 5");
  EXPECT_LT(Slow["DetectionBeats"].get<int>(), 30);
  EXPECT_GT(Slow["DetectionBeats"].get<int>(), 15);
}

// A voice 100 ms later than the default set-up scores fully once the clock allows for the delay
// (long notes, so that the edges of a note weigh little). The standard analysis hears a note only
// once the oldest quarter of its window is loud, so there a late voice loses each note's start;
// the precise detector hears the newest 64 ms and forgives 100 ms on notes this long.
TEST_F(ScoreCli, MicDelayMatchesALateVoice) {
  struct TCase {
    const char* Args;
    bool Full;
  } Cases[] = {
      {"--latency 200 --mic-delay 160", true}, {"--latency 200", false},
      {"--latency 200 --mic-delay 60", false}, {"--latency 100", true},
      {"--latency 100 --mic-delay 0", false},
  };
  for (const TCase& C : Cases) {
    const std::string Args = "--voice " + Q("long.wav") + " " + C.Args;
    const int Total = Score(Args + " --detector standard", "Long.txt")["players"][0]["ScoreTotalI"];
    if (C.Full)
      EXPECT_GE(Total, 9500) << C.Args;
    else
      EXPECT_LT(Total, 9500) << C.Args;
    EXPECT_GE(Score(Args + " --detector precise", "Long.txt")["players"][0]["ScoreTotalI"].get<int>(), 9500) << C.Args;
  }
}

TEST_F(ScoreCli, BadInputIsRefused) {
  struct TCase {
    std::string Args;
    int Exit;
  } Cases[] = {
      {Q("Scale.txt"), 2},
      {Q("Scale.txt") + " --voice", 2},
      {Q("Scale.txt") + " --voice " + Q("missing.wav"), 2},
      {Q("Scale.txt") + " --voice " + Q("slow.wav"), 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --difficulty 4", 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --fps 0", 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --latency -5", 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --mic-delay -1", 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --mic-delay", 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --device x", 2},
      {Q("Scale.txt") + " --realtime --voice " + Q("voice.wav"), 2},
      {Q("Scale.txt") + " --voice " + Q("voice.wav") + " --bogus", 2},
      {Q("missing.txt") + " --voice " + Q("voice.wav"), 2},
      {Q("nosong.txt") + " --voice " + Q("voice.wav"), 1},
  };
  for (const TCase& C : Cases) EXPECT_EQ(RunCli("score " + C.Args).ExitCode, C.Exit) << C.Args;
  std::string Seven;
  for (int I = 0; I < 7; ++I) Seven += " --voice " + Q("voice.wav");
  EXPECT_EQ(RunCli("score " + Q("Scale.txt") + Seven).ExitCode, 2);
}

// The real thing at real-time pace: the music goes to the disk driver's output file and the
// "microphone" reads the voices from its input file (the first on the left channel, the second
// on the right); the lyric lines go to AErrorFile.
TCliResult SingRealtime(const std::filesystem::path& ADir, const std::string& AArgs,
                        const std::vector<std::int16_t>& ALeft, const std::vector<std::int16_t>& ARight,
                        const std::string& AErrorFile = "/dev/null") {
  const auto In = ADir / "microphone.raw";
  {
    std::ofstream Out(In, std::ios::binary);
    for (std::size_t I = 0; I < std::max(ALeft.size(), ARight.size()); ++I) {
      const std::int16_t Frame[2] = {I < ALeft.size() ? ALeft[I] : std::int16_t{0},
                                     I < ARight.size() ? ARight[I] : std::int16_t{0}};
      Out.write(reinterpret_cast<const char*>(Frame), sizeof Frame);
    }
  }
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", In.c_str(), 1);
  setenv("SDL_DISKAUDIOFILE", (ADir / "speaker.raw").c_str(), 1);
  const TCliResult Result = RunCli(AArgs, AErrorFile);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILEIN");
  unsetenv("SDL_DISKAUDIOFILE");
  return Result;
}

TEST_F(ScoreCli, RealtimeSingsFromTheCaptureDevice) {
  const TCliResult Result =
      SingRealtime(Dir->Path(), "score " + Q("Scale.txt") + " --realtime --difficulty easy", Voice, {});
  ASSERT_EQ(Result.ExitCode, 0);
  const nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
  ASSERT_FALSE(Json.is_discarded()) << Result.Out;
  ASSERT_EQ(Json["players"].size(), 1u);
  std::cout << "[ realtime ] " << Result.Out;
  // Real time on a loaded machine can drift a little; silence would score 0.
  EXPECT_GE(Json["players"][0]["ScoreTotalI"].get<int>(), 5000);
  EXPECT_GT(Json["DetectionBeats"].get<int>(), 30);
  // The music was played to the output device.
  EXPECT_GT(std::filesystem::file_size(Dir->Path() / "speaker.raw"), 44100u * 4);
}

// Two singers of a duet on one stereo device: each sings their own part, and the terminal shows
// both parts' lines, each after its singer's name.
TEST_F(ScoreCli, RealtimeDuetShowsBothParts) {
  std::ofstream(Dir->Path() / "Duet.txt") << "#TITLE:Duet\n#ARTIST:Cantovo Tests\n#MP3:music.wav\n#BPM:120\n"
                                             "#GAP:500\n#P1:Ann\nP1\n: 0 4 0 Do\n: 4 4 2  re\n- 17\n"
                                             ": 18 4 7 Sol\n: 22 4 5  fa\nP2\n: 8 4 4 Mi\n: 12 4 5  fa\n"
                                             "- 24\n: 26 4 4 Mi\n: 30 4 2  re\nE\n";
  const auto Part = [](int APart) {
    synth::TMelody Melody;
    std::string Error;
    EXPECT_TRUE(synth::LoadMelody((Dir->Path() / "Duet.txt").string(), Melody, Error, APart)) << Error;
    return synth::RenderSinger(Melody, synth::TSingerOptions{});
  };
  const auto Errors = Dir->Path() / "lyrics.txt";
  const TCliResult Result = SingRealtime(Dir->Path(), "score " + Q("Duet.txt") + " --realtime --singers 2", Part(0),
                                         Part(1), "'" + Errors.string() + "'");
  ASSERT_EQ(Result.ExitCode, 0);
  const nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
  ASSERT_FALSE(Json.is_discarded()) << Result.Out;
  ASSERT_EQ(Json["players"].size(), 2u);
  for (const auto& Player : Json["players"]) EXPECT_GE(Player["ScoreTotalI"].get<int>(), 5000) << Result.Out;
  // Not a terminal: each line once, as it becomes current, in the order the parts reach it
  // (between the audio driver's own notices).
  std::ifstream In(Errors);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);)
    if (Line.starts_with("Ann: ") || Line.starts_with("P2: ")) Lines.push_back(Line);
  EXPECT_EQ(Lines, (std::vector<std::string>{"Ann: Do re", "P2: Mi fa", "Ann: Sol fa", "P2: Mi re"}));
}

// A missing microphone and a sound system that cannot start are each named, with exit code 1.
TEST_F(ScoreCli, RealtimeNamesAMissingDeviceAndAFailedSoundSystem) {
  const struct {
    const char* Driver;
    const char* Args;
    const char* Error;
  } Cases[] = {{"disk", " --realtime --device 'No Such Microphone'", "No Such Microphone"},
               {"no-such-driver", " --realtime", "the audio engine cannot start"}};
  for (const auto& C : Cases) {
    setenv("SDL_AUDIODRIVER", C.Driver, 1);
    const TCliResult Result = RunCli("score " + Q("Scale.txt") + C.Args, Q("stderr.txt"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(Result.ExitCode, 1) << C.Driver;
    EXPECT_TRUE(Result.Out.empty()) << C.Driver;
    std::ifstream In(Dir->Path() / "stderr.txt");
    const std::string Error((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    EXPECT_NE(Error.find(C.Error), std::string::npos) << Error;
  }
}

// The precise detector scores by the same rules: in tune full marks, one semitone off is within
// Easy's and Medium's tolerance and wrong on Hard.
TEST_F(ScoreCli, PreciseDetectorScoresByTheSameRules) {
  ASSERT_TRUE(WriteRecordWav((Dir->Path() / "off1.wav").string(), Render(1), 1, 44100));
  struct TCase {
    const char* Voice;
    const char* Difficulty;
    bool Full;
  };
  for (const TCase& C : {TCase{"voice.wav", "easy", true}, TCase{"voice.wav", "hard", true},
                         TCase{"off1.wav", "easy", true}, TCase{"off1.wav", "medium", true},
                         TCase{"off1.wav", "hard", false}}) {
    const std::string Args = "--voice " + Q(C.Voice) + " --difficulty " + C.Difficulty + " --detector precise";
    const int Total = Score(Args)["players"][0]["ScoreTotalI"];
    if (C.Full)
      EXPECT_GE(Total, 9000) << Args;
    else
      EXPECT_LE(Total, 1000) << Args;
  }
  EXPECT_EQ(RunCli("score " + Q("Scale.txt") + " --voice " + Q("voice.wav") + " --detector").ExitCode, 2);
  EXPECT_EQ(RunCli("score " + Q("Scale.txt") + " --voice " + Q("voice.wav") + " --detector loud").ExitCode, 2);
}

}  // namespace
