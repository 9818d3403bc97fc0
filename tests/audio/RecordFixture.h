/*
 * Gives each capture test a fresh global TRecord, a Settings value the test edits directly, and an
 * empty temporary folder handed to TPath. SetUp installs a source that returns a copy of Settings,
 * so any change a test makes is seen by the next call that reads settings. TearDown resets Record
 * and Path before it removes that source and the folder.
 */
#pragma once
// A fresh global Record with settings chosen by the test, and a private
// temporary folder as log directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Path.h"
#include "audio/capture/Record.h"

class RecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings = TCaptureSettings{};
    SetCaptureSettingsSource([this] { return Settings; });
    Record = std::make_unique<TRecord>();
    // The process id and the test name keep folders apart between concurrent test processes and
    // between tests.
    Dir = std::filesystem::temp_directory_path() /
          ("cantovo-record-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Path = std::make_unique<TPath>(Dir.string());
  }
  void TearDown() override {
    Record.reset();
    Path.reset();
    SetCaptureSettingsSource(nullptr);
    std::filesystem::remove_all(Dir);
  }

  // Players count from 1, so Player(1) is Buffer[0].
  TBuffer& Player(int APlayer) { return *Record->Buffer[APlayer - 1]; }

  // Interleaved stereo frames: left = ALeftBase + frame, right = ARightBase + frame.
  static std::vector<std::int16_t> Frames(int ACount, int ALeftBase, int ARightBase) {
    std::vector<std::int16_t> Result;
    for (int F = 0; F < ACount; ++F) {
      Result.push_back(static_cast<std::int16_t>(ALeftBase + F));
      Result.push_back(static_cast<std::int16_t>(ARightBase + F));
    }
    return Result;
  }

  static void Deliver(const std::vector<std::int16_t>& AFrames, std::uint32_t ACell) {
    // The length is given in bytes: two bytes per 16-bit sample.
    MusicBassProcessInput(0, AFrames.data(), static_cast<std::uint32_t>(AFrames.size() * 2), &ACell);
  }

  TCaptureSettings Settings;
  std::filesystem::path Dir;
};
