/*
 * Gives each test a profiles folder of its own, named after the test under a folder for the
 * process id in the system temp directory. SetUp empties and recreates Root before the test runs,
 * and TearDown removes the whole per-process folder afterwards. Write, Read and Exists take paths
 * relative to Root.
 */
#pragma once
// A profiles directory of its own for each test, below the system's temporary folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

class TProfileTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Name = std::string(Info->test_suite_name()) + "." + Info->name();
    // Parameterised test names contain '/', which would otherwise create nested folders.
    for (char& C : Name)
      if (C == '/') C = '_';
    Root = std::filesystem::temp_directory_path() / ("cantovo-profiles-" + std::to_string(::getpid())) / Name;
    // Removes anything left from an earlier run with the same process id and test name.
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
  }
  void TearDown() override {
    std::error_code Error;
    // The error_code overload means a failed removal is ignored instead of throwing during
    // teardown.
    std::filesystem::remove_all(Root.parent_path(), Error);
  }

  // Writes AText to Root/ARelative, creating folders.
  void Write(const std::string& ARelative, const std::string& AText) const {
    const auto File = Root / ARelative;
    std::filesystem::create_directories(File.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // any later Read.
    std::ofstream(File, std::ios::binary) << AText;
  }
  std::string Read(const std::string& ARelative) const {
    // If the file is missing, the stream fails and Read returns an empty string.
    std::ifstream In(Root / ARelative, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }
  bool Exists(const std::string& ARelative) const { return std::filesystem::exists(Root / ARelative); }

  std::filesystem::path Root;
};
