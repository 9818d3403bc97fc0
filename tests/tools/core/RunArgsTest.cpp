/*
 * Tests how the tools turn the run form into game arguments, and how those arguments fare in the
 * game's own command-line parser. TRunChoices holds a resolution index, a filtering index and one
 * checked flag per entry of RunSwitches. BuildRunArgs turns these into arguments, ParseRunOptions
 * fills them from command-line options, and RunQuestion words the confirmation. The real tools
 * program is also run with --print-args to check its exit codes and output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/cli/RunCli.h"
#include "tools/core/RunArgs.h"

namespace {

// Maps a switch text to its box index in RunSwitches. An unknown text fails the test but still
// returns 0, so the caller gets a valid index.
std::size_t SwitchIndex(std::string_view ASwitch) {
  for (std::size_t I = 0; I < RunSwitches().size(); ++I)
    if (RunSwitches()[I].Switch == ASwitch) return I;
  ADD_FAILURE() << "no switch " << ASwitch;
  return 0;
}

// Index 0 means Default for both resolution and filtering. Named switches are ticked by their box
// index.
TRunChoices With(std::size_t AResolution, std::size_t AFiltering, std::vector<std::string_view> ASwitches = {}) {
  TRunChoices Choices;
  Choices.Resolution = AResolution;
  Choices.Filtering = AFiltering;
  for (auto Switch : ASwitches) Choices.Checked[SwitchIndex(Switch)] = true;
  return Choices;
}

TEST(RunArgs, EachFormChoice) {
  struct TCase {
    TRunChoices Choices;
    std::vector<std::string> Args;
  };
  // Indexes are positions in the form's lists: resolution 1 gives -320x240, 8 gives -1280x720 and
  // 11 gives -1920x1080. Filtering index n gives -filtering followed by n minus 1, so 1 gives
  // -filtering0 and 5 gives -filtering4.
  const TCase Cases[] = {
      {With(0, 0), {}},
      {With(1, 0), {"-320x240"}},
      {With(11, 0), {"-1920x1080"}},
      {With(0, 1), {"-filtering0"}},
      {With(0, 5), {"-filtering4"}},
      // The game reads "-debug" only as the first argument; then resolution, filtering, switches.
      {With(8, 4, {"-nobgmusic", "-debug"}), {"-debug", "-1280x720", "-filtering3", "-nobgmusic"}},
      // Switches in the order of the boxes, whatever order they were checked in.
      {With(0, 0, {"-newprocessor", "-noerrors", "-profile", "-drawbgoff"}),
       {"-noerrors", "-drawbgoff", "-profile", "-newprocessor"}},
      // Out-of-range indexes count as "Default".
      {With(12, 6), {}},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(BuildRunArgs(Case.Choices), Case.Args);
}

TEST(RunArgs, EverySwitchOnce) {
  TRunChoices All;
  // With every box ticked, each switch must appear exactly once and nothing else may appear.
  All.Checked.assign(RunSwitches().size(), true);
  const auto Args = BuildRunArgs(All);
  ASSERT_EQ(Args.size(), RunSwitches().size());
  for (const TRunSwitch& Switch : RunSwitches())
    EXPECT_EQ(std::count(Args.begin(), Args.end(), std::string(Switch.Switch)), 1) << Switch.Switch;
}

// Every choice of the form, started alone, is read by the game's own parser and sets something the
// game acts on; nothing it parses and ignores (renderers, edit-mode values, ...) is offered.
TEST(RunArgs, EveryChoiceReachesTheGame) {
  using S = TCommandLineSettings;
  // Settings the game parses but ignores; no single form choice may turn any of them on.
  const bool S::*const Ignored[] = {&S::OpenGL,           &S::Direct3D,           &S::EditWaveVolume25,
                                    &S::EditWaveVolume33, &S::EditWaveVolume50,   &S::EditWaveVolume75,
                                    &S::EditWaveVolume85, &S::EditMidiDelay50,    &S::EditMidiDelay100,
                                    &S::EditMidiDelay150, &S::EditMidiDelay250,   &S::EditMidiDelay500,
                                    &S::MouseOff,         &S::DrawEffectsOff,     &S::ForceClearBackground,
                                    &S::LogSongErrors,    &S::LogSongWarnings,    &S::LogSpeed};
  std::vector<TRunChoices> Choices;
  // One choice per non-default resolution, per non-default filtering and per switch, each of which
  // must give exactly one argument.
  for (std::size_t I = 1; I < RunResolutions().size(); ++I) Choices.push_back(With(I, 0));
  for (std::size_t I = 1; I < RunFilterings().size(); ++I) Choices.push_back(With(0, I));
  for (const TRunSwitch& Switch : RunSwitches()) Choices.push_back(With(0, 0, {Switch.Switch}));
  // 11 resolutions and 5 filterings besides Default.
  ASSERT_EQ(Choices.size(), 11u + 5u + RunSwitches().size());
  for (const TRunChoices& Choice : Choices) {
    const std::vector<std::string> Args = BuildRunArgs(Choice);
    ASSERT_EQ(Args.size(), 1u);
    SCOPED_TRACE(Args[0]);
    const TCommandLine Line(Args);
    for (const bool S::*Field : Ignored) EXPECT_FALSE(Line.Settings.*Field);
    bool Read = false;
    for (const TCommandLineSwitch& Switch : CommandLineSwitches())
      if (Switch.Text == Args[0]) Read = Switch.Field ? Line.Settings.*Switch.Field : Line.FirstParamIs(Args[0]);
    EXPECT_TRUE(Read) << "the game does not read it";
  }
  // Every switch the game's table offers has a place in the form.
  std::size_t Offered = 0;
  // Counts the game's switches that name a place in the tools. Equality with the number of choices
  // means the form and the table match one to one.
  for (const TCommandLineSwitch& Switch : CommandLineSwitches()) Offered += Switch.ToolsGroup.empty() ? 0 : 1;
  EXPECT_EQ(Offered, Choices.size());
}

TEST(RunArgs, Question) {
  // The wording differs for no arguments; otherwise each argument follows a space.
  EXPECT_EQ(RunQuestion({}), "Cantovo will run with default parameters!");
  EXPECT_EQ(RunQuestion({"-debug", "-nobgmusic"}), "Cantovo will run with these parameters:\n -debug -nobgmusic");
}

TEST(RunArgs, ParseOptions) {
  struct TCase {
    std::vector<std::string> Options;
    bool Ok;
    std::vector<std::string> Args;
  };
  // Switch names and resolution text match without case and come out in lower case, and a repeated
  // switch is written once. Filtering must be 0 to 4. Missing values, and anything the game
  // ignores or does not know, are refused.
  const TCase Cases[] = {
      {{}, true, {}},
      {{"--resolution", "1280X720", "--filtering", "3", "-Debug", "-NoBGMusic"},
       true,
       {"-debug", "-1280x720", "-filtering3", "-nobgmusic"}},
      {{"-musicasync", "-noerrors", "-musicasync"}, true, {"-noerrors", "-musicasync"}},
      {{"--filtering", "0"}, true, {"-filtering0"}},
      {{"--resolution", "Default"}, false, {}},
      {{"--resolution", "1366x768"}, false, {}},
      {{"--resolution"}, false, {}},
      {{"--filtering", "5"}, false, {}},
      {{"--filtering", "-1"}, false, {}},
      {{"--filtering"}, false, {}},
      // Choices the game ignores or does not know are not offered.
      {{"--renderer", "Direct3D"}, false, {}},
      {{"--midi-delay", "150"}, false, {}},
      {{"--wave-volume", "85"}, false, {}},
      {{"-editwavevolume85"}, false, {}},
      {{"-mouseoff"}, false, {}},
      {{"-benchmark"}, false, {}},
      {{"-nolimit"}, false, {}},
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
      {"--resolution 1280x720 --filtering 3 -musicasync -debug", 0, "-debug\n-1280x720\n-filtering3\n-musicasync\n"},
      {"-nobgmusic --renderer OpenGL", 2, ""},
      {"--filtering 9", 2, ""},
      {"'-debug; touch /tmp/x'", 2, ""},
  };
  for (const TCase& Case : Cases) {
    // Each case is one run. The last case quotes a switch with extra text, which must be refused
    // with exit 2 and nothing printed.
    const TCliResult Result = RunCli("--print-args " + Case.Options);
    EXPECT_EQ(Result.ExitCode, Case.Exit) << Case.Options;
    EXPECT_EQ(Result.Out, Case.Out) << Case.Options;
  }
}

}  // namespace
