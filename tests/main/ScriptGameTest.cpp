/*
 * Runs the built game as a child process under SDL's offscreen video driver with a generated
 * script, then checks what it leaves behind: exit code, stderr, log, a JSON state dump, a captured
 * PNG and a Print Screen screenshot. RunTestScript supplies the shared arguments and the script
 * file. The parameterised cases check that each failure ends with its own exit code and names its
 * cause on stderr.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "image/Image.h"

namespace {

// The real game, started once per scenario from a copied tree under the offscreen driver, driven
// by a script under a fixed step so nothing waits for the wall clock.
TGameProcess RunTestScript(const std::string& AScript, const std::vector<std::string>& AExtra = {}) {
  // The 800x600 size here is what the frame and screenshot size checks below expect.
  std::vector<std::string> Args{"-800x600", "-script", "Test Script.txt", "-fixedstep", "0.05"};
  // Extra arguments go after the defaults, so a repeated flag comes later; the MissingFile case
  // relies on the later -script winning.
  Args.insert(Args.end(), AExtra.begin(), AExtra.end());
  // The script text is supplied under the same name the -script argument gives.
  return TGameProcess(Args, {{"SDL_VIDEODRIVER", "offscreen"}}, true, {{"Test Script.txt", AScript}});
}

TEST(ScriptGame, StartsDumpsCapturesAndQuits) {
  TGameProcess Game = RunTestScript(
      "# the first frames of the game\n"
      "wait 0.5\n"
      "dump state.json\n"
      "key Down\n"
      "key PrintScreen\n"
      "capture frame.png\n"
      "quit\n");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json State = nlohmann::json::parse(ReadFile(Game.Dir() / "state.json"));
  // No screen exists yet in this build: the display shows none and nothing has the focus.
  EXPECT_TRUE(State["screen"].is_null() || State["screen"].is_string()) << State;
  EXPECT_TRUE(State["next"].is_null()) << State;
  EXPECT_TRUE(State["popup"].is_null()) << State;
  EXPECT_EQ(State["help"], false);
  EXPECT_TRUE(State["interactions"].is_array());
  EXPECT_TRUE(State["selects"].is_array());
  EXPECT_TRUE(State.contains("fade") && State.contains("interaction")) << State;

  const auto Frame = LoadImageFile(Game.Dir() / "frame.png");
  ASSERT_TRUE(Frame.has_value());
  EXPECT_EQ(Frame->Width, 800);
  EXPECT_EQ(Frame->Height, 600);
  // Pixels are only checked when the dump shows no screen; with a screen the frame holds that
  // screen's drawing, which this test does not pin down.
  if (State["screen"].is_null()) {
    // An empty display is a black frame.
    for (const auto& [X, Y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}})
      EXPECT_EQ(Frame->Pixel(X, Y)[0] + Frame->Pixel(X, Y)[1] + Frame->Pixel(X, Y)[2], 0) << X << "," << Y;
  }

  // Print Screen saved the frame as the first screenshot.
  const auto Shot = LoadImageFile(Game.Dir() / "Screenshots" / "screenshot0001.jpg");
  ASSERT_TRUE(Shot.has_value());
  EXPECT_EQ(Shot->Width, 800);

  const std::string Log = Game.Log();
  // Script commands are logged with their text; TMain.FreeObj shows the game went through its
  // shutdown.
  for (const char* Line : {"Script: wait 0.5", "Script: dump state.json", "Script: key Down",
                           "Script: capture frame.png", "Script: quit", "TMain.FreeObj"})
    EXPECT_NE(Log.find(Line), std::string::npos) << Line << "\n" << Log;
  EXPECT_EQ(Log.find("ERROR"), std::string::npos) << Log;
}

// One failing run: Name becomes the test's name, Args are appended after the defaults, Exit is the
// expected exit code and Named a text stderr must contain.
struct TErrorCase {
  const char* Name;
  std::string Script;
  std::vector<std::string> Args;
  int Exit;
  std::string Named;
};

// Lets gtest print a case by its name.
void PrintTo(const TErrorCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class ScriptGameErrors : public testing::TestWithParam<TErrorCase> {};

TEST_P(ScriptGameErrors, EndWithTheirCodeNamingTheCause) {
  const TErrorCase& C = GetParam();
  TGameProcess Game = RunTestScript(C.Script, C.Args);
  ASSERT_TRUE(Game.Started());
  EXPECT_EQ(Game.WaitForExit(), C.Exit) << Game.StdErr();
  EXPECT_NE(Game.StdErr().find(C.Named), std::string::npos) << Game.StdErr();
  // Even a failing script ends through the game's shutdown, which logs TMain.FreeObj.
  EXPECT_NE(Game.Log().find("TMain.FreeObj"), std::string::npos);
}

// Parse errors, a missing script and a bad -fixedstep all expect exit code 2; only the waitscreen
// timeout expects 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptGameErrors,
    testing::Values(TErrorCase{"UnknownCommand", "wait 0.1\nfly away\nquit\n", {}, 2, "line 2: fly away"},
                    TErrorCase{"UnknownKey", "key NoSuchKey\n", {}, 2, "line 1: key NoSuchKey"},
                    // The later "-script" wins: a file that is not there.
                    TErrorCase{"MissingFile", "quit\n", {"-script", "absent.txt"}, 2, "absent.txt"},
                    TErrorCase{"BadFixedStep", "quit\n", {"-fixedstep", "fast"}, 2, "-fixedstep needs a number"},
                    TErrorCase{"WaitScreenTimesOut",
                               "waitscreen screennowhere 1\nquit\n",
                               {},
                               3,
                               "line 1: waitscreen screennowhere 1: timed out on screen"}),
    [](const testing::TestParamInfo<TErrorCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
