// The game driven through the set-up chain of a party: two microphones, three players, names from
// new profiles, a level, the now-playing screen with the first round's singers, one song left
// early, its scores and top five, and the second round's singers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "tests/app/ThemeText.h"
#include "SingVoice.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "songs/model/Song.h"

namespace {

TEST(SetupScript, APartyOfThreePlayersOnTwoMicrophonesSeatsTheNextPairInRoundTwo) {
  TGameProcess Game({"-800x600", "-script", "Setup Script.txt", "-fixedstep", "0.05"},
                    {{"SDL_VIDEODRIVER", "offscreen"}}, true,
                    {{"Setup Script.txt",
                      "waitscreen screenmain 60\n"
                      "key Return\n"
                      "waitscreen screenmode 10\n"
                      "key Right\n"
                      "dump mode.json\n"
                      "key Return\n"
                      "waitscreen screenmicrophonecount 10\n"
                      "key Right\n"
                      "dump microphones.json\n"
                      "key Return\n"
                      "waitscreen screenplayercount 10\n"
                      "dump players.json\n"
                      "key Return\n"
                      "waitscreen screenname 10\n"
                      "dump names.json\n"
                      "key Return\n"
                      "waitscreen screenlevel 10\n"
                      "key Return\n"
                      "waitscreen screennowplaying 10\n"
                      "dump now.json\n"
                      "key Return\n"
                      "waitscreen screensong 10\n"
                      "wait 0.5\n"
                      "key Return\n"
                      "wait 0.2\n"
                      "key Return\n"  // the party's song menu opens on "Sing"
                      "waitscreen screensing 10\n"
                      "wait 2\n"
                      "key Escape\n"
                      "waitscreen screenscore 20\n"
                      "dump score.json\n"
                      "key Return\n"
                      "waitscreen screentop5 10\n"
                      "key Return\n"
                      "waitscreen screennowplaying 20\n"
                      "dump now2.json\n"
                      // Leaving the party: Escape on its song selection asks, "Yes" ends it.
                      "key Return\n"
                      "waitscreen screensong 10\n"
                      "wait 0.5\n"
                      "key Escape\n"
                      "wait 0.5\n"
                      "dump exitparty.json\n"
                      "key Return\n"
                      "waitscreen screenmain 10\n"
                      "key Down\n"
                      "dump left.json\n"
                      "quit\n"},
                     {"config.ini", "[Net]\nVersionCheck=Off\n"},
                     // The theme has no jukebox button: the button below "Sing" is the options'.
                     {"Themes/Modern.ini", ThemeWithout(fs::path(CANTOVO_BUILD) / "Themes" / "Modern.ini",
                                                        {"[MainButtonJukebox]"})}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  auto Setup = [&](const std::string& AFile) { return nlohmann::json::parse(ReadFile(Game.Dir() / AFile))["setup"]; };
  EXPECT_EQ(Setup("microphones.json")["selected"], "2");
  EXPECT_EQ(Setup("players.json")["selected"], "3") << "two microphones offer 3 to 6 players";
  // A fresh game has no profiles: each player gets a new one.
  const nlohmann::json Names = Setup("names.json")["players"];
  ASSERT_EQ(Names.size(), 3u) << Names;
  EXPECT_EQ(Names[0], "New Plr 001");
  EXPECT_NE(Names[1], Names[2]);
  for (const auto& Name : Names) EXPECT_TRUE(fs::exists(Game.Dir() / "Profiles" / Name.get<std::string>())) << Name;
  // Round one seats two of the three players.
  const nlohmann::json Now = Setup("now.json")["players"];
  ASSERT_EQ(Now.size(), 2u) << Now;
  EXPECT_EQ(Now, nlohmann::json({Names[0], Names[1]}));
  // The song's cards belong to the seated pair, in their seats.
  const nlohmann::json Cards = nlohmann::json::parse(ReadFile(Game.Dir() / "score.json"))["score"]["players"];
  ASSERT_EQ(Cards.size(), 2u) << Cards;
  EXPECT_EQ(Cards[0]["name"], Names[0]);
  EXPECT_EQ(Cards[1]["name"], Names[1]);
  // Two singers among three players rotate as 1+2, 1+3, 2+3: round two seats the first and third.
  EXPECT_EQ(Setup("now2.json")["players"], nlohmann::json({Names[0], Names[2]}));
  const nlohmann::json Question = nlohmann::json::parse(ReadFile(Game.Dir() / "exitparty.json"));
  EXPECT_EQ(Question["popup"], "pmExitPartyMode") << Question;
  const nlohmann::json Left = nlohmann::json::parse(ReadFile(Game.Dir() / "left.json"));
  EXPECT_EQ(Left["screen"], "screenmain");
  EXPECT_EQ(Left["main_selected"], "SING_GAME_OPTIONS") << Left;
}

}  // namespace

namespace {

// The one scenario that sings a whole song in the game: the sing screen's state at the start and
// after the last line (its score equals the offline CLI's at the same frame rate), then the score
// card, the profile on disk and the top five.
TEST(SetupScript, ANormalGameGoesFromTheMenuThroughTheSongScoresAndTopFiveBackToTheSongs) {
  // The last line is rated at its last note's end (plus the detection lag); the dump comes after
  // that and before the music ends, while the screen still shows the song.
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile(BuiltSong().string()));
  Song.RefreshExtData();
  const double LastEnd =
      TimeOfBeat(Song.Header.BPM, Song.Header.GAP, static_cast<float>(Song.Part->ExtData.LastBeat) + 1);
  const double DumpAt = LastEnd + 1.0;
  ASSERT_LT(DumpAt + 0.5, SongMusicLength(Song));

  const std::string Script = ChainToSongSelection +
                             "type yank\n"
                             "wait 0.5\n"
                             "key Return\n"
                             "wait 0.2\n"
                             "sing 1 voice.wav\n"
                             "key Return\n"
                             "waitscreen screensing 10\n"
                             "dump start.json\n"
                             "wait " + std::to_string(DumpAt) + "\n"
                             "dump end.json\n"
                             "waitscreen screenscore 60\n"
                             "dump score.json\n"
                             "key Return\n"
                             "waitscreen screentop5 10\n"
                             "dump top5.json\n"
                             "key Return\n"
                             "waitscreen screensong 10\n"
                             "quit\n";
  // Both on the standard detector: with the precise one the screen and the CLI still differ by a few
  // points on this song (an open fault), and this scenario proves the frames are the same.
  const std::string Cli = RunCommand(std::string("\"") + CANTOVO_CLI + "\" score \"" + BuiltSong().string() +
                                     "\" --voice \"" + Voice().string() + "\" --fps " + SingFps + " --detector standard");
  ASSERT_FALSE(Cli.empty());
  const int Expected = nlohmann::json::parse(Cli)["players"][0]["ScoreTotalI"];
  ASSERT_GT(Expected, 5000);  // the synthetic singer sings in tune
  TGameProcess Game(
      {"-640x480", "-script", "Game Script.txt", "-fixedstep", SingStep},
      {{"SDL_VIDEODRIVER", "offscreen"}}, true,
      {{"Game Script.txt", Script},
       {"config.ini", "[Net]\nVersionCheck=Off\n[Sound]\nPitchDetector=Standard\n"},
       {"voice.wav", VoiceBytes()}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(WholeSongSeconds), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Start = nlohmann::json::parse(ReadFile(Game.Dir() / "start.json"));
  EXPECT_EQ(Start["screen"], "screensing");
  ASSERT_TRUE(Start.contains("sing")) << Start;
  EXPECT_EQ(Start["sing"]["paused"], false);
  ASSERT_EQ(Start["sing"]["players"].size(), 1u);
  EXPECT_EQ(Start["sing"]["players"][0]["ScoreTotalI"], 0);
  EXPECT_FALSE(Start["sing"]["line"].get<std::string>().empty());
  EXPECT_FALSE(Start["sing"]["words"].empty());
  EXPECT_FALSE(Start["sing"]["players"][0]["notes"].empty());

  const nlohmann::json End = nlohmann::json::parse(ReadFile(Game.Dir() / "end.json"));
  EXPECT_EQ(End["screen"], "screensing");
  ASSERT_EQ(End["sing"]["players"].size(), 1u);
  EXPECT_EQ(End["sing"]["players"][0]["ScoreTotalI"], Expected) << Cli;
  EXPECT_NEAR(End["sing"]["time"].get<double>(), DumpAt, 0.1);
  // After the music the game leaves the song for the score screen.
  EXPECT_NE(Game.Log().find("TScreenSing.OnSongFinish"), std::string::npos);
  EXPECT_EQ(Game.Log().find("ERROR"), std::string::npos) << Game.Log();

  const nlohmann::json Score = nlohmann::json::parse(ReadFile(Game.Dir() / "score.json"));
  ASSERT_EQ(Score["screen"], "screenscore") << Score;
  // The synthetic singer sang: one card for the seated player with the offline run's score, and
  // the score is in the player's profile on disk.
  ASSERT_EQ(Score["score"]["players"].size(), 1u) << Score;
  EXPECT_EQ(Score["score"]["players"][0]["name"], "New Plr 001");
  EXPECT_EQ(Score["score"]["players"][0]["ScoreTotalI"], Expected);
  const std::string Profile = ReadFile(Game.Dir() / "Profiles" / "New Plr 001" / "profile.cvp");
  EXPECT_NE(Profile.find("Yankee"), std::string::npos) << Profile;
  EXPECT_NE(Profile.find(std::to_string(Expected)), std::string::npos) << Profile;
  // The top five holds the new entry; Return leads back to the songs.
  const nlohmann::json Top5 = nlohmann::json::parse(ReadFile(Game.Dir() / "top5.json"));
  EXPECT_EQ(Top5["screen"], "screentop5");
  ASSERT_EQ(Top5["top5"].size(), 1u) << Top5;
  EXPECT_EQ(Top5["top5"][0]["name"], "New Plr 001");
  EXPECT_EQ(Top5["top5"][0]["score"], Expected);
}

}  // namespace
