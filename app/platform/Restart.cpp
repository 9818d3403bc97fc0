/*
 * Builds the argument list for a restart and starts a program through posix_spawn without a shell.
 * It runs the program in its own folder where glibc supports that. Only the spawn result is
 * checked.
 */
#include "app/platform/Restart.h"

#include <filesystem>
#include <spawn.h>

#include "app/Log.h"

extern char** environ;

std::vector<std::string> RestartArguments(const std::vector<std::string>& AParams) {
  std::vector<std::string> Args = AParams;
  Args.emplace_back("-restart");
  return Args;
}

bool SpawnProgram(const std::string& AExecutable, const std::vector<std::string>& AArgs) {
  std::vector<std::string> Storage;
  Storage.push_back(AExecutable);
  Storage.insert(Storage.end(), AArgs.begin(), AArgs.end());
  std::vector<char*> Argv;
  // Argv points into Storage's buffers, so Storage must outlive the posix_spawn call. The argument
  // list ends with a null entry.
  for (std::string& Arg : Storage) Argv.push_back(Arg.data());
  Argv.push_back(nullptr);

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  const std::string Dir = std::filesystem::path(AExecutable).parent_path().string();
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
  // The change of folder needs glibc 2.29 or later. Without it, the child inherits the current
  // directory.
  if (!Dir.empty()) posix_spawn_file_actions_addchdir_np(&Actions, Dir.c_str());
#endif
  pid_t Pid = 0;
  // The path is used as given, with no PATH search. A non-zero result is the spawn's error number.
  const int Result = posix_spawn(&Pid, AExecutable.c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (Result != 0) {
    Log.Error("TMain.Restart", "cannot start " + AExecutable);
    return false;
  }
  return true;
}
