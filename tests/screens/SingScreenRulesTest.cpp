/*
 * Each test feeds a table of plain inputs to one free sing-screen rule and compares the results:
 * the remaining-time text and time-bar fraction, the info panel's fade levels, the key-to-action
 * table, the sparkles of a perfect line, and the popup button text fit. The tables deliberately
 * include zero, negative, past-the-end and NaN inputs, so each rule must return a defined value
 * for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/platform/KeyCodes.h"
#include "screens/sing/SingFades.h"
#include "screens/sing/SingKeys.h"
#include "screens/sing/SingSparkles.h"
#include "screens/sing/SingTimeText.h"

namespace {

// The text is a minus sign with minutes and seconds of Total minus Now, rounded to the nearest
// second: 200 - 13 = 187 s gives 3:07, and 59.6 s gives 60 s, shown as 01:00. Past the end and NaN
// give zero, and minutes are not capped at two digits, so 7200 s gives 120:00.
TEST(SingTimeText, RemainingTimeInMinutesAndSeconds) {
  struct TCase {
    double Total, Now;
    const char* Text;
  };
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const TCase Cases[] = {
      {200, 13, "-03:07"}, {137, 0, "-02:17"}, {60, 0.4, "-01:00"},  // 59.6 s rounds to a minute
      {10, 9.7, "-00:00"}, {10, 12, "-00:00"},                       // past the end: nothing left, not a negative time
      {0, 0, "-00:00"},    {NaN, 1, "-00:00"}, {7200, 0, "-120:00"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(RemainingTimeText(C.Total, C.Now), C.Text) << C.Total << " " << C.Now;
}

// The fraction is Now over Total, clamped to 0..1, so 30 / 120 = 0.25 and 130 / 120 = 1. A zero or
// negative total and a NaN time give 0 rather than a division result.
TEST(SingTimeText, BarFractionStaysInRangeAndNeverDividesByZero) {
  EXPECT_FLOAT_EQ(TimeBarFraction(30, 120), 0.25f);
  EXPECT_FLOAT_EQ(TimeBarFraction(130, 120), 1);
  EXPECT_FLOAT_EQ(TimeBarFraction(-2, 120), 0);
  EXPECT_FLOAT_EQ(TimeBarFraction(5, 0), 0);
  EXPECT_FLOAT_EQ(TimeBarFraction(5, -3), 0);
  EXPECT_FLOAT_EQ(TimeBarFraction(std::numeric_limits<double>::quiet_NaN(), 10), 0);
}

// The static parts rise from 0 at 1.2 s to 1 at 1.5 s (0.5 at 1.35). The texts rise from 1.5 s to
// 1.8 s. Both are 0.75 at 5.25 s and 0 by 6 s. A negative time counts as not yet shown.
TEST(SingFades, InfoPanelFadesInAndOut) {
  struct TCase {
    double Since;
    float Static, Texts;
  };
  const TCase Cases[] = {{0, 0, 0},   {1.2, 0, 0}, {1.35, 0.5f, 0},      {1.5, 1, 0}, {1.65, 1, 0.5f},
                         {1.8, 1, 1}, {4.9, 1, 1}, {5.25, 0.75f, 0.75f}, {6, 0, 0},   {-3, 0, 0}};
  for (const TCase& C : Cases) {
    const TInfoFade F = InfoFade(C.Since);
    EXPECT_NEAR(F.Static, C.Static, 1e-5) << C.Since;
    EXPECT_NEAR(F.Texts, C.Texts, 1e-5) << C.Since;
  }
}

// The modifier masks are local bit values; either Ctrl bit and either Alt bit must act alike. Ctrl
// with a digit or with F5, F7 or F12 yields skNoteMod with the tabled value. Ctrl+F4 and a bare
// digit yield nothing. The arrows step songs only when Jukebox is true.
TEST(SingKeys, KeyTable) {
  constexpr std::uint16_t LCtrl = 0x0040, RCtrl = 0x0080, LAlt = 0x0100, RAlt = 0x0200;
  struct TCase {
    int Key;
    std::uint16_t Mods;
    bool Jukebox;
    TSingKeyAction Action;
    int Value;
  };
  const TCase Cases[] = {
      {Keys::Escape, 0, false, skLeave, 0},
      {Keys::Backspace, 0, false, skLeave, 0},
      {Keys::Space, 0, false, skPause, 0},
      {'p', 0, false, skPause, 0},
      {'0', LCtrl, false, skNoteMod, 0},
      {'3', RCtrl, false, skNoteMod, 1024},
      {'9', LCtrl, false, skNoteMod, 4000},
      {'5', 0, false, skNone, 0},  // without Ctrl a digit does nothing
      {Keys::F1 + 4, LCtrl, false, skNoteMod, 1},
      {Keys::F1 + 6, LCtrl, false, skNoteMod, 32},
      {Keys::F1 + 11, LCtrl, false, skNoteMod, 7},
      {Keys::F1 + 3, LCtrl, false, skNone, 0},  // Ctrl+F4 is no modifier key
      {'m', LCtrl, false, skNoteModNext, 0},
      {'d', LCtrl, false, skDebug, 0},
      {'o', RCtrl, false, skOscilloscope, 0},
      {Keys::Right, 0, true, skNextSong, 0},
      {Keys::Left, 0, true, skPrevSong, 0},
      {Keys::Right, 0, false, skNone, 0},  // only the jukebox steps songs
      {Keys::F1 + 3, LAlt, false, skClose, 0},
      {Keys::F1 + 3, RAlt, false, skClose, 0},  // either Alt, as on every screen
      {Keys::F1 + 3, 0, false, skNone, 0},
      {'x', 0, false, skNone, 0},
  };
  for (const TCase& C : Cases) {
    const TSingKey K = SingKey(C.Key, C.Mods, C.Jukebox);
    EXPECT_EQ(K.Action, C.Action) << C.Key << " " << C.Mods;
    EXPECT_EQ(K.Value, C.Value) << C.Key << " " << C.Mods;
  }
}

// Random cycles through 0.1, 0.2 ... 0.9, 0.0, so the sparkles are repeatable. Each one must lie
// inside the box and drift away from its centre (400, 266.25). Its X offset is half its distance
// from the centre, and its Y offset is 1.2 times that distance, so a sparkle at X 600 ends at 700.
TEST(SingSparkles, PerfectLineSparklesFillTheLaneBoxAndDriftOutwards) {
  // Lane at top 300, left 20, width 760, spacing 15: box 10..790 x 225..307.5, height 82.5.
  int Calls = 0;
  const auto Random = [&] { return (++Calls % 10) / 10.0; };
  const auto Sparkles = PerfectLineSparkles(300, 20, 760, 15, Random);
  EXPECT_EQ(Sparkles.size(), 165u);  // round(2 x 82.5), half to even
  const float CX = 400, CY = (225 + 307.5f) / 2;
  for (const TLineSparkle& S : Sparkles) {
    EXPECT_GE(S.X, 10);
    EXPECT_LE(S.X, 790);
    EXPECT_GE(S.Y, 225);
    EXPECT_LE(S.Y, 307.5f);
    EXPECT_FLOAT_EQ(S.X2 - S.X, (S.X - CX) / 2);
    EXPECT_NEAR(S.Y2 - S.Y, 1.2f * (S.Y - CY), 1e-3);
  }
  // A lane that is no number gives none.
  EXPECT_TRUE(PerfectLineSparkles(std::nanf(""), 20, 760, std::nanf(""), Random).empty());
}

}  // namespace

#include "screens/popup/PopupRules.h"

namespace {
// When the text's width exceeds the room, its size is scaled by room over width: 11 × 100 / 150 ≈
// 7.33. A text that already fits, zero room or a NaN width leaves the size at 11.
TEST(PopupRules, ALongButtonTextShrinksToItsButton) {
  EXPECT_FLOAT_EQ(FitTextSize(11, 150, 100), 11 * 100.0f / 150);
  EXPECT_FLOAT_EQ(FitTextSize(11, 80, 100), 11);  // fits already
  EXPECT_FLOAT_EQ(FitTextSize(11, 150, 0), 11);   // no room to fit into: unchanged
  EXPECT_FLOAT_EQ(FitTextSize(11, std::nanf(""), 100), 11);
}
}  // namespace
