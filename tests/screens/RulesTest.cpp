// The pure rules of the menu screens: popup buttons, the loading bar, the main menu's notice and
// the help pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/loading/LoadingProgress.h"
#include "screens/main/MainNotice.h"
#include "screens/popup/HelpPages.h"
#include "screens/popup/PopupRules.h"

namespace {
// Wraps each key in brackets, so that each test can see which translation keys a notice uses and
// where they go.
std::string Brackets(const std::string& AKey) { return "[" + AKey + "]"; }
}  // namespace

// Any count below 1 gives one button and any count above 3 gives three. The offsets are centred on
// 0: ±65 for two buttons and 130 apart for three.
TEST(PopupRules, ButtonCountIsClampedAndSpreadSymmetrically) {
  const struct {
    int Asked;
    std::vector<float> Offsets;
  } Cases[] = {{-2, {0}}, {0, {0}}, {1, {0}}, {2, {-65, 65}}, {3, {-130, 0, 130}}, {5, {-130, 0, 130}}};
  for (const auto& C : Cases) {
    EXPECT_EQ(PopupButtonOffsets(C.Asked), C.Offsets) << C.Asked;
    EXPECT_EQ(ClampPopupButtons(C.Asked), static_cast<int>(C.Offsets.size())) << C.Asked;
  }
}

// PopupButtonStep moves the current index by the step and keeps it within 0 to count - 1.
TEST(PopupRules, StepsStopAtTheEnds) {
  EXPECT_EQ(PopupButtonStep(0, 1, 2), 1);
  EXPECT_EQ(PopupButtonStep(1, 1, 2), 1);   // next on the last does nothing
  EXPECT_EQ(PopupButtonStep(0, -1, 3), 0);  // previous on the first does nothing
  EXPECT_EQ(PopupButtonStep(2, -1, 3), 1);
  EXPECT_EQ(PopupButtonStep(0, 1, 1), 0);
}

TEST(PopupRules, ActionsByModeAndButton) {
  using A = TPopupAction;
  const struct {
    TPopupMode Mode;
    int Button;
    TPopupAction Action;
    const char* Name;
  } Cases[] = {{pmQuit, 0, A::QuitGame, "quit game"},
               {pmQuit, 1, A::None, ""},
               {pmRestart, 0, A::RestartGame, "restart game"},
               {pmRestart, 1, A::RevertOptions, "revert options"},
               {pmSingMenu, 0, A::UnpauseSing, "unpause sing"},
               {pmSingMenu, 1, A::RestartSing, "restart sing"},
               {pmSingMenu, 2, A::QuitSing, "quit sing"},
               {pmSingMenu, 3, A::None, ""},
               {pmExitPartyMode, 0, A::ExitPartyMode, "exit party mode"},
               {pmExitPartyMode, 1, A::None, ""},
               {pmOptionNotAvailable, 0, A::None, ""},
               {pmQualityReduced, 0, A::None, ""},
               {pmSaveFailed, 0, A::None, ""}};
  for (const auto& C : Cases) {
    EXPECT_EQ(PopupButtonAction(C.Mode, C.Button), C.Action) << C.Mode << " " << C.Button;
    EXPECT_EQ(PopupActionName(C.Action), C.Name);
  }
  // The options' revert and the party's end act when pressed; the rest after the hide.
  EXPECT_TRUE(PopupActionAtOnce(A::RevertOptions));
  EXPECT_TRUE(PopupActionAtOnce(A::ExitPartyMode));
  EXPECT_FALSE(PopupActionAtOnce(A::QuitGame));
  // PopupModeName returns the enumerator's own identifier.
  EXPECT_EQ(PopupModeName(pmQuit), "pmQuit");
  EXPECT_EQ(PopupModeName(pmSingMenu), "pmSingMenu");
  EXPECT_EQ(PopupModeName(pmSaveFailed), "pmSaveFailed");
  // Quality levels 0 to 3 each have a key, and any other level gives an empty string.
  EXPECT_EQ(QualityNameKey(0), "SING_OPTIONS_BASIC_VERY_LOW");
  EXPECT_EQ(QualityNameKey(3), "SING_OPTIONS_BASIC_HIGH");
  EXPECT_EQ(QualityNameKey(4), "");
  EXPECT_EQ(QualityNameKey(-1), "");
}

