// A duet sung in the real game by two synthetic singers, one per part: set up for two
// microphones, the duet chosen in the song selection, both parts shown while singing, and each
// singer's score as the offline run gives it.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "SingVoice.h"
#include "audio/capture/RecordWav.h"

namespace {

// The round of the sing tests' fixtures, with a quiet music file of its own.
std::string DuetSongText() {
  std::string Text = ReadFile(fs::path(CANTOVO_FIXTURES) / "sing" / "duet-round.txt");
  const std::string Tag = "#MP3:Row Row Row Your Boat.ogg";
  Text.replace(Text.find(Tag), Tag.size(), "#MP3:music.wav");
  return Text;
}

// Files of the duet: the song, its music and the two singers' voices, in a folder of their own.
struct TDuetFiles {
  fs::path Dir = fs::temp_directory_path() / ("cantovo-duet-script-" + std::to_string(::getpid()));
  TDuetFiles() {
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    std::ofstream(Dir / "duet.txt") << DuetSongText();
    // 18 s: the last note ends after 15.3 s.
    std::vector<std::int16_t> Music(static_cast<std::size_t>(18 * 44100));
    for (std::size_t I = 0; I < Music.size(); ++I)
      Music[I] = static_cast<std::int16_t>(300 * std::sin(2 * 3.14159265 * 110 * static_cast<double>(I) / 44100));
    EXPECT_TRUE(WriteRecordWav((Dir / "music.wav").string(), Music, 1, 44100));
    for (const char* Part : {"1", "2"}) {
      const std::string Command = std::string("\"") + GEN_SINGER + "\" \"" + (Dir / "duet.txt").string() + "\" \"" +
                                  (Dir / (std::string("p") + Part + ".wav")).string() + "\" --part " + Part +
                                  " > /dev/null 2>&1";
      EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    }
  }
  ~TDuetFiles() {
    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);
  }
  std::string Bytes(const std::string& AName) const { return ReadFile(Dir / AName); }
};

TEST(DuetScript, TwoSingersSingTheirOwnPartsAndScoreAsOffline) {
  const TDuetFiles Files;
  const std::string Cli =
      RunCommand(std::string("\"") + CANTOVO_CLI + "\" score \"" + (Files.Dir / "duet.txt").string() + "\" --voice \"" +
                 (Files.Dir / "p1.wav").string() + "\" --voice \"" + (Files.Dir / "p2.wav").string() + "\" --fps " + SingFps);
  ASSERT_FALSE(Cli.empty());
  const nlohmann::json Offline = nlohmann::json::parse(Cli)["players"];
  ASSERT_EQ(Offline.size(), 2u) << Cli;
  for (const auto& P : Offline) ASSERT_GE(P["ScoreTotalI"].get<int>(), 9500) << Cli;

  const std::string Script =
      "waitscreen screenmain 60\n"
      "key Return\n"
      "waitscreen screenmode 10\n"
      "key Return\n"
      "waitscreen screenmicrophonecount 10\n"
      "key Right\n"
      "key Return\n"
      "waitscreen screenname 10\n"
      "key Return\n"
      "waitscreen screenlevel 10\n"
      "key Return\n"
      "waitscreen screensong 10\n"
      "type row\n"
      "wait 0.5\n"
      "dump songs.json\n"
      "key Return\n"
      "wait 0.2\n"
      "sing 1 p1.wav\n"
      "sing 2 p2.wav\n"
      "key Return\n"
      "waitscreen screensing 10\n"
      "wait 7.5\n"
      "dump sing.json\n"
      "waitscreen screenscore 120\n"
      "dump score.json\n"
      "quit\n";
  TGameProcess Game({"-640x480", "-script", "Duet Script.txt", "-fixedstep", SingStep},
                    {{"SDL_VIDEODRIVER", "offscreen"}}, true,
                    {{"Duet Script.txt", Script},
                     {"config.ini", "[Net]\nVersionCheck=Off\n"},
                     {"Songs/Duet Round/duet.txt", Files.Bytes("duet.txt")},
                     {"Songs/Duet Round/music.wav", Files.Bytes("music.wav")},
                     {"p1.wav", Files.Bytes("p1.wav")},
                     {"p2.wav", Files.Bytes("p2.wav")}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(WholeSongSeconds), 0) << Game.StdErr() << Game.Log();

  // The song selection marks the duet.
  const nlohmann::json Songs = nlohmann::json::parse(ReadFile(Game.Dir() / "songs.json"))["songs"];
  EXPECT_EQ(Songs["title"], "Row, Row, Row Your Boat") << Songs;
  EXPECT_EQ(Songs["duet"], true) << Songs;

  // While the first singer is on "Merrily" (beats 34-59) and the second on "gently" (38-53), the
  // lyrics show both parts' lines, and each singer sings their own part.
  const nlohmann::json Sing = nlohmann::json::parse(ReadFile(Game.Dir() / "sing.json"))["sing"];
  const int Beat = Sing["beat"];
  ASSERT_GE(Beat, 38) << Sing;
  ASSERT_LE(Beat, 53) << Sing;
  EXPECT_EQ(Sing["duet"], true);
  EXPECT_EQ(Sing["line"], "Merrily, merrily, merrily, merrily,") << Sing;
  EXPECT_EQ(Sing["next"], "gently down the stream.") << Sing;
  ASSERT_EQ(Sing["players"].size(), 2u) << Sing;
  EXPECT_EQ(Sing["players"][0]["part"], 0);
  EXPECT_EQ(Sing["players"][1]["part"], 1);
  // Each lane shows its own part's current line: 12 notes of "Merrily", 5 of "gently".
  EXPECT_EQ(Sing["players"][0]["notes"].size(), 12u) << Sing;
  EXPECT_EQ(Sing["players"][1]["notes"].size(), 5u) << Sing;

  const nlohmann::json Score = nlohmann::json::parse(ReadFile(Game.Dir() / "score.json"));
  ASSERT_EQ(Score["screen"], "screenscore") << Score;
  ASSERT_EQ(Score["score"]["players"].size(), 2u) << Score;
  for (int P = 0; P < 2; ++P)
    EXPECT_EQ(Score["score"]["players"][P]["ScoreTotalI"], Offline[P]["ScoreTotalI"]) << "singer " << P + 1;
}

}  // namespace
