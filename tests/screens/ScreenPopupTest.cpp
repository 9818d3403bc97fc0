/*
 * Checks the popup screen against a theme node built in code and a counting actions object that
 * the fixture registers through SetPopupActions for its whole lifetime. Each test opens one popup
 * mode and steps Model in 0.05 s ticks so the 0.2 s show animation finishes. It then sends key
 * presses through ParseKeyboard and checks the buttons, texts, icon, selection, dump and action
 * counts. Most choices act only once the hide animation has run, so tests step time again before
 * reading the counters. Leaving party mode is checked to act at once instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "screens/popup/ScreenPopup.h"

namespace {

// A popup node as the theme gives it: icon, title, message and the button template, with show
// and hide animations of 0.2 s.
std::unique_ptr<TThemeElement> PopupNode() {
  auto Root = Node("screenpopup", "screenpopup");
  Root->Data.ShowAnimationType = "fade in";
  Root->Data.ShowAnimationTime = 0.2f;
  Root->Data.HideAnimationType = "fade out";
  Root->Data.HideAnimationTime = 0.2f;
  // The icon starts as IconInfo; the tests check that the quit popup swaps it for IconQuestion and
  // the error popups for IconError.
  AddNode(*Root, "staticicon", "static").Data.Tex = "IconInfo";
  AddNode(*Root, "texttitle", "text");
  AddNode(*Root, "textmsg", "text");
  // The button template: every created button is built from it, and the placement test expects
  // neighbours 130 apart around an offset of 0.
  TThemeElement& Sample = AddNode(*Root, "buttonsample", "button");
  Sample.Data.X = 336;
  Sample.Data.Y = 352;
  Sample.Data.W = 128;
  Sample.Data.H = 48;
  Sample.Data.Tex = "ButtonWide";
  Sample.Data.Selectable = true;
  // The template's child text node is where each button's caption ends up, as ButtonTexts reports.
  AddNode(Sample, "text", "text");
  return Root;
}

// Counts what the popup asks the game to do.
struct TCountingActions : IPopupActions {
  void QuitGame() override { ++Quits; }
  void RestartGame() override { ++Restarts; }
  void RevertOptions() override { ++Reverts; }
  void UnpauseSing() override { ++Unpauses; }
  void RestartSing() override { ++SingRestarts; }
  void QuitSing() override { ++SingQuits; }
  void ExitPartyMode() override { ++PartyExits; }
  // EscapeOverTheSingScreenResumes sets SingCurrent to true so that Escape in the pause menu
  // resumes instead of closing.
  bool SingIsCurrent() const override { return SingCurrent; }
  int Quits = 0, Restarts = 0, Reverts = 0, Unpauses = 0, SingRestarts = 0, SingQuits = 0, PartyExits = 0;
  bool SingCurrent = false;
};

class ScreenPopupTest : public testing::Test {
 protected:
  // Backend, Types and Theme are declared before Popup, so they exist when the popup is built from
  // the theme's raw pointer. Actions is built after Popup, which is why it is registered in the
  // body rather than in the initialiser list.
  ScreenPopupTest() : Theme(PopupNode()), Popup(Theme.get()) { SetPopupActions(&Actions); }
  // Clears the registration so no later test's popup reaches this fixture's Actions after it is
  // gone.
  ~ScreenPopupTest() override { SetPopupActions(nullptr); }

  void Run(float ASeconds) {
    // The step count is rounded to the nearest whole number, so float error cannot drop a tick:
    // 0.3 s gives 6 steps, 0.1 s gives 2 and 0.5 s gives 10.
    for (int I = 0; I < static_cast<int>(ASeconds / 0.05f + 0.5f); ++I) Popup.Model(0.05f);
  }
  // Sends a key press with no character and, by default, no modifiers.
  void Key(int AKey, std::uint16_t AModifiers = 0) { Popup.ParseKeyboard(AKey, 0, true, AModifiers); }

  TRecordingBackend Backend;
  TWidgetTypes Types;
  std::unique_ptr<TThemeElement> Theme;
  TScreenPopup Popup;
  TCountingActions Actions;
  // Short aliases for the counters that several tests read.
  int& Quits = Actions.Quits;
  int& Unpauses = Actions.Unpauses;
  int& SingQuits = Actions.SingQuits;
};

TEST_F(ScreenPopupTest, StartsHiddenWithoutTheTemplateAsAChild) {
  EXPECT_FALSE(Popup.Visible());
  // The template node must not become a child element of its own, while ordinary nodes such as the
  // title do.
  EXPECT_EQ(Popup.GetElement("buttonsample"), nullptr);
  EXPECT_NE(Popup.GetElement("texttitle"), nullptr);
}

TEST_F(ScreenPopupTest, ButtonsAreClampedAndPlacedAroundTheTemplate) {
  const struct {
    int Asked;
    std::vector<float> XS;
  } Cases[] = {{5, {-130, 0, 130}}, {0, {0}}, {2, {-65, 65}}};
  for (const auto& C : Cases) {
    Popup.CreateButtons(C.Asked);
    ASSERT_EQ(Popup.ButtonCount(), static_cast<int>(C.XS.size())) << C.Asked;
    for (std::size_t I = 0; I < C.XS.size(); ++I) {
      const TElement* B = Popup.GetElement("button" + std::to_string(I));
      ASSERT_NE(B, nullptr);
      EXPECT_FLOAT_EQ(B->ElementData.XS, C.XS[I]);
      EXPECT_EQ(B->ElementData.Typ, "button");
    }
    // No button exists past the last expected one, so a smaller request after a larger one leaves
    // no leftovers.
    EXPECT_EQ(Popup.GetElement("button" + std::to_string(C.XS.size())), nullptr);
  }
}

TEST_F(ScreenPopupTest, QuitQuestionYesQuitsOnceAfterTheHideAnimation) {
  Popup.ShowQuitPopup();
  Run(0.3f);
  ASSERT_TRUE(Popup.Visible());
  EXPECT_EQ(Popup.PopupModeName(), "pmQuit");
  EXPECT_EQ(Popup.ButtonTexts(), (std::vector<std::string>{"SING_POPUP_YES", "SING_POPUP_NO"}));
  EXPECT_EQ(Popup.SelectedButton(), 0);
  EXPECT_EQ(Popup.GetElement("staticicon")->ElementData.Tex, "IconQuestion");

  // Yes is selected first. The first Return starts hiding, and the second is ignored because the
  // popup is already hiding.
  Key(Keys::Return);
  Key(Keys::Return);  // while hiding the popup takes no more choices
  EXPECT_EQ(Quits, 0);
  // Two ticks, 0.1 s, is short of the 0.2 s hide, so nothing has quit yet; after six more ticks
  // the quit has run exactly once.
  Run(0.1f);
  EXPECT_EQ(Quits, 0);
  Run(0.3f);
  EXPECT_EQ(Quits, 1);
  EXPECT_FALSE(Popup.Visible());
  Run(0.5f);
  EXPECT_EQ(Quits, 1);
}

TEST_F(ScreenPopupTest, QuitQuestionNoAndEscapeOnlyClose) {
  for (int Way = 0; Way < 2; ++Way) {
    Popup.ShowQuitPopup();
    Run(0.3f);
    if (Way == 0) {
      Key(Keys::Down);
      EXPECT_EQ(Popup.SelectedButton(), 1);
      // Selection stops at the ends without wrapping, both for Down on the last button and for Up
      // on the first.
      Key(Keys::Down);  // next on the last button does nothing
      EXPECT_EQ(Popup.SelectedButton(), 1);
      Key(Keys::Return);
    } else {
      Key(Keys::Up);  // previous on the first does nothing
      EXPECT_EQ(Popup.SelectedButton(), 0);
      Key(Keys::Escape);
    }
    Run(0.5f);
    EXPECT_FALSE(Popup.Visible()) << Way;
  }
  EXPECT_EQ(Quits, 0);
}

TEST_F(ScreenPopupTest, PauseMenuHasThreeButtonsAndItsThirdEndsTheSong) {
  Popup.ShowSingMenu();
  Run(0.3f);
  EXPECT_EQ(Popup.ButtonCount(), 3);
  // Right moves the selection like Down: two presses reach the third button, which ends the song
  // after the hide and does not resume.
  Key(Keys::Right);
  Key(Keys::Right);
  Key(Keys::Return);
  EXPECT_EQ(SingQuits, 0);
  Run(0.5f);
  EXPECT_EQ(SingQuits, 1);
  EXPECT_EQ(Unpauses, 0);
}

TEST_F(ScreenPopupTest, EscapeOverTheSingScreenResumes) {
  Actions.SingCurrent = true;
  Popup.ShowSingMenu();
  Run(0.3f);
  Key(Keys::Escape);
  Run(0.5f);
  EXPECT_EQ(Unpauses, 1);
}

TEST_F(ScreenPopupTest, AltF4IsRefusedWhileOtherKeysAreTaken) {
  Popup.ShowQuitPopup();
  Run(0.3f);
  // F1 + 3 with modifier 0x0100, which ScreenSongTest names Alt, returns false so the key passes
  // on. The same key without it, and any other key, is taken.
  EXPECT_FALSE(Popup.ParseKeyboard(Keys::F1 + 3, 0, true, 0x0100));
  EXPECT_TRUE(Popup.ParseKeyboard(Keys::F1 + 3, 0, true, 0));
  EXPECT_TRUE(Popup.ParseKeyboard('x', 0, true, 0));
}

TEST_F(ScreenPopupTest, DumpListsButtonsAndTheSelectedOne) {
  nlohmann::json State;
  Popup.DumpState(State);
  // With no popup shown, the dump holds an empty button list and a null selection.
  EXPECT_EQ(State["popup_buttons"], nlohmann::json::array());
  EXPECT_TRUE(State["popup_selected"].is_null());
  Popup.ShowRestartPopup();
  Run(0.3f);
  Key(Keys::Down);
  Popup.DumpState(State);
  EXPECT_EQ(State["popup_buttons"], nlohmann::json({"SING_POPUP_YES", "SING_POPUP_NO"}));
  EXPECT_EQ(State["popup_selected"], 1);
}

TEST_F(ScreenPopupTest, QualityReducedNamesTheLevelInLowerCase) {
  Popup.ShowQualityReduced(1);
  Run(0.3f);
  // Level 1 is written into the message as its lower-case option name after the message key.
  EXPECT_EQ(Popup.GetElement("textmsg")->ElementData.Text, "SING_POPUP_QUALITY_REDUCED sing_options_basic_low");
  EXPECT_EQ(Popup.ButtonCount(), 1);
  EXPECT_EQ(Popup.GetElement("staticicon")->ElementData.Tex, "IconError");
}

TEST_F(ScreenPopupTest, RestartNoRevertsTheOptionsAndASaveFailureIsANotice) {
  const int& Reverts = Actions.Reverts;
  const int& Restarts = Actions.Restarts;
  Popup.ShowRestartPopup();
  Run(0.3f);
  // Right then Return picks No, which reverts the options and does not restart.
  Key(Keys::Right);
  Key(Keys::Return);
  Run(0.3f);
  EXPECT_EQ(Reverts, 1);
  EXPECT_EQ(Restarts, 0);

  Popup.ShowSaveFailed();
  Run(0.3f);
  EXPECT_EQ(Popup.PopupModeName(), "pmSaveFailed");
  EXPECT_EQ(Popup.ButtonTexts(), std::vector<std::string>{"SING_POPUP_OK"});
  EXPECT_EQ(Popup.GetElement("textmsg")->ElementData.Text, "SING_OPTIONS_SAVE_FAILED");
  EXPECT_EQ(Popup.GetElement("staticicon")->ElementData.Tex, "IconError");
  Key(Keys::Return);
  Run(0.3f);
  EXPECT_FALSE(Popup.Visible());
  // Closing the save notice with OK adds no action, so the single revert stays the only one.
  EXPECT_EQ(Reverts + Restarts + Quits, 1);
}

TEST_F(ScreenPopupTest, ExitPartyYesLeavesThePartyAtOnceAndNoStays) {
  Popup.ShowExitPartyMode();
  Run(0.3f);
  EXPECT_EQ(Popup.ButtonTexts(), (std::vector<std::string>{"SING_POPUP_YES", "SING_POPUP_NO"}));
  // Right then Return picks No, and nothing happens even after the hide.
  Key(Keys::Right);
  Key(Keys::Return);
  Run(0.5f);
  EXPECT_EQ(Actions.PartyExits, 0);

  Popup.ShowExitPartyMode();
  Run(0.3f);
  // Left on the first button keeps Yes selected. Unlike the other choices, leaving the party is
  // counted before any time is stepped, and the hide that follows does not count it again.
  Key(Keys::Left);
  Key(Keys::Return);
  EXPECT_EQ(Actions.PartyExits, 1);
  Run(0.5f);
  EXPECT_EQ(Actions.PartyExits, 1);
  EXPECT_FALSE(Popup.Visible());
}

}  // namespace
