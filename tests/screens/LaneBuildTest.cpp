// What one lane sends: glow, notes and sung notes of the current line as three batches each,
// freestyle notes without glow or bar, the player's textures, sparkles over golden notes, the
// growing sung note and the perfect star.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/sing/LaneBuild.h"
#include "tests/sing/SingTestSong.h"

namespace {

using singtest::MakeSong;
using singtest::TTestNote;

class LaneBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One line from beat 10 to 25: 45 units a beat in a 760-wide lane.
    Song = MakeSong({{{':', 10, 2, 5, "a"}, {'*', 12, 2, 7, "b"}, {'F', 16, 2, 5, "c"}, {':', 20, 6, 3, "d"}}}, 240);
    for (std::size_t I = 0; I < 7; ++I) {
      Tex.Left[I] = &Pieces[I][0];
      Tex.Mid[I] = &Pieces[I][1];
      Tex.Right[I] = &Pieces[I][2];
      Tex.GlowLeft[I] = &Glow[I][0];
      Tex.GlowMid[I] = &Glow[I][1];
      Tex.GlowRight[I] = &Glow[I][2];
    }
    Tex.Star = &Star;
    Frame = CreateNotesFrame(0, -1, 1, 1, dEasy, 1);
    State.Song = Song.get();
    State.Players = &Players;
    State.MusicTime = 10;
  }

  std::unique_ptr<TSong> Song;
  std::array<std::array<TTextureEntry, 3>, 7> Pieces, Glow;
  TTextureEntry Star;
  TLaneTextures Tex;
  TNotesFrame Frame;
  TPlayers Players;
  TLaneState State;
};

TEST_F(LaneBuildTest, NotesInThreeBatchesWithoutFreestyle) {
  const TLaneDrawing D = BuildSentence(Frame, State, Tex, false);
  // Three drawn notes, each with a middle: left caps, middles, right caps.
  ASSERT_EQ(D.Quads.size(), 9u);
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(D.Quads[static_cast<std::size_t>(I)].Tex, &Pieces[0][0]);
    EXPECT_EQ(D.Quads[static_cast<std::size_t>(3 + I)].Tex, &Pieces[0][1]);
    EXPECT_EQ(D.Quads[static_cast<std::size_t>(6 + I)].Tex, &Pieces[0][2]);
  }
  // The golden note (beat 12) starts 90 right of the margin and is 90 wide.
  EXPECT_FLOAT_EQ(D.Quads[1].X1, 130);
  EXPECT_FLOAT_EQ(D.Quads[7].X2, 220);
  EXPECT_FLOAT_EQ(D.Quads[1].Alpha[0], 0.9f);
  ASSERT_EQ(D.Sparkles.size(), 1u);
  EXPECT_EQ(D.Sparkles[0].NoteNum, 1);
  EXPECT_FALSE(D.Sparkles[0].Golden);
  EXPECT_FLOAT_EQ(D.Sparkles[0].Chance, 90 * 0.4f);
  EXPECT_FLOAT_EQ(D.Sparkles[0].Alpha, 0.7f);
  // The editor shows the freestyle note too.
  EXPECT_EQ(BuildSentence(Frame, State, Tex, true).Quads.size(), 12u);
}

TEST_F(LaneBuildTest, ColouredNotesUseTheirPlayersTextures) {
  Song->Part->Sentences[0].Notes[0].Color = 3;
  const TLaneDrawing D = BuildSentence(Frame, State, Tex, false);
  EXPECT_EQ(D.Quads[0].Tex, &Pieces[3][0]);
  EXPECT_EQ(D.Quads[1].Tex, &Pieces[0][0]);
}

