#pragma once
// Helpers shared by the song tests: log capture and a per-process temporary folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/LogCapture.h"

// A folder below the system's temporary folder, unique to this test process.
// Removed again when the process ends.
inline std::filesystem::path TestTempDir() {
  struct TTempDir {
    std::filesystem::path Dir =
        std::filesystem::temp_directory_path() / ("cantovo-songs-test-" + std::to_string(::getpid()));
    TTempDir() {
      std::filesystem::remove_all(Dir);
      std::filesystem::create_directories(Dir);
    }
    ~TTempDir() {
      std::error_code Error;
      std::filesystem::remove_all(Dir, Error);
    }
  };
  static const TTempDir Temp;
  return Temp.Dir;
}

inline std::filesystem::path WriteTestFile(const std::filesystem::path& AFile, const std::string& AContent) {
  std::filesystem::create_directories(AFile.parent_path());
  std::ofstream(AFile, std::ios::binary) << AContent;
  return AFile;
}
