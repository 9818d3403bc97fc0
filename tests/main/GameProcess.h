#pragma once
// The real game binary run in a folder of its own (its log lands in the current directory),
// with standard error kept in a file. With a copied tree the folder holds the runnable
// installation too (the game's folder is the executable's), so a run changes nothing in the build.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& AFile) {
  std::ifstream In(AFile);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

inline std::string TsanGameSuppressions() {
  return (fs::path(CANTOVO_DATA).parent_path() / "scripts" / "tsan-game.supp").string();
}

// The real game binary in a folder of its own (its log lands in the current directory), with
// standard error kept in a file.
// Script lines from the main menu through the set-up chain (a normal game, one microphone, the
// first profile, the remembered level) to the song selection.
inline const std::string ChainToSongSelection =
    "waitscreen screenmain 60\n"
    "key Return\n"
    "waitscreen screenmode 10\n"
    "key Return\n"
    "waitscreen screenmicrophonecount 10\n"
    "key Return\n"
    "waitscreen screenname 10\n"
    "key Return\n"
    "waitscreen screenlevel 10\n"
    "key Return\n"
    "waitscreen screensong 10\n";

class TGameProcess {
 public:
  using TEnv = std::vector<std::pair<std::string, std::string>>;
  // AFiles are written into the folder first (name, content), for scripts and voices.
  // AGame: another game executable to run (an installed one) instead of the build tree's.
  TGameProcess(const std::vector<std::string>& AArgs, const TEnv& AEnv, bool ACopyTree = false,
               const std::vector<std::pair<std::string, std::string>>& AFiles = {}, const fs::path& AGame = {}) {
    FDir = fs::temp_directory_path() / ("cantovo-start-" + std::to_string(::getpid()) + "-" + std::to_string(Count++));
    fs::create_directories(FDir);
    fs::path Game = AGame.empty() ? fs::path(CANTOVO_BUILD) / "cantovo" : AGame;
    if (ACopyTree) {
      for (const char* Folder : {"Themes", "Skins", "Languages", "Sounds", "Songs", "Covers", "Resources"})
        if (fs::exists(fs::path(CANTOVO_BUILD) / Folder))
          fs::copy(fs::path(CANTOVO_BUILD) / Folder, FDir / Folder, fs::copy_options::recursive);
      fs::copy_file(Game, FDir / "cantovo");
      fs::copy_file(fs::path(CANTOVO_BUILD) / "portable.txt", FDir / "portable.txt");
      Game = FDir / "cantovo";
    }
    for (const auto& [Name, Content] : AFiles) {
      fs::create_directories((FDir / Name).parent_path());
      std::ofstream(FDir / Name, std::ios::binary) << Content;
    }
    FChild = fork();
    if (FChild != 0) return;
    if (chdir(FDir.c_str()) != 0) _exit(126);
    const int Err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Err >= 0) dup2(Err, 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Under the thread sanitizer the game's start-up uses its own list (SDL's internal hint
    // list races with a new audio thread while video starts).
    if (std::getenv("TSAN_OPTIONS"))
      setenv("TSAN_OPTIONS", ("suppressions=" + TsanGameSuppressions() + ":halt_on_error=1").c_str(), 1);
    for (const auto& [Name, Value] : AEnv) setenv(Name.c_str(), Value.c_str(), 1);
    std::vector<char*> Argv{const_cast<char*>(Game.c_str())};
    for (const std::string& A : AArgs) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(Game.c_str(), Argv.data());
    _exit(127);
  }
  ~TGameProcess() {
    if (FChild > 0 && !FEnded) {
      kill(FChild, SIGKILL);
      waitpid(FChild, nullptr, 0);
    }
    std::error_code Ignored;
    fs::remove_all(FDir, Ignored);
  }

  bool Started() const { return FChild > 0; }
  const fs::path& Dir() const { return FDir; }
  std::string Log() const { return ReadFile(FDir / "Cantovo.log"); }
  std::string StdErr() const { return ReadFile(FDir / "stderr.txt"); }

  // Polls the child's log (the game has no other channel before its script mode).
  bool WaitForLog(const std::string& AText) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < Deadline) {
      if (Log().find(AText) != std::string::npos) return true;
      if (waitpid(FChild, &FStatus, WNOHANG) == FChild) {
        FEnded = true;
        return Log().find(AText) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits for the end; -1 when the game did not end within ASeconds (it is then killed).
  int WaitForExit(int ASeconds = 120) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ASeconds);
    while (!FEnded && std::chrono::steady_clock::now() < Deadline) {
      if (waitpid(FChild, &FStatus, WNOHANG) == FChild)
        FEnded = true;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!FEnded) return -1;
    return WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : 128 + WTERMSIG(FStatus);
  }

  // SDL turns SIGTERM into the same quit event as closing the window.
  void CloseWindow() { kill(FChild, SIGTERM); }

 private:
  static inline int Count = 0;
  fs::path FDir;
  pid_t FChild = -1;
  int FStatus = 0;
  bool FEnded = false;
};
