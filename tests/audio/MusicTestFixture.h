/*
 * Runs the real engine on SDL's disk driver with a per-test output file and input file. SetUp
 * names both files, points SDL at them through environment variables, and routes message boxes and
 * log lines into mutex-guarded lists. Tests then call WriteInput before Start, and read the
 * results back with ReadOutput, Logged and TakeMessages. TearDown destroys the engine before it
 * removes the sinks, because those lambdas capture the fixture.
 */
#pragma once
// A fixture that runs the engine on SDL's "disk" audio driver: the output lands
// in a raw file, capture input comes from a raw file. Message boxes and log
// lines are recorded.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/MessageBox.h"
#include "audio/Music.h"
#include "tests/audio/MusicTestAudio.h"

namespace musictest {

// A context with settings the test fills in.
class TTestContext : public TMusicContext {
 public:
  // Returned as the buffer setting's index; paired with BufferIniName, the text for that choice.
  int BufferIndex = 0;
  std::string BufferIniName = "Auto";
  bool Echo = false;
  std::vector<TMusicCardRouting> Cards;
  int SingerCount = 0;
  // Counts ClearCaptureBuffers calls. It is atomic so a count taken on the test thread cannot race
  // with an increment made elsewhere.
  std::atomic<int> Clears{0};
  int BufferSettingIndex() const override { return BufferIndex; }
  std::string BufferSettingIniName() const override { return BufferIniName; }
  bool EchoOn() const override { return Echo; }
  // Returns a copy, so the engine never holds a reference into the test's list.
  std::vector<TMusicCardRouting> CardList() const override { return Cards; }
  int Singers() const override { return SingerCount; }
  void ClearCaptureBuffers() override { ++Clears; }
};

class MusicDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static counter keeps file names apart when the same test name runs more than once in a
    // process.
    static int Counter = 0;
    std::string Name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain '/', which would otherwise act as a path separator.
    std::replace(Name.begin(), Name.end(), '/', '-');
    OutFile = (TempDir() / ("out-" + Name + "-" + std::to_string(++Counter) + ".raw")).string();
    // The input file reuses the counter's current value without incrementing it, so each pair
    // shares a number.
    InFile = (TempDir() / ("in-" + Name + "-" + std::to_string(Counter) + ".raw")).string();
    // Creates an empty input file, so capture has a file to open even when a test never writes
    // input.
    std::ofstream(InFile, std::ios::binary).flush();
    // These must be set before Start, since SDL reads them when it opens the audio driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", OutFile.c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", InFile.c_str(), 1);
    // The previous sink is kept so TearDown can restore it.
    PreviousSink = SetMessageSink([this](const std::string& AText, const std::string& ATitle) {
      std::lock_guard<std::mutex> Guard(Lock);
      Messages.push_back(ATitle + "|" + AText);
    });
    Log.SetEnabled(true);
    Log.SetLevel(llDebug);
    Log.SetListener([this](TLogLevel, const std::string& AText) {
      std::lock_guard<std::mutex> Guard(Lock);
      LogLines.push_back(AText);
    });
    Context = std::make_shared<TTestContext>();
    // The disk driver announces its files on every open.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }

  void TearDown() override {
    // The engine goes first, while the log listener and message sink that capture this are still
    // in place.
    Music.reset();
    Log.SetListener(nullptr);
    SetMessageSink(PreviousSink);
    // Clears the delay variable that individual tests may set, so it cannot leak into the next
    // test.
    unsetenv("SDL_DISKAUDIODELAY");
  }

  // Writes raw 16-bit stereo capture input.
  void WriteInput(const std::vector<std::int16_t>& ASamples) {
    std::ofstream File(InFile, std::ios::binary | std::ios::trunc);
    // Writes the raw samples in host byte order, two bytes each, replacing any earlier input.
    File.write(reinterpret_cast<const char*>(ASamples.data()), static_cast<std::streamsize>(ASamples.size() * 2));
  }

  // Creates and initialises the engine on the disk driver.
  TMusic& Start(const std::string& ASoundsPath = std::string(), const TMusicCaptureProcs& AProcs = {}) {
    Music = std::make_unique<TMusic>();
    Music->SetSoundsPath(ASoundsPath);
    Music->SetContext(Context);
    Music->SetCaptureProcs(AProcs);
    // The sounds path, context and capture procs are all set before InitSync.
    Music->InitSync(true, true);
    // Confirms that the environment really selected the disk driver.
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    return *Music;
  }

  std::vector<std::int16_t> ReadOutput() const {
    std::ifstream File(OutFile, std::ios::binary);
    std::vector<char> Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    // An odd trailing byte is dropped.
    std::vector<std::int16_t> Samples(Bytes.size() / 2);
    std::memcpy(Samples.data(), Bytes.data(), Samples.size() * 2);
    return Samples;
  }

  bool Logged(const std::string& AText) {
    std::lock_guard<std::mutex> Guard(Lock);
    // Matches by substring anywhere in a line.
    for (const auto& Line : LogLines)
      if (Line.find(AText) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> TakeMessages() {
    std::lock_guard<std::mutex> Guard(Lock);
    // Returns a copy taken under the lock.
    return Messages;
  }

  std::string OutFile;
  std::string InFile;
  std::shared_ptr<TTestContext> Context;
  std::mutex Lock;
  std::vector<std::string> Messages;
  std::vector<std::string> LogLines;
  TMessageSink PreviousSink;
};

}  // namespace musictest