TEST_F(LaneBuildTest, GlowPulsesAndSkipsFreestyle) {
  State.MusicTime = static_cast<float>(std::acos(-1.0) / 6);  // sin(3t) = 1: full pulse
  State.LineAlpha = 0.5f;
  Frame.PlayerNum = 1;
  const TLaneDrawing D = BuildSentenceBG(Frame, State, Tex, 1);
  ASSERT_EQ(D.Quads.size(), 9u);
  EXPECT_EQ(D.Quads[0].Tex, &Glow[2][0]);
  EXPECT_NEAR(D.Quads[0].Alpha[0], 0.5f, 1e-5);
  // 44 high, a quarter of that beyond the note's ends.
  EXPECT_FLOAT_EQ(D.Quads[0].X1, 40 - 11);
  EXPECT_FLOAT_EQ(D.Quads[0].Y2 - D.Quads[0].Y1, 44);
  State.Song = nullptr;
  EXPECT_TRUE(BuildSentenceBG(Frame, State, Tex, 1).Quads.empty());
}

TEST_F(LaneBuildTest, SungNoteGrowsAndPerfectNotesGetAStar) {
  TPlayerSentence Sung;
  TNote Done;  // sung and finished, perfect
  Done.BeatStart = 10, Done.BeatLength = 2, Done.Tone = 5, Done.Perfect = true;
  TNote Growing;  // ends on the current detection beat
  Growing.BeatStart = 20, Growing.BeatLength = 3, Growing.Tone = 3, Growing.Perfect = true;
  Sung.Nuta = {Done, Growing};
  Players.Player[0]->Sentence[0] = Sung;
  State.ActBeatD = 22;
  State.MidBeatD = 22.25f;
  State.PausedTime = 0;
  // 240 stored BPM: beat 12 ends at 3 s; 0.1 s later the star shows at alpha 0.83.
  State.MusicTime = 3.1f;
  const TLaneDrawing D = BuildSentenceSang(Frame, State, Tex, 0);
  ASSERT_EQ(D.Quads.size(), 7u);  // two notes in three pieces, one star
  // The growing note: 135 wide naturally, pulled back by 0.75 of a beat.
  EXPECT_FLOAT_EQ(D.Quads[5].X2, 40 + 450 + 135 - 0.75f * 45);
  const TLaneQuad& S = D.Quads[6];
  EXPECT_EQ(S.Tex, &Star);
  EXPECT_NEAR(S.Alpha[0], 0.83f, 1e-4);
  EXPECT_FLOAT_EQ(S.U0, 12.0f / 16);  // round(0.83 * 15)
  EXPECT_FLOAT_EQ((S.X1 + S.X2) / 2, 130 - 11.5f);
  // At the paused position nothing grows.
  State.PausedTime = 5;
  EXPECT_FLOAT_EQ(BuildSentenceSang(Frame, State, Tex, 0).Quads[5].X2, 40 + 450 + 135);
  // No entry for the line: nothing.
  EXPECT_TRUE(BuildSentenceSang(Frame, State, Tex, 3).Quads.empty());
}

TEST_F(LaneBuildTest, BackgroundBandFadesAtItsEdges) {
  TTextureEntry Picture;
  Picture.TexWPix = 400, Picture.TexHPix = 300, Picture.TexWFullPix = 512, Picture.TexHFullPix = 512;
  const auto Half = BackgroundImageQuads(Picture, 0, 800, 600, 4.0f / 3);
  ASSERT_EQ(Half.size(), 3u);
  EXPECT_FLOAT_EQ(Half[0].Y1, 110);
  EXPECT_FLOAT_EQ(Half[0].Alpha[0], 0);
  EXPECT_FLOAT_EQ(Half[0].Alpha[1], 1);
  EXPECT_FLOAT_EQ(Half[1].Y1, 130);
  EXPECT_FLOAT_EQ(Half[1].Y2, 470);
  EXPECT_NEAR(Half[1].V0, 0.217f * 300 / 512, 1e-6);
  EXPECT_FLOAT_EQ(Half[2].Alpha[1], 0);
  // A 4:3 picture on a 16:9 screen: the middle band of its height.
  const auto Full = BackgroundImageQuads(Picture, 1, 800, 600, 16.0f / 9);
  ASSERT_EQ(Full.size(), 1u);
  EXPECT_NEAR(Full[0].V1 - Full[0].V0, 0.75f * 300 / 512, 1e-5);
  EXPECT_FLOAT_EQ(Full[0].U1, 400.0f / 512);
}

}  // namespace
