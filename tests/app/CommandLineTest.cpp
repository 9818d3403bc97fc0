/*
 * Builds TCommandLine from argument lists and checks what it puts in Settings. Table-driven tests
 * check one bool switch per row through a pointer to member, then animation speed, where order
 * decides. Further tests check that FirstParamIs looks only at the exact first parameter, that
 * two-part switches consume the following parameter, and that the argc/argv constructor drops the
 * program name.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct TSwitchCase {
  std::vector<std::string> Params;
  // A pointer to a bool member, so one test body checks any switch.
  bool TCommandLineSettings::*Field;
  bool Expected;
};

class CommandLineSwitch : public ::testing::TestWithParam<TSwitchCase> {};

TEST_P(CommandLineSwitch, SetsField) {
  const TSwitchCase& Case = GetParam();
  TCommandLine Line(Case.Params);
  // .* applies the row's member pointer to this parse's Settings.
  EXPECT_EQ(Line.Settings.*(Case.Field), Case.Expected);
}

using S = TCommandLineSettings;
// Rows show switch names matching in any case, three spellings for 720, "-editwavevolume85" not
// setting EditWaveVolume85, an unknown switch not stopping later ones, "-restart" not setting
// NoErrors, a parameter without a dash setting nothing and an empty list leaving Random false.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineSwitch,
                         ::testing::Values(TSwitchCase{{"-Filtering0"}, &S::FilteringVeryLow, true},
                                           TSwitchCase{{"-720"}, &S::Resolution1280x720, true},
                                           TSwitchCase{{"-720P"}, &S::Resolution1280x720, true},
                                           TSwitchCase{{"-1280x720"}, &S::Resolution1280x720, true},
                                           TSwitchCase{{"-editwavevolume585"}, &S::EditWaveVolume85, true},
                                           TSwitchCase{{"-editwavevolume85"}, &S::EditWaveVolume85, false},
                                           TSwitchCase{{"-unknown", "-musicasync"}, &S::MusicAsync, true},
                                           TSwitchCase{{"-noerrors"}, &S::NoErrors, true},
                                           TSwitchCase{{"-restart"}, &S::NoErrors, false},
                                           TSwitchCase{{"-profile"}, &S::Profile, true},
                                           TSwitchCase{{"musicasync"}, &S::MusicAsync, false},
                                           TSwitchCase{{}, &S::Random, false}));

struct TSpeedCase {
  std::vector<std::string> Params;
  float Expected;
};

class CommandLineSpeed : public ::testing::TestWithParam<TSpeedCase> {};

// "-animationspeed05" then "-slowanimation" gives 0.2, the reverse order 0.5; no switch, or
// "-animationspeed06", leaves 1.0.
TEST_P(CommandLineSpeed, LastSwitchWins) {
  EXPECT_FLOAT_EQ(TCommandLine(GetParam().Params).Settings.AnimationSpeed, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineSpeed,
                         ::testing::Values(TSpeedCase{{}, 1.0f}, TSpeedCase{{"-animationspeed05", "-slowanimation"}, 0.2f},
                                           TSpeedCase{{"-slowanimation", "-animationspeed05"}, 0.5f},
                                           TSpeedCase{{"-AnimationSpeed03"}, 0.3f},
                                           TSpeedCase{{"-animationspeed06"}, 1.0f}));

TEST(CommandLine, FirstParameterChecksAreExact) {
  // Exact case and first position only; a later match or an empty list gives false.
  EXPECT_TRUE(TCommandLine({"-export"}).FirstParamIs("-export"));
  EXPECT_FALSE(TCommandLine({"-Export"}).FirstParamIs("-export"));
  EXPECT_FALSE(TCommandLine({"-debug", "-export"}).FirstParamIs("-export"));
  EXPECT_FALSE(TCommandLine(std::vector<std::string>{}).FirstParamIs("-export"));
}

TEST(CommandLine, ScriptAndFixedStepTakeTheNextParameter) {
  // Each row gives the parameters, the expected ScriptFile and FixedStep, and whether SwitchError
  // is set.
  const struct {
    std::vector<std::string> Params;
    std::string Script;
    double Step;
    bool Error;
  } Cases[] = {
      {{"-Script", "My Script.TXT", "-fixedstep", "0.05"}, "My Script.TXT", 0.05, false},
      {{"-script", "-drawbgoff"}, "-drawbgoff", 0, false},  // a file may have any name
      {{"-fixedstep", "fast"}, "", 0, true},
      {{"-fixedstep", "0"}, "", 0, true},
      {{"-fixedstep", "0.1x"}, "", 0, true},
      {{"-800x600", "-script"}, "", 0, true},
  };
  // "-script" takes the next parameter verbatim, case kept, even when it looks like a switch;
  // "-fixedstep" with "fast", "0" or "0.1x" sets SwitchError and leaves 0; "-script" with nothing
  // after it is an error. The first parameter labels a failing row.
  for (const auto& C : Cases) {
    const TCommandLine Line(C.Params);
    EXPECT_EQ(Line.Settings.ScriptFile, C.Script) << C.Params.front();
    EXPECT_DOUBLE_EQ(Line.Settings.FixedStep, C.Step) << C.Params.front();
    EXPECT_EQ(!Line.Settings.SwitchError.empty(), C.Error) << C.Params.front();
  }
  // After the script name, parsing of switches resumes.
  EXPECT_TRUE(TCommandLine({"-script", "a.txt", "-drawbgoff"}).Settings.DrawBGOff);
}

TEST(CommandLine, ArgvSkipsProgramName) {
  char Prog[] = "cantovo", Sw[] = "-tarlo";
  char* Argv[] = {Prog, Sw};
  // argc 2 with the program name at Argv[0], leaving one parameter.
  TCommandLine Line(2, Argv);
  EXPECT_TRUE(Line.Settings.Tarlo);
  ASSERT_EQ(Line.Params().size(), 1u);
}

}  // namespace