TEST(LoadingProgress, SegmentsClampTheirArgument) {
  const struct {
    float From, To, Progress, Bar;
  } Cases[] = {{0.8f, 1.0f, 1.5f, 1.0f}, {0.2f, 0.6f, -1.0f, 0.2f},
               {0.2f, 0.6f, 0.5f, 0.4f}, {0.6f, 0.8f, 1.0f, 0.8f},
               {0.0f, 0.2f, 1.0f, 0.2f}, {0.2f, 0.6f, std::numeric_limits<float>::quiet_NaN(), 0.2f}};
  for (const auto& C : Cases) EXPECT_FLOAT_EQ(ProgressInSegment(C.From, C.To, C.Progress), C.Bar) << C.Progress;
}

TEST(LoadingProgress, TheBarCutsItsPictureInsteadOfSqueezingIt) {
  const struct {
    float Value, W, TexX2;
  } Cases[] = {{0.25f, 100, 0.25f}, {0, 0, 0}, {1, 400, 1}, {2, 400, 1}, {-3, 0, 0}};
  for (const auto& C : Cases) {
    const TProgressBarLook Look = ProgressBarLook(400, C.Value);
    EXPECT_FLOAT_EQ(Look.W, C.W) << C.Value;
    EXPECT_FLOAT_EQ(Look.TexX2, C.TexX2) << C.Value;
  }
}

TEST(LoadingProgress, SongReportsRedrawAtMostThirtyTimesASecond) {
  EXPECT_FALSE(RedrawDue(0));
  EXPECT_FALSE(RedrawDue(0.02));
  // Exactly 1/30 s is enough for a redraw.
  EXPECT_TRUE(RedrawDue(1.0 / 30.0));
  EXPECT_TRUE(RedrawDue(0.5));
}

TEST(MainNotice, NewerVersionOnlyAndTheConfigurationErrorWins) {
  EXPECT_EQ(VersionNotice("1.2.0", "1.1.2", Brackets), "[SING_MAIN_UPDATE_1] 1.2.0 [SING_MAIN_UPDATE_2]");
  // Equal versions or an empty remote version give no notice.
  EXPECT_EQ(VersionNotice("1.1.2", "1.1.2", Brackets), "");
  EXPECT_EQ(VersionNotice("", "1.1.2", Brackets), "");

  // One clashing device gives the single-device text with its name and the channel number. Two
  // devices give the multi-device text, and a count of 0 gives an empty notice.
  EXPECT_EQ(RecordConfigNotice(1, "Mic A", "", 2, Brackets),
            "[SING_DEBUG_RECORD_CONFIGURATION_ERROR]: [SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_1] "
            "\"Mic A\" [SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_2] 2");
  EXPECT_EQ(RecordConfigNotice(2, "A", "B", 3, Brackets),
            "[SING_DEBUG_RECORD_CONFIGURATION_ERROR]: [SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_1] "
            "\"A\" [SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_2] \"B\" "
            "[SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_3] 3");
  EXPECT_EQ(RecordConfigNotice(0, "A", "B", 1, Brackets), "");

  // A configuration notice takes priority, and the version notice shows only when the
  // configuration notice is empty.
  EXPECT_EQ(MainNotice("config", "version"), "config");
  EXPECT_EQ(MainNotice("", "version"), "version");
}

TEST(HelpPages, LinesPerPage) {
  const auto& Pages = HelpPages();
  ASSERT_EQ(Pages.size(), 5u);
  // Of the five pages, the first and last have no lines.
  const std::size_t Lines[] = {0, 2, 9, 7, 0};
  for (std::size_t I = 0; I < Pages.size(); ++I) EXPECT_EQ(Pages[I].size(), Lines[I]) << I;
  EXPECT_EQ(Pages[1][1].Descr, "SING_HELP_RESTARTGAME");
  EXPECT_EQ(Pages[1][1].Icon1, "Ctrl + R");
  EXPECT_EQ(Pages[2][1].Icon2, "ButtonUD");
  // The party's page: party mode takes neither F2 (profiles) nor F3 (free play).
  for (const THelpLine& L : Pages[3]) {
    EXPECT_NE(L.Descr, "SING_HELP_SONG_SELECTION_FREEPLAY");
    EXPECT_NE(L.Icon1, "ButtonF2");
  }
  for (const auto& Page : Pages)
    for (const THelpLine& L : Page) EXPECT_EQ(L.Icon3, "");
}
