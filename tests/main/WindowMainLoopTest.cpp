/*
 * Runs the built game in a child process under SDL's offscreen video and dummy audio drivers,
 * inside a temporary folder named by the test's pid. The parent polls that folder's Cantovo.log
 * until the main loop appears, lets it run briefly, sends SIGTERM, then polls for the exit and
 * checks the status and the log's markers.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The real game under the offscreen driver: it opens its window, runs the main loop, and ends
// cleanly when the window is closed (SDL turns SIGTERM into the same quit event).
TEST(WindowMainLoop, GameRunsUntilItsWindowIsClosed) {
  const fs::path Game = fs::path(CANTOVO_BUILD) / "cantovo";
  if (!fs::exists(Game)) GTEST_SKIP() << "build the cantovo target first";
  const fs::path Dir = fs::temp_directory_path() / ("cantovo-mainloop-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    // The child works in Dir so that Cantovo.log lands where Log() reads it; exit codes 126 and
    // 127 mark a failed chdir or exec and fail the zero-status check.
    if (chdir(Dir.c_str()) != 0) _exit(126);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(Game.c_str(), Game.c_str(), "-800x600", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto Log = [&Dir] {
    std::ifstream In(Dir / "Cantovo.log");
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  };
  // Running out the 60 seconds fails nothing by itself; the later TMain.MainLoop check reports it.
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Log().find("TMain.MainLoop") == std::string::npos && std::chrono::steady_clock::now() < Deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few passes of the loop
  kill(Child, SIGTERM);
  int Status = 0;
  pid_t Done = 0;
  // 300 polls of 100 ms give the game about 30 seconds; if it is still running, SIGKILL and a
  // blocking waitpid reap it so no child outlives the test.
  for (int I = 0; I < 300 && Done == 0; ++I) {
    Done = waitpid(Child, &Status, WNOHANG);
    if (Done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (Done == 0) {
    kill(Child, SIGKILL);
    waitpid(Child, &Status, 0);
    FAIL() << "the game did not end after its window was closed";
  }
  EXPECT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0);
  const std::string Text = Log();
  EXPECT_NE(Text.find("TGraphics.LoadBasicTextures"), std::string::npos) << Text;
  EXPECT_NE(Text.find("TMain.MainLoop"), std::string::npos) << Text;
  EXPECT_NE(Text.find("TMain.FreeObj"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("ERROR"), std::string::npos) << Text;
  // Reached only after a clean wait; after FAIL or ASSERT the folder stays for inspection.
  fs::remove_all(Dir);
}

}  // namespace
