// Backing music and pictures of the demo songs: chords chosen from the melody,
// the lead on the notes, bars that start on the grid, and the picture files.
#include <gtest/gtest.h>

#include <cmath>

#include "SongSynthTestUtil.h"
#include "assetgen/songsynth/Art.h"
#include "assetgen/songsynth/Music.h"
#include "assetgen/songsynth/Voice.h"

using namespace cantovo::songsynth;
using namespace songsynth_test;

namespace {

// One bar of 4/4 (16 beats) per group of tones, in C; the first bar starts at beat 0.
TMelody Bars(std::initializer_list<std::initializer_list<int>> ABars) {
  TMelody M;
  M.BPM = 480;
  M.GapMs = 2000;  // one bar of introduction
  int Beat = 0, Line = 0;
  for (const auto& Bar : ABars) {
    const int Length = 16 / static_cast<int>(Bar.size());
    for (int Tone : Bar) {
      M.Notes.push_back({Beat, Length, Tone, ':', "la", Line});
      Beat += Length;
    }
    ++Line;
  }
  return M;
}

TEST(DemoSongMusic, ChordsFollowTheMelody) {
  const struct {
    const char* Name;
    std::initializer_list<int> Bar;
    int Root;
    bool Minor;
  } Cases[] = {{"tonic", {0, 4, 7, 4}, 0, false},     {"dominant", {7, 11, 2, 11}, 7, false},
               {"subdominant", {5, 9, 12, 9}, 5, false}, {"relative minor", {9, 12, 16, 12}, 9, true},
               {"tonic a tone lower", {-12, -8, -5, -8}, 0, false}};
  const TArrangement Arr;  // 4/4 in C
  for (const auto& C : Cases) {
    // The bar under test, then a closing tonic bar (the last span is always the tonic).
    const TMelody M = Bars({C.Bar, {0}});
    const auto Chords = Harmonize(M, Arr, -16, 16, 4);
    ASSERT_EQ(Chords.size(), 4u);
    EXPECT_EQ(Chords[1].Root, C.Root) << C.Name;
    EXPECT_EQ(Chords[1].Minor, C.Minor) << C.Name;
    EXPECT_EQ(Chords[2].Root, 0) << C.Name;
  }
}

TEST(DemoSongMusic, IntroductionTurnsToTheDominantBeforeTheVoiceAndTheEndIsTheTonic) {
  TMelody M = Bars({{7, 11, 2, 11}, {7, 11, 2, 11}});
  M.GapMs = 4000;  // two bars before beat 0
  const TArrangement Arr;
  const auto Chords = Harmonize(M, Arr, -32, 8, 10);  // half-bar spans
  ASSERT_EQ(Chords.size(), 10u);
  EXPECT_EQ(Chords[0].Root, 0);
  EXPECT_EQ(Chords[2].Root, 0);
  EXPECT_EQ(Chords[3].Root, 7);  // the half bar right before the first note
  EXPECT_EQ(Chords[4].Root, 7);  // melody on the dominant
  EXPECT_EQ(Chords[7].Root, 0);  // the span of the last note
  EXPECT_EQ(Chords[9].Root, 0);
}

TEST(DemoSongMusic, LeadPlaysEachNoteAnOctaveUpAndTheMusicLastsPastTheEnd) {
  const TMelody M = Bars({{0, 4}, {7, 9}, {5, 2}, {0}});
  TArrangement Arr;
  Arr.Drums = false;
  const TStereo Music = RenderMusic(M, Arr);
  ASSERT_EQ(Music.Left.size(), Music.Right.size());
  // Four bars after a one-bar introduction, then the tail.
  EXPECT_NEAR(static_cast<double>(Music.Left.size()) / SampleRate, M.TimeOfBeat(64) + Arr.TailSeconds, 0.01);
  std::vector<double> Mono(Music.Left.size());
  for (std::size_t i = 0; i < Mono.size(); ++i) Mono[i] = Music.Left[i] + Music.Right[i];
  for (const TMelodyNote& N : M.Notes) {
    const long First = std::lround(M.TimeOfBeat(N.BeatStart + 1) * SampleRate);
    const long Count = std::lround(6 * M.BeatSeconds() * SampleRate);
    const double F = ToneFrequency(N.Tone + 12);
    const double Lead = ToneStrength(Mono, First, Count, F);
    EXPECT_GT(Lead, 3 * ToneStrength(Mono, First, Count, F * 1.0595)) << N.Tone;
    EXPECT_GT(Lead, 3 * ToneStrength(Mono, First, Count, F / 1.0595)) << N.Tone;
  }
  float Peak = 0;
  for (std::size_t i = 0; i < Music.Left.size(); ++i) Peak = std::max({Peak, std::fabs(Music.Left[i]), std::fabs(Music.Right[i])});
  EXPECT_NEAR(Peak, 0.85f, 0.001f);
}

TEST(DemoSongMusic, OggFileDecodesToTheRenderedLength) {
  const TMelody M = Bars({{0, 4, 7, 12}});
  const TStereo Music = RenderMusic(M, TArrangement{});
  const auto File = (TempDir() / "music.ogg").string();
  std::string Error;
  ASSERT_TRUE(WriteOggVorbis(File, Music, 0.0, Error)) << Error;
  int Rate = 0;
  const auto Decoded = DecodeMono(File, Rate);
  EXPECT_EQ(Rate, SampleRate);
  EXPECT_NEAR(static_cast<double>(Decoded.size()), static_cast<double>(Music.Left.size()), 2048.0);
  EXPECT_FALSE(WriteOggVorbis((TempDir() / "no/such/dir/x.ogg").string(), Music, 0.0, Error));
  EXPECT_FALSE(Error.empty());
}

TEST(DemoSongMusic, PicturesHaveTheAskedSizeAndTheBackgroundIsDimmer) {
  for (TArtMotif Motif : {TArtMotif::Stars, TArtMotif::Stripes, TArtMotif::Sunrise}) {
    const TArtStyle Style{Motif, 0x203060, 0x6080C0, 0xFFE080};
    const TPicture Cover = DrawArt(Style, 64, 64, false);
    const TPicture Back = DrawArt(Style, 80, 60, true);
    ASSERT_EQ(Cover.Pixels.size(), 64u * 64 * 3);
    ASSERT_EQ(Back.Pixels.size(), 80u * 60 * 3);
    double CoverMean = 0, BackMean = 0;
    for (auto P : Cover.Pixels) CoverMean += P;
    for (auto P : Back.Pixels) BackMean += P;
    EXPECT_LT(BackMean / Back.Pixels.size(), 0.7 * CoverMean / Cover.Pixels.size());
    EXPECT_TRUE(WriteJpeg((TempDir() / "art.jpg").string(), Cover, 85));
  }
  EXPECT_FALSE(WriteJpeg((TempDir() / "empty.jpg").string(), TPicture{}, 85));
}

}  // namespace
