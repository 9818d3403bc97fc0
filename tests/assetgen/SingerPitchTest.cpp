// The synthetic singer heard by the game's own pitch analysis: on every beat
// of every demo song the window the scoring looks at is loud enough and holds
// the written tone (in-tune and an octave down), and a singer three semitones
// off is almost never on the note.
#include <gtest/gtest.h>

#include <cmath>

#include "SongSynthTestUtil.h"
#include "assetgen/songsynth/Voice.h"
#include "audio/capture/Pitch.h"

using namespace cantovo::songsynth;
using namespace songsynth_test;

namespace {

constexpr int DefaultThreshold = 1;  // "5%"

struct TPitchCase {
  const char* Name;
  double Semitones;
  int Octave;
  double MinOnNote;  // share of scored beats detected on the written tone
  double MaxOnNote;
};

void PrintTo(const TPitchCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class SingerPitchTest : public ::testing::TestWithParam<std::tuple<TDemo, TPitchCase>> {};

TEST_P(SingerPitchTest, DetectedToneOnEveryScoredBeat) {
  const auto& [Demo, Case] = GetParam();
  TMelody M;
  std::string Error;
  ASSERT_TRUE(LoadMelody((DemoSongsDir() / Demo.Folder / Demo.File).string(), M, Error)) << Error;
  TSingerOptions Options;
  Options.Semitones = Case.Semitones;
  Options.Octave = Case.Octave;
  const auto Voice = RenderSinger(M, Options);
  int Beats = 0, OnNote = 0;
  for (const TMelodyNote& N : M.Notes) {
    if (N.Kind == 'F') continue;
    // The beat's capture window ends 6 ms after the middle of the beat: the
    // detection beat lags 106 ms and half a beat, the microphone 100 ms.
    // The first beat of a line is left out: how early its window starts depends on the tempo.
    for (int b = N.BeatStart; b < N.BeatStart + N.BeatLength; ++b) {
      if (b == N.BeatStart && (&N == &M.Notes.front() || (&N)[-1].Line != N.Line)) continue;
      const long End = std::lround((M.TimeOfBeat(b + 0.5) + 0.006) * SampleRate);
      ASSERT_GE(End, PitchWindowLength);
      const std::int16_t* Window = &Voice[static_cast<std::size_t>(End - PitchWindowLength)];
      ++Beats;
      if (!PitchLoudEnough(PitchLoudnessPeak(Window), DefaultThreshold)) continue;
      const int Tone = static_cast<int>(PitchReferenceBestTone(Window, false, 1));
      if (Tone >= 0 && Tone % 12 == ((N.Tone % 12) + 12) % 12) ++OnNote;
    }
  }
  ASSERT_GT(Beats, 200);
  const double Share = static_cast<double>(OnNote) / Beats;
  EXPECT_GE(Share, Case.MinOnNote) << OnNote << " of " << Beats;
  EXPECT_LE(Share, Case.MaxOnNote) << OnNote << " of " << Beats;
}

INSTANTIATE_TEST_SUITE_P(Singer, SingerPitchTest,
                         ::testing::Combine(::testing::ValuesIn(Demos),
                                            ::testing::Values(TPitchCase{"InTune", 0, 0, 0.97, 1.0},
                                                              TPitchCase{"OctaveDown", 0, -1, 0.97, 1.0},
                                                              TPitchCase{"ThreeUp", 3, 0, 0.0, 0.03})),
                         [](const auto& AInfo) {
                           return DemoTestName(std::get<0>(AInfo.param)) + "_" + std::get<1>(AInfo.param).Name;
                         });

}  // namespace
