// The game started through the loading screen into the main menu, driven by scripts: the focus,
// the quit question, help, Alt+F4 and the notice of a newer version.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../app/NetTestServer.h"
#include "GameProcess.h"
#include "Version.h"
#include "image/Image.h"

namespace {

TGameProcess RunMenuScript(const std::string& AScript, std::vector<std::pair<std::string, std::string>> AFiles = {}) {
  AFiles.emplace_back("Menu Script.txt", AScript);
  return TGameProcess({"-800x600", "-script", "Menu Script.txt", "-fixedstep", "0.05"},
                      {{"SDL_VIDEODRIVER", "offscreen"}}, true, AFiles);
}

nlohmann::json ReadMenuState(const TGameProcess& AGame, const std::string& AFile) {
  return nlohmann::json::parse(ReadFile(AGame.Dir() / AFile));
}

TEST(MenuScript, LoadsIntoTheMenuMovesTheFocusAsksBeforeQuittingAndShowsHelp) {
  TGameProcess Game = RunMenuScript(
      "capture loading.png\n"
      "waitscreen screenmain 60\n"
      "dump start.json\n"
      "capture main-sing.png\n"
      "key Down\n"
      "capture main-jukebox.png\n"
      "key Down\n"
      "capture main-options.png\n"
      "key Down\n"
      "capture main-quit.png\n"
      "key Down\n"
      "key Down\n"
      "key Down\n"
      "dump focus.json\n"
      "key Return\n"
      "wait 0.5\n"
      "dump options.json\n"
      "key Escape\n"
      "waitscreen screenmain\n"
      "key Escape\n"
      "wait 0.5\n"
      "dump quit.json\n"
      "capture quit-question.png\n"
      "key Down\n"
      "key Return\n"
      "wait 0.5\n"
      "dump answered-no.json\n"
      "key F1\n"
      "wait 0.1\n"
      "dump help.json\n"
      "capture help.png\n"
      "key Escape\n"
      "wait 0.1\n"
      "dump help-closed.json\n"
      "key Escape\n"
      "wait 0.5\n"
      "key Return\n");
  ASSERT_TRUE(Game.Started());
  // The quit question's "yes" ends the game after its hide animation, with no "quit" command.
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Start = ReadMenuState(Game, "start.json");
  EXPECT_EQ(Start["screen"], "screenmain");
  EXPECT_EQ(Start["interaction"], 0);
  EXPECT_EQ(Start["interactions"].size(), 4u) << Start;
  EXPECT_EQ(Start["main_notice"], "");
  EXPECT_TRUE(Start["popup"].is_null());
  EXPECT_EQ(Start["popup_buttons"], nlohmann::json::array());
  EXPECT_TRUE(Start["popup_selected"].is_null());

  // Six steps down from the first of four buttons wrap round to the third (options).
  EXPECT_EQ(ReadMenuState(Game, "focus.json")["interaction"], 2);
  // Return on the options button opens the options menu; Escape there leads back.
  EXPECT_EQ(ReadMenuState(Game, "options.json")["screen"], "screenoptions");

  const nlohmann::json Quit = ReadMenuState(Game, "quit.json");
  EXPECT_EQ(Quit["popup"], "pmQuit");
  EXPECT_EQ(Quit["popup_buttons"].size(), 2u) << Quit;
  EXPECT_EQ(Quit["popup_selected"], 0);

  const nlohmann::json No = ReadMenuState(Game, "answered-no.json");
  EXPECT_TRUE(No["popup"].is_null()) << No;
  EXPECT_EQ(No["screen"], "screenmain");
  EXPECT_EQ(ReadMenuState(Game, "help.json")["help"], true);
  const nlohmann::json Closed = ReadMenuState(Game, "help-closed.json");
  EXPECT_EQ(Closed["help"], false);
  // Escape closed the help only: the menu below did not also open its quit question.
  EXPECT_TRUE(Closed["popup"].is_null()) << Closed;

  for (const char* Shot : {"loading.png", "main-sing.png", "main-quit.png", "quit-question.png", "help.png"}) {
    const auto Frame = LoadImageFile(Game.Dir() / Shot);
    ASSERT_TRUE(Frame.has_value()) << Shot;
    EXPECT_EQ(Frame->Width, 800) << Shot;
  }
  // Focusing another button changes the picture (its plate lights up).
  EXPECT_NE(ReadFile(Game.Dir() / "main-sing.png"), ReadFile(Game.Dir() / "main-jukebox.png"));

  const std::string Log = Game.Log();
  for (const char* Line : {"TScreenLoading.LoadScreens end", "TScreenLoading.LoadSongs end", "Screen: screenmain",
                           "TScreenMain.ActionOptions", "TScreenOptions.ActionExit", "TScreenPopup.ShowQuitPopup",
                           "TScreenPopup.HideSelfFinish", "Start-up: the main menu after"})
    EXPECT_NE(Log.find(Line), std::string::npos) << Line << "\n" << Log;
  EXPECT_EQ(Log.find("ERROR"), std::string::npos) << Log;
}

TEST(MenuScript, AltF4LeavesTheMenuWithoutAQuestion) {
  TGameProcess Game = RunMenuScript("waitscreen screenmain 60\nkey F4\nwait 0.2\nkey F4 alt\nwait 5\n");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  EXPECT_EQ(Game.Log().find("ShowQuitPopup"), std::string::npos);
}

TEST(MenuScript, AClickOnAPopupButtonDoesNotAlsoPressTheMenuButtonBelow) {
  // The quit question's "yes" lies over the menu's quit button: the click answers the question
  // and quits; had it reached the menu too, the menu would have asked again.
  TGameProcess Game = RunMenuScript(
      "waitscreen screenmain 60\nkey Escape\nwait 0.5\nmouse move 300 376\nmouse click 300 376\nwait 5\n");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  const std::string Log = Game.Log();
  const auto First = Log.find("TScreenMain.ActionQuit");
  ASSERT_NE(First, std::string::npos) << Log;
  EXPECT_EQ(Log.find("TScreenMain.ActionQuit", First + 1), std::string::npos) << Log;
}

struct TVersionCase {
  const char* Name;
  std::string Stable;
  bool Notice;
};

class MenuVersionNotice : public testing::TestWithParam<TVersionCase> {};

TEST_P(MenuVersionNotice, ShowsOnlyANewerVersion) {
  TNetTestServer Server(
      TNetTestServer::Response("200 OK", "{\"versions\": {\"stable\": {\"name\": \"" + GetParam().Stable + "\"}}}"));
  ASSERT_GT(Server.Port(), 0);
  TGameProcess Game = RunMenuScript("waitscreen screenmain 60\nwait 1\ndump menu.json\nquit\n",
                                    {{"config.ini", "[Net]\nVersionURL=" + Server.URL() + "versions.json\n"}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  EXPECT_FALSE(Server.Requests().empty());
  const std::string Notice = ReadMenuState(Game, "menu.json")["main_notice"];
  if (GetParam().Notice)
    EXPECT_NE(Notice.find(GetParam().Stable), std::string::npos) << Notice;
  else
    EXPECT_EQ(Notice, "");
}

INSTANTIATE_TEST_SUITE_P(Versions, MenuVersionNotice,
                         testing::Values(TVersionCase{"Newer", "9.9.9", true},
                                         TVersionCase{"Same", CANTOVO_VERSION, false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
