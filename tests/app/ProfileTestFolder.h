/*
 * Test fixture that gives each test its own temporary profiles root, named after the suite and the
 * test, with helpers that write, read and check files by paths relative to that root.
 */
#pragma once
// A profiles directory of its own for each test, below the system's temporary folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/TempDir.h"

class TProfileTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Names of parameterised tests contain '/', which would otherwise split the folder name into
    // subfolders.
    std::string Name = std::string("profiles-") + Info->test_suite_name() + "." + Info->name();
    for (char& C : Name)
      if (C == '/') C = '_';
    Temp = std::make_unique<TTempDir>(Name);
    Root = Temp->Path();
  }
  // Destroying TTempDir removes the folder, so no files carry over into the next test.
  void TearDown() override { Temp.reset(); }

  // Writes AText to Root/ARelative, creating folders.
  void Write(const std::string& ARelative, const std::string& AText) const {
    const auto File = Root / ARelative;
    std::filesystem::create_directories(File.parent_path());
    // Binary mode writes the text exactly, with no newline translation, which the byte-exact Read
    // comparisons rely on.
    std::ofstream(File, std::ios::binary) << AText;
  }
  // A missing file yields an empty string rather than an error.
  std::string Read(const std::string& ARelative) const {
    std::ifstream In(Root / ARelative, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }
  bool Exists(const std::string& ARelative) const { return std::filesystem::exists(Root / ARelative); }

  // Owns the folder; Root is its path, cached for the helpers.
  std::unique_ptr<TTempDir> Temp;
  std::filesystem::path Root;
};
