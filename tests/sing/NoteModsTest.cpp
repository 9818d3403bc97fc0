// Note modifiers: mode rules, names, stepping and every modifier's effect on a note and a lane.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sing/NoteMods.h"

namespace {

// Every case starts from this note, 2 beats long, at X 100 and Y 10, sized 40 × 12 and fully
// opaque. Each expected value is measured against these.
TNote PlacedNote(int ABeatStart) {
  TNote N;
  N.BeatStart = ABeatStart;
  N.BeatLength = 2;
  N.X = 100, N.Y = 10, N.Width = 40, N.Height = 12, N.Alpha = 1;
  return N;
}

TEST(NoteMods, SetModeKeepsNumbersInRangeOnly) {
  TNoteMods M;
  EXPECT_EQ(M.Mode(), 0);
  // Modes 0 to 4000 are accepted, including values such as 3 that have no name. Outside that range
  // the mode reads back as 0 here.
  for (auto [In, Out] : {std::pair{5000, 0}, {-1, 0}, {4000, 4000}, {3, 3}, {0, 0}}) {
    M.SetMode(In);
    EXPECT_EQ(M.Mode(), Out) << In;
  }
}

TEST(NoteMods, ModeNextWalksTheCycleAndLeavesOthers) {
  TNoteMods M;
  // Named modes step to the next one in this order, and 4000 wraps round to 0.
  const int Cycle[] = {0, 1, 2, 4, 6, 7, 8, 32, 64, 256, 512, 1024, 1500, 2000, 2500, 3000, 3500, 4000, 0};
  for (std::size_t I = 0; I + 1 < std::size(Cycle); ++I) {
    M.SetMode(Cycle[I]);
    M.ModeNext();
    EXPECT_EQ(M.Mode(), Cycle[I + 1]) << Cycle[I];
  }
  // Values that are not in the cycle, even named ones such as 16 and 128, stay where they are.
  for (int Stay : {16, 128, 5, 3999}) {
    M.SetMode(Stay);
    M.ModeNext();
    EXPECT_EQ(M.Mode(), Stay);
  }
}

TEST(NoteMods, Names) {
  TNoteMods M;
  // Mode 5 is accepted by SetMode but has no name, so it reads as "unknown".
  for (auto [Mode, Name] : {std::pair{0, "none"},
                            {8, "Flip Horizontal"},
                            {16, "Flip Vertical"},
                            {1500, "Pre Zoom In"},
                            {4000, "Jump"},
                            {5, "unknown"}}) {
    M.SetMode(Mode);
    EXPECT_EQ(M.GetModeName(), Name) << Mode;
  }
}

struct TNoteCase {
  int Mode;
  int BeatStart;
  float Beat;
  float X, Y, Width, Height, Alpha;
};

class NoteModsNote : public ::testing::TestWithParam<TNoteCase> {};

// In the zoom cases the note stays centred. Width 20 moves X to 110 and width 120 moves it to 60,
// so X shifts by half the change in width.
TEST_P(NoteModsNote, ChangesTheNote) {
  const TNoteCase& C = GetParam();
  TNoteMods M;
  M.SetMode(C.Mode);
  TNote N = PlacedNote(C.BeatStart);
  // The note is modified for the current beat C.Beat at resolution 4. The fades and zooms depend
  // on how many beats the note starts ahead of or behind that beat, relative to the resolution.
  M.ModifyNote(N, C.Beat, 4);
  EXPECT_NEAR(N.X, C.X, 1e-3);
  EXPECT_NEAR(N.Y, C.Y, 1e-3);
  EXPECT_NEAR(N.Width, C.Width, 1e-3);
  EXPECT_NEAR(N.Height, C.Height, 1e-3);
  EXPECT_NEAR(N.Alpha, C.Alpha, 1e-3);
}

// Resolution 4 throughout; the note starts at BeatStart, s = BeatStart - beat.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteModsNote,
    ::testing::Values(TNoteCase{0, 10, 0, 100, 10, 40, 12, 1},      // none
                      TNoteCase{4, 12, 10, 100, 10, 40, 12, 0.5f},  // Sudden, 2 beats ahead
                      TNoteCase{4, 14, 10, 100, 10, 40, 12, 0},     // Sudden, 4 ahead
                      TNoteCase{4, 10, 12, 100, 10, 40, 12, 1},     // Sudden, started
                      TNoteCase{6, 12, 10, 100, 10, 40, 12, 0.5f},  // Hidden
                      TNoteCase{6, 10, 12, 100, 10, 40, 12, 0},     // Hidden, started
                      TNoteCase{7, 10, 0, 100, 10, 40, 12, 0},      // Invisible
                      TNoteCase{32, 11, 10, 130, 10, 40, 12, 1},    // sinR(1) = 1
                      TNoteCase{64, 11, 10, 100, 30, 40, 12, 1},    // Drunk Vertical Notes
                      TNoteCase{256, 11, 10, 100, 10, 40, 12, 0.5f + std::sin(std::numbers::pi_v<float> / 4) / 2},
                      TNoteCase{512, 12, 10, 100, -10, 40, 12, 1},    // Drop: near(2) = 0.5
                      TNoteCase{1024, 11, 10, 130, 10, 40, 12, 1},    // cosR(1) = 0
                      TNoteCase{1500, 12, 10, 110, 10, 20, 6, 0.5f},  // Pre Zoom In, c = 0.5
                      TNoteCase{2000, 14, 10, 60, 10, 120, 36, 0},    // Pre Zoom Out, c = 0
                      TNoteCase{2000, 10, 10, 100, 10, 40, 12, 1},    // Pre Zoom Out, c = 1
                      TNoteCase{2500, 10, 8, 100, 10, 40, 12, 1},     // Post Zoom In before the start
                      TNoteCase{2500, 10, 12, 110, 10, 20, 6, 0.5f},  // Post Zoom In 2 beats after
                      TNoteCase{3000, 10, 12, 80, 10, 80, 24, 0.5f},  // Post Zoom Out 2 beats after
                      TNoteCase{3500, 0, 10, 70, -10, 40, 12, 1},     // Note Jump: k = 1
                      TNoteCase{3500, 0, 4, 100, 30, 40, 12, 1}));    // k = round(0.4) = 0

