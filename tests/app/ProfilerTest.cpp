/*
 * Tests for the trace profiler, the frame clock and the FPS counter. The profiler writes a JSON
 * document whose traceEvents array starts with metadata entries and then holds one entry per
 * recorded event, and it writes only when recording was enabled. Time comes from
 * TCVTime::SetSource, so tests install a manual clock and reset the source to nullptr afterwards,
 * leaving later tests on the default clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/FpsCounter.h"
#include "app/Profiler.h"
#include "app/Time.h"

namespace {

namespace fs = std::filesystem;

// Uses a folder per process and clears it first, so leftovers from an earlier run cannot pass for
// a write.
fs::path TempDir(const std::string& AName) {
  fs::path Dir = fs::temp_directory_path() / ("cantovo-prof-" + std::to_string(::getpid())) / AName;
  fs::remove_all(Dir);
  return Dir;
}

// Recording is never enabled, so destroying the profiler writes nothing and does not even create
// the folder.
TEST(Profiler, OffWritesNothing) {
  const fs::path Dir = TempDir("off");
  {
    TCVProfiler P((Dir / "trace.json").string());
    P.Event("x", petBegin);
  }
  EXPECT_FALSE(fs::exists(Dir));
}

TEST(Profiler, EmptyTraceHoldsMetadata) {
  TCVProfiler P("unused.json");
  const auto Doc = P.Recorder().ToJson();
  // An empty trace still holds the metadata entries; the test checks the count and a few of them
  // by index.
  ASSERT_EQ(Doc["traceEvents"].size(), 24u);
  EXPECT_EQ(Doc["traceEvents"][0]["args"]["name"], "Cantovo");
  EXPECT_EQ(Doc["traceEvents"][9]["args"]["name"], "Events");
  EXPECT_EQ(Doc["traceEvents"][10]["name"], "thread_name");
  EXPECT_EQ(Doc["traceEvents"][23]["args"]["name"], "Events");
  EXPECT_EQ(Doc["traceEvents"][23]["tid"], 13);
}

// The clock is fixed at 2.5 seconds, so timestamps are predictable: ts is in microseconds, giving
// 2500000.
TEST(Profiler, EventsAndArgsAreWrittenIndented) {
  auto Clock = std::make_shared<TManualClockSource>();
  Clock->Set(2.5);
  TCVTime::SetSource(Clock);
  const fs::path Dir = TempDir("on");
  {
    TCVProfiler P((Dir / "trace.json").string());
    P.Recorder().Enable();
    P.Event("plain", petBegin);
    P.Event3("text", pSongs, ptSongs, petEnd, 0, "song.txt");
    P.Event2("both", petEvent, pTextureProcessor, 3, 7, "w");
    // An out-of-range event type is still written, with a blank phase.
    P.Recorder().Event("odd", static_cast<TProfilerEventType>(9), 0, 0, 0, "");
  }
  TCVTime::SetSource(nullptr);
  std::ifstream In(Dir / "trace.json");
  std::stringstream Text;
  Text << In.rdbuf();
  // Checks that the output is indented by four spaces.
  EXPECT_NE(Text.str().find("\n    \"traceEvents\""), std::string::npos);
  // ordered_json keeps the members in file order, which the key check at the end relies on.
  const auto Doc = nlohmann::ordered_json::parse(Text.str());
  const auto& Events = Doc["traceEvents"];
  // The metadata entries plus the four recorded events.
  ASSERT_EQ(Events.size(), 28u);
  const auto& Plain = Events[24];
  EXPECT_EQ(Plain["ph"], "B");
  EXPECT_EQ(Plain["ts"], 2500000);
  // An event with no values has no args member at all.
  EXPECT_FALSE(Plain.contains("args"));
  EXPECT_EQ(Events[25]["ph"], "E");
  EXPECT_EQ(Events[25]["pid"], 4);
  // Only the string value was given, so args holds one member.
  EXPECT_EQ(Events[25]["args"].size(), 1u);
  EXPECT_EQ(Events[25]["args"]["ValueString"], "song.txt");
  EXPECT_EQ(Events[26]["ph"], "i");
  EXPECT_EQ(Events[26]["tid"], 3);
  EXPECT_EQ(Events[26]["args"]["ValueInteger"], 7);
  EXPECT_EQ(Events[27]["ph"], " ");
  // Member order of the format.
  std::vector<std::string> Keys;
  for (auto It = Plain.begin(); It != Plain.end(); ++It) Keys.push_back(It.key());
  EXPECT_EQ(Keys, (std::vector<std::string>{"name", "ph", "pid", "tid", "ts"}));
}

TEST(Profiler, UncreatableFolderIsReportedNotFatal) {
  // Nothing can be created below /proc, so WriteTrace fails; it reports false instead of ending
  // the test.
  TProfiler P("/proc/no-such-place/trace.json");
  P.Enable();
  EXPECT_FALSE(P.WriteTrace());
}

TEST(FrameClock, ManualSourceStepsFrames) {
  auto Clock = std::make_shared<TManualClockSource>();
  TCVTime::SetSource(Clock);
  TCVTime T;
  Clock->Advance(0.02);
  // NextFrame returns the seconds since the previous frame and also stores them in GlobalTimeSkip.
  EXPECT_NEAR(T.NextFrame(), 0.02, 1e-6);
  EXPECT_NEAR(GlobalTimeSkip, 0.02, 1e-6);
  Clock->Advance(5);
  // FirstFrame restarts the measurement, so the 5-second gap is not counted as a frame.
  T.FirstFrame();
  Clock->Advance(0.01);
  EXPECT_NEAR(T.NextFrame(), 0.01, 1e-6);
  TCVTime::SetSource(nullptr);
}

// Update takes a frame time and the current time in seconds. 0.02 s gives 50 FPS, and the average
// moves from 60 toward it by 1/40 of the difference.
TEST(FrameClock, FpsStatistics) {
  TFpsCounter F;
  F.Update(0.02f, 0.2);  // same rounded second as the initial 0
  EXPECT_FLOAT_EQ(F.FPS, 50);
  EXPECT_FLOAT_EQ(F.FPSMin, 1000);
  EXPECT_FLOAT_EQ(F.FPSMax, 1);
  EXPECT_FLOAT_EQ(F.FPSAvg, 60 + (50 - 60) / 40.0f);
  F.Update(0.01f, 1.2);  // a new second: the running values move over, the minimum a measured one
  EXPECT_FLOAT_EQ(F.FPSMin, 50);
  EXPECT_FLOAT_EQ(F.FPSMax, 100);
  F.Update(0.04f, 1.3);
  F.Update(0.02f, 1.4);
  F.Update(0.02f, 2.1);
  // The 0.04 s frame (25 FPS) and the 0.02 s frames (50 FPS) of the previous second become the new
  // minimum and maximum.
  EXPECT_FLOAT_EQ(F.FPSMin, 25);
  EXPECT_FLOAT_EQ(F.FPSMax, 50);
  F.Update(0.0f, 1.3);  // zero frame time is an infinite rate, never a trap
  EXPECT_TRUE(std::isinf(F.FPS));
}

}  // namespace
