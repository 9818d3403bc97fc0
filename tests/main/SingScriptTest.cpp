// The sing screen in the real game, driven by the script mode under a fixed step of 1/60 s with
// the synthetic singer fed into player 1's capture: pause, continue (with its rewind), restart and
// leave work through the pause popup. A whole song sung and scored is the normal game's scenario
// (SetupScriptTest).
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "SingVoice.h"

namespace {

TGameProcess RunSingScript(const std::string& AScript) {
  const std::vector<std::string> Args{"-640x480", "-script", "sing script.txt", "-fixedstep", "0.0166666666666667"};
  std::ifstream In(Voice(), std::ios::binary);
  const std::string VoiceBytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  return TGameProcess(Args, {{"SDL_VIDEODRIVER", "offscreen"}}, true,
                      {{"sing script.txt", AScript}, {"voice.wav", VoiceBytes}});
}

nlohmann::json ReadSingState(const TGameProcess& AGame, const std::string& AFile) {
  const std::string Text = ReadFile(AGame.Dir() / AFile);
  EXPECT_FALSE(Text.empty()) << AFile;
  return Text.empty() ? nlohmann::json() : nlohmann::json::parse(Text);
}

std::string SongCommand() { return std::string("song Songs/") + SongFolder + "/" + SongFile + "\n"; }

TEST(SingScript, PauseContinueRestartAndLeaveThroughThePopup) {
  TGameProcess Game = RunSingScript(
      "waitscreen screenmain\nsing 1 voice.wav\n" + SongCommand() +
      "waitscreen screensing\n"
      "wait 6\nkey Space\nwait 0.5\ndump paused.json\nwait 1\ndump still.json\n"
      // Escape cancels the popup: the song goes on three seconds before the pause.
      "key Escape\nwait 0.5\ndump resumed.json\n"
      // A right click pauses; on the popup it continues, and the screen below does not pause again.
      "mouse click 100 100 right\nwait 0.5\ndump clicked.json\nmouse click 100 100 right\nwait 0.5\n"
      "dump unclicked.json\n"
      // The second button restarts the song.
      "key Space\nwait 0.5\nkey Right\nkey Return\nwaitscreen screensing\nwait 1\ndump restarted.json\n"
      // The third button ends it.
      "key Space\nwait 0.5\nkey Right\nkey Right\nkey Return\nwaitscreen screenscore\ndump left.json\nquit\n");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(300), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Paused = ReadSingState(Game, "paused.json");
  EXPECT_EQ(Paused["popup"], "pmSingMenu");
  EXPECT_EQ(Paused["sing"]["paused"], true);
  const double PausedAt = Paused["sing"]["time"];
  EXPECT_GT(PausedAt, 5);
  // Nothing moves while paused.
  const nlohmann::json Still = ReadSingState(Game, "still.json");
  EXPECT_DOUBLE_EQ(Still["sing"]["time"].get<double>(), PausedAt);
  EXPECT_EQ(Still["sing"]["players"][0]["ScoreTotalI"], Paused["sing"]["players"][0]["ScoreTotalI"]);

  const nlohmann::json Resumed = ReadSingState(Game, "resumed.json");
  EXPECT_TRUE(Resumed["popup"].is_null()) << Resumed;
  EXPECT_EQ(Resumed["sing"]["paused"], false);
  EXPECT_NEAR(Resumed["sing"]["time"].get<double>(), PausedAt - 3 + 0.5, 0.1);

  const nlohmann::json Clicked = ReadSingState(Game, "clicked.json");
  EXPECT_EQ(Clicked["popup"], "pmSingMenu");
  EXPECT_EQ(Clicked["sing"]["paused"], true);
  const nlohmann::json Unclicked = ReadSingState(Game, "unclicked.json");
  EXPECT_TRUE(Unclicked["popup"].is_null()) << Unclicked;
  EXPECT_EQ(Unclicked["sing"]["paused"], false);

  const nlohmann::json Restarted = ReadSingState(Game, "restarted.json");
  EXPECT_EQ(Restarted["screen"], "screensing");
  EXPECT_EQ(Restarted["sing"]["paused"], false);
  EXPECT_LT(Restarted["sing"]["time"].get<double>(), 1.5);
  EXPECT_EQ(Restarted["sing"]["players"][0]["ScoreTotalI"], 0);

  const nlohmann::json Left = ReadSingState(Game, "left.json");
  EXPECT_EQ(Left["screen"], "screenscore");
  EXPECT_FALSE(Left.contains("sing"));
  EXPECT_EQ(Game.Log().find("ERROR"), std::string::npos) << Game.Log();
}

TEST(SingScript, AFileThatIsNoSongIsAScriptError) {
  TGameProcess Game = RunSingScript("waitscreen screenmain\nsong nothing here.txt\nquit\n");
  ASSERT_TRUE(Game.Started());
  EXPECT_EQ(Game.WaitForExit(), 2);
  EXPECT_NE(Game.StdErr().find("line 2: song nothing here.txt"), std::string::npos) << Game.StdErr();
}

}  // namespace