TEST(NoteMods, NoteJumpFollowsTheRoundedTenth) {
  TNoteMods M;
  M.SetMode(3500);
  TNote N = PlacedNote(0);
  M.ModifyNote(N, 15, 4);  // a/10 = 1.5 rounds to 2 (halves to even)
  // With k = 2 the offsets are 30·sin(2π·3k/4) across and 20·cos(2π·10k/4) down. The table's cases
  // for k = 1 and k = 0 fit the same forms.
  EXPECT_NEAR(N.X, 100 + 30 * std::sin(2 * std::numbers::pi * 6 / 4), 1e-3);
  EXPECT_NEAR(N.Y, 10 + 20 * std::cos(2 * std::numbers::pi * 20 / 4), 1e-3);
}

TEST(NoteMods, LaneModifiers) {
  struct TCase {
    int Mode;
    float Beat;
    float X, Y;
    int Direction;
  };
  // The lane's wave is 50·sin(2π(beat/8 − 0.25)). At beat 4 the phase is 0.25, so the wave is +50
  // and X becomes 70.
  const float Wave0 = static_cast<float>(50 * std::sin(2 * std::numbers::pi * (0.0 / 8 - 0.25)));  // -50
  // An unmodified frame has X 20 and direction 1. Mode 1 adds the wave to X, mode 2 subtracts it
  // from Y, and mode 8 only flips the direction. Mode 4000 moves the lane by the note jump's terms
  // with k = 1, while modes 16 and 4 leave the lane as it is.
  for (const TCase& C : {TCase{0, 0, 20, 450, 1}, TCase{1, 0, 20 + Wave0, 450, 1}, TCase{1, 4, 70, 450, 1},
                         TCase{2, 0, 20, 450 - Wave0, 1}, TCase{8, 3, 20, 450, -1},
                         TCase{4000, 10, static_cast<float>(20 + 30 * std::sin(2 * std::numbers::pi * 3 / 4)),
                               static_cast<float>(450 + 20 * std::cos(2 * std::numbers::pi * 10 / 4)), 1},
                         TCase{16, 3, 20, 450, 1}, TCase{4, 3, 20, 450, 1}}) {
    TNoteMods M;
    M.SetMode(C.Mode);
    TNotesFrame F;
    F.Y = 450;
    // The lane gets the same beat and resolution inputs that ModifyNote gets for notes.
    M.ModifyNoteFrame(F, C.Beat, 4);
    EXPECT_NEAR(F.X, C.X, 1e-3) << C.Mode;
    EXPECT_NEAR(F.Y, C.Y, 1e-3) << C.Mode;
    EXPECT_EQ(F.Direction, C.Direction) << C.Mode;
  }
}

TEST(NoteMods, ZeroResolutionStaysFinite) {
  TNoteMods M;
  M.SetMode(1024);
  TNote N = PlacedNote(3);
  // Mode 1024's offset depends on the resolution. With resolution 0 the position must still come
  // out finite.
  M.ModifyNote(N, 1, 0);
  EXPECT_TRUE(std::isfinite(N.X) && std::isfinite(N.Y));
}

}  // namespace
