// Offscreen drawing: a song note and a sung note land on the pixels their geometry gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "screens/sing/LaneBuild.h"
#include "screens/sing/SingDraw.h"
#include "screens/sing/SingNotes.h"
#include "graphics/device/GLStateGuard.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/textures/BasicTextures.h"
#include "ui/display/Display.h"
#include "graphics/effects/Effects.h"
#include "sing/SingBeat.h"
#include "tests/graphics/GLFixture.h"
#include "tests/sing/SingTestSong.h"

namespace {

using singtest::MakeSong;
using singtest::TTestNote;

// 0.9 alpha over black, within a step of rounding.
MATCHER_P(Near, AColor, "") {
  for (std::size_t I = 0; I < 3; ++I)
    if (std::abs(static_cast<int>(arg[I]) - static_cast<int>(AColor[I])) > 2) return false;
  return true;
}
const TPixel Red = Rgb(230, 0, 0), Green = Rgb(0, 230, 0), Black = Rgb(0, 0, 0);

class SingDrawPixel : public GLTest {
 protected:
  // A texture entry of one solid colour.
  TTextureEntry Solid(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    const std::array<std::uint8_t, 16> Pixels{R, G, B, 255, R, G, B, 255, R, G, B, 255, R, G, B, 255};
    GLuint Id = 0;
    glGenTextures(1, &Id);
    glBindTexture(GL_TEXTURE_2D, Id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    Made.push_back(Id);
    TTextureEntry E;
    E.GrTexNum = static_cast<std::int32_t>(Id);
    return E;
  }
  void TearDown() override {
    glDeleteTextures(static_cast<GLsizei>(Made.size()), Made.data());
    GLTest::TearDown();
  }
  std::vector<GLuint> Made;
};

TEST_F(SingDrawPixel, NoteAndSungNoteWhereTheGeometrySays) {
  auto Song = MakeSong({{{':', 10, 4, 5, "a"}, {':', 18, 8, 9, "b"}}});  // beats 10..25: 45 a beat
  TTextureEntry Grey = Solid(255, 0, 0), Player = Solid(0, 255, 0);
  TLaneTextures Tex;
  for (std::size_t I = 0; I < 7; ++I) {
    const TTextureEntry* T = I == 0 ? &Grey : &Player;
    Tex.Left[I] = Tex.Mid[I] = Tex.Right[I] = T;
  }
  TPlayers Players;
  TPlayerSentence Sung;
  TNote N;
  N.BeatStart = 18, N.BeatLength = 2, N.Tone = 5;  // sung four semitones below the note
  Sung.Nuta = {N};
  Players.Player[0]->Sentence[0] = Sung;

  TLaneState State;
  State.Song = Song.get();
  State.Players = &Players;
  State.ActBeatD = 40;  // long past: nothing grows
  State.MusicTime = 100;
  const TNotesFrame Frame = CreateNotesFrame(0, -1, 1, 1, dEasy, 1);
  const TLineScale Scale = LineScale(Frame, Song->Part->Sentences[0]);

  Gfx->ClearBackground(TRGB{0, 0, 0});
  SendQuads(BuildSentence(Frame, State, Tex, false).Quads);
  SendQuads(BuildSentenceSang(Frame, State, Tex, 0).Quads);

  // Song note 1: beats 18..25, tone 9 (lowest 5): x 400..760, centred 40 above the base line.
  TNote Placed = Song->Part->Sentences[0].Notes[1];
  PlaceNote(Placed, Frame, Scale, 22, 0);
  const TTempNote Q = NoteQuad(Placed, Frame, Scale, 1);
  EXPECT_FLOAT_EQ(Q.X1, 400);
  EXPECT_FLOAT_EQ(Q.Y1, 450 - 40 - 11);
  const float MidY = (Q.Y1 + Q.Y2) / 2;
  EXPECT_THAT(VirtualPixel(580, MidY), Near(Red));  // 0.9 alpha on black
  EXPECT_THAT(VirtualPixel(580, Q.Y1 - 3), Near(Black));
  EXPECT_THAT(VirtualPixel(Q.X1 - 3, MidY), Near(Black));
  // The sung note: beats 18..19, tone 5: x 400..490 on the base line.
  EXPECT_THAT(VirtualPixel(445, 450), Near(Green));
  EXPECT_THAT(VirtualPixel(495, 450), Near(Black));
  // Song note 0 (beats 10..13, tone 5) shares the base line to the left.
  EXPECT_THAT(VirtualPixel(100, 450), Near(Red));
  EXPECT_THAT(VirtualPixel(100, 450 + 14), Near(Black));
}

TEST_F(SingDrawPixel, GoldenNotesSparkleOnTheFirstScreenOnly) {
  auto Song = MakeSong({{{':', 10, 4, 5, "a"}, {'*', 18, 8, 9, "b"}}});
  CurrentSong = Song.get();
  TEffects Sparkles;
  Sparkles.Random = [] { return 0.5; };  // one sparkle every 1 / chance seconds
  TSingDraw Draw;
  Draw.SparkleTarget = &Sparkles;
  Draw.Input.TimeSkip = 0.1f;
  const TNotesFrame Frame = Draw.CreateNotesFrame(0, -1, 1, 1, dEasy);
  Draw.Input.CurrentScreen = 1;
  Draw.DrawSentence(Frame, false);
  EXPECT_EQ(Sparkles.Count(), 0);
  Draw.Input.CurrentScreen = 0;
  Draw.DrawSentence(Frame, false);
  // The golden note is 360 wide: 144 a second, 14 in a tenth of a second, all over note 1.
  EXPECT_EQ(Sparkles.CountEffects(etNote, 1), 14);
  EXPECT_EQ(Sparkles.Count(), 14);
  CurrentSong = nullptr;
}

TEST_F(SingDrawPixel, TheLanesElementDrawsTheNotesAtTheDisplaysShift) {
  auto Song = MakeSong({{{':', 10, 4, 5, "a"}, {':', 18, 8, 9, "b"}}});  // beats 10..25: 45 a beat
  CurrentSong = Song.get();
  for (std::size_t I = 0; I < 7; ++I) {
    NoteTexLeft[I] = std::make_unique<TTextureEntry>(Solid(255, 0, 0));
    NoteTexMid[I] = std::make_unique<TTextureEntry>(Solid(255, 0, 0));
    NoteTexRight[I] = std::make_unique<TTextureEntry>(Solid(255, 0, 0));
    // A black glow keeps the note's pixels its own.
    NoteBGTexLeft[I] = std::make_unique<TTextureEntry>(Solid(0, 0, 0));
    NoteBGTexMid[I] = std::make_unique<TTextureEntry>(Solid(0, 0, 0));
    NoteBGTexRight[I] = std::make_unique<TTextureEntry>(Solid(0, 0, 0));
  }
  SingDraw = std::make_unique<TSingDraw>();
  Display = std::make_unique<TDisplay>();
  TMenuSingNotes Notes(TThemeCollections{});  // no collections: the lane is drawn without one
  Notes.Initialize(1, 1, dEasy);
  // Song note 1 spans x 400..760 without a shift; two steps of the display's shift move it 20.
  for (auto [Shift, Left] : {std::pair{0, 400.0f}, {2, 420.0f}}) {
    Display->ScreenX = Shift;
    Gfx->ClearBackground(TRGB{0, 0, 0});
    Notes.View(0, 0);
    EXPECT_THAT(VirtualPixel(Left + 4, 450 - 40), Near(Red)) << Shift;
    EXPECT_THAT(VirtualPixel(Left - 4, 450 - 40), Near(Black)) << Shift;
  }
  Display.reset();
  SingDraw.reset();
  FreeNoteLaneTextures();
  CurrentSong = nullptr;
}

// Each drawing step that turns blending or texturing off for itself leaves them as it found them: a
// leak here draws the next element's letters (lyrics, the time) as opaque boxes.
TEST_F(SingDrawPixel, FlatDrawingStepsLeaveBlendingAndTexturingAsTheyFoundThem) {
  TSingDraw Draw;
  const std::pair<const char*, std::function<void()>> Steps[] = {
      {"black background", [&] { Draw.DrawBlackBackground(); }},
      {"rectangle", [] { DrawRect(10, 10, 20, 20, 1, 0, 0); }},
      {"translucent rectangle", [] { DrawRectAlpha(10, 10, 20, 20, 1, 0, 0, 0.5f); }}};
  for (const auto& [Name, Step] : Steps)
    for (const bool Before : {true, false}) {
      Before ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      Before ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
      Step();
      EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, Before) << Name;
      EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, Before) << Name;
    }
  // The guard itself: what it turned on or off is put back, the last first.
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  {
    const TGLCapabilities Off({GL_BLEND}, false);
    const TGLCapabilities On({GL_DEPTH_TEST, GL_BLEND}, true);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  }
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
