#pragma once
// A fresh folder below the system's temporary folder, unique to the test process, removed again
// when the object goes.
#include <filesystem>
#include <string>
#include <unistd.h>

class TTempDir {
 public:
  explicit TTempDir(const std::string& AName)
      : FPath(std::filesystem::temp_directory_path() / ("cantovo-" + AName + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTempDir() {
    std::error_code Error;
    std::filesystem::remove_all(FPath, Error);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};
