#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/RunCli.h"
#include "tools/core/RunArgs.h"

namespace {

std::size_t SwitchIndex(std::string_view ASwitch) {
  for (std::size_t I = 0; I < RunSwitchCount; ++I)
    if (RunSwitches[I].Switch == ASwitch) return I;
  ADD_FAILURE() << "no switch " << ASwitch;
  return 0;
}

TRunChoices With(std::size_t ARenderer, std::size_t AResolution, std::size_t AFiltering, std::size_t AMidi,
                 std::size_t AWave, std::vector<std::string_view> ASwitches = {}) {
  TRunChoices Choices{ARenderer, AResolution, AFiltering, AMidi, AWave, {}};
  for (auto Switch : ASwitches) Choices.Checked[SwitchIndex(Switch)] = true;
  return Choices;
}

TEST(RunArgs, EachFormChoice) {
  struct TCase {
    TRunChoices Choices;
    std::vector<std::string> Args;
  };
  const TCase Cases[] = {
      {With(0, 0, 0, 0, 0), {}},
      {With(1, 0, 0, 0, 0), {"-OpenGL"}},
      {With(2, 0, 0, 0, 0), {"-Direct3D"}},
      {With(0, 1, 0, 0, 0), {"-320x240"}},
      {With(0, 11, 0, 0, 0), {"-1920x1080"}},
      {With(0, 0, 1, 0, 0), {"-filtering0"}},
      {With(0, 0, 5, 0, 0), {"-filtering4"}},
      {With(0, 0, 0, 1, 0), {"-editmididelay50"}},
      {With(0, 0, 0, 5, 0), {"-editmididelay500"}},
      {With(0, 0, 0, 0, 1), {"-editwavevolume25"}},
      {With(0, 0, 0, 0, 5), {"-editwavevolume85"}},
      // Renderer, resolution, midi delay, wave volume, filtering, then the switches.
      {With(2, 8, 4, 3, 3, {"-debug"}),
       {"-Direct3D", "-1280x720", "-editmididelay150", "-editwavevolume50", "-filtering3", "-debug"}},
      // Switches in the order of the boxes, whatever order they were checked in.
      {With(0, 0, 0, 0, 0, {"-newprocessor", "-noerrors", "-nolimit", "-drawbgoff"}),
       {"-noerrors", "-drawbgoff", "-nolimit", "-newprocessor"}},
      // Out-of-range indexes count as "Default".
      {With(3, 12, 6, 6, 6), {}},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(BuildRunArgs(Case.Choices), Case.Args);
}

TEST(RunArgs, EverySwitchOnce) {
  TRunChoices All;
  All.Checked.fill(true);
  const auto Args = BuildRunArgs(All);
  ASSERT_EQ(Args.size(), RunSwitchCount);
  for (std::size_t I = 0; I < RunSwitchCount; ++I) EXPECT_EQ(Args[I], RunSwitches[I].Switch);
}

TEST(RunArgs, Question) {
  EXPECT_EQ(RunQuestion({}), "Cantovo will run with default parametrs!");
  EXPECT_EQ(RunQuestion({"-OpenGL", "-debug"}), "Cantovo will run with this parametrs:\n -OpenGL -debug");
}

TEST(RunArgs, ParseOptions) {
  struct TCase {
    std::vector<std::string> Options;
    bool Ok;
    std::vector<std::string> Args;
  };
  const TCase Cases[] = {
      {{}, true, {}},
      {{"--renderer", "direct3d", "--resolution", "1280X720", "--midi-delay", "150", "--wave-volume", "50",
        "--filtering", "3", "-Debug"},
       true,
       {"-Direct3D", "-1280x720", "-editmididelay150", "-editwavevolume50", "-filtering3", "-debug"}},
      {{"-musicasync", "-noerrors", "-musicasync"}, true, {"-noerrors", "-musicasync"}},
      {{"--filtering", "0"}, true, {"-filtering0"}},
      {{"--renderer", "Default"}, false, {}},
      {{"--renderer", "Vulkan"}, false, {}},
      {{"--resolution", "1366x768"}, false, {}},
      {{"--midi-delay", "75"}, false, {}},
      {{"--wave-volume", "50%"}, false, {}},
      {{"--filtering", "5"}, false, {}},
      {{"--filtering", "-1"}, false, {}},
      {{"--filtering"}, false, {}},
      {{"--renderer"}, false, {}},
      {{"-export"}, false, {}},
      {{"--bogus"}, false, {}},
  };
  for (const TCase& Case : Cases) {
    std::string Error;
    const auto Choices = ParseRunOptions(Case.Options, Error);
    ASSERT_EQ(Choices.has_value(), Case.Ok) << ::testing::PrintToString(Case.Options);
    if (Choices)
      EXPECT_EQ(BuildRunArgs(*Choices), Case.Args);
    else
      EXPECT_FALSE(Error.empty());
  }
}

// The real program: one argument a line, exit 0; bad options give exit 2 and nothing on stdout.
TEST(RunArgs, PrintArgsProgram) {
  struct TCase {
    std::string Options;
    int Exit;
    std::string Out;
  };
  const TCase Cases[] = {
      {"", 0, ""},
      {"--renderer Direct3D --resolution 1280x720 --midi-delay 150 --wave-volume 50 --filtering 3 -debug", 0,
       "-Direct3D\n-1280x720\n-editmididelay150\n-editwavevolume50\n-filtering3\n-debug\n"},
      {"-nobgmusic --renderer OpenGL", 0, "-OpenGL\n-nobgmusic\n"},
      {"--filtering 9", 2, ""},
      {"'-debug; touch /tmp/x'", 2, ""},
  };
  for (const TCase& Case : Cases) {
    const TCliResult Result = RunCli("--print-args " + Case.Options);
    EXPECT_EQ(Result.ExitCode, Case.Exit) << Case.Options;
    EXPECT_EQ(Result.Out, Case.Out) << Case.Options;
  }
}

}  // namespace
