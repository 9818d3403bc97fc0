#include <gtest/gtest.h>

#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TStartCase {
  const char* Name;
  std::vector<std::string> Args;
};

void PrintTo(const TStartCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class GameStart : public testing::TestWithParam<TStartCase> {};

// The game opens its window, runs the main loop and ends cleanly when the window is closed, with
// the audio engine started at once or on its own thread.
TEST_P(GameStart, RunsUntilItsWindowIsClosed) {
  TGameProcess Game(GetParam().Args, {{"SDL_VIDEODRIVER", "offscreen"}});
  ASSERT_TRUE(Game.Started());
  ASSERT_TRUE(Game.WaitForLog("TMain.MainLoop")) << Game.Log() << Game.StdErr();
  Game.CloseWindow();
  EXPECT_EQ(Game.WaitForExit(), 0) << Game.StdErr();
  const std::string Text = Game.Log();
  EXPECT_NE(Text.find("TGraphics.LoadBasicTextures"), std::string::npos) << Text;
  EXPECT_NE(Text.find("TMain.FreeObj"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("ERROR"), std::string::npos) << Text;
}

INSTANTIATE_TEST_SUITE_P(Switches, GameStart,
                         testing::Values(TStartCase{"AudioAtOnce", {"-800x600"}},
                                         TStartCase{"AudioOnItsOwnThread", {"-800x600", "-musicasync"}}),
                         [](const testing::TestParamInfo<TStartCase>& AInfo) { return AInfo.param.Name; });

// Without OpenGL (SDL's dummy video driver has none) the player is told why, what was created is
// freed, and the game ends with a failure code.
TEST(GameStartFailure, NoOpenGLShowsTheErrorAndFreesEverything) {
  TGameProcess Game({"-800x600"}, {{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_TRUE(Game.Started());
  EXPECT_EQ(Game.WaitForExit(), 1) << Game.StdErr();
  EXPECT_NE(Game.StdErr().find("Cantovo Error: The graphics cannot start: Error loading OpenGL subsystem."),
            std::string::npos)
      << Game.StdErr();
  EXPECT_NE(Game.Log().find("TMain.FreeObj"), std::string::npos) << Game.Log();
}

// A virtual X server that picks a free display number itself.
class TXServer {
 public:
  TXServer() {
    int Pipe[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(Pipe) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      close(Pipe[0]);
      const int Null = open("/dev/null", O_WRONLY);
      if (Null >= 0) dup2(Null, 2);
      const std::string Fd = std::to_string(Pipe[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(Pipe[1]);
    // The number and its line end may come in separate writes; closing the pipe before the
    // line end would make the server fail.
    std::string Number;
    char C = 0;
    while (read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Pipe[0]);
    if (!Number.empty()) FDisplay = ":" + Number;
  }
  ~TXServer() { Stop(); }
  const std::string& Display() const { return FDisplay; }
  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    FPid = -1;
  }

 private:
  pid_t FPid = -1;
  std::string FDisplay;
};

// When the X server goes away the game ends at once instead of hanging in its shutdown.
TEST(GameStartFailure, LosingTheXServerEndsTheGame) {
  TXServer Server;
  if (Server.Display().empty()) GTEST_SKIP() << "Xvfb is not installed";
  // The game ends without joining its threads, on purpose: under the thread sanitizer that is
  // not a leak to report.
  const std::string TsanOptions = "suppressions=" + TsanGameSuppressions() + ":halt_on_error=1:report_thread_leaks=0";
  TGameProcess Game({"-800x600"},
                    {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", Server.Display()}, {"TSAN_OPTIONS", TsanOptions}});
  ASSERT_TRUE(Game.Started());
  ASSERT_TRUE(Game.WaitForLog("TMain.MainLoop")) << Game.Log() << Game.StdErr();
  Server.Stop();
  EXPECT_EQ(Game.WaitForExit(), 1) << Game.StdErr();
  EXPECT_NE(Game.Log().find("The connection to the X server was lost"), std::string::npos) << Game.Log();
}

}  // namespace
