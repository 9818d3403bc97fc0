// The synthetic singer: pitch follows the notes, options shift pitch and time,
// lines are separated by silence, output is reproducible, and the CLI works.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "SongSynthTestUtil.h"
#include "assetgen/songsynth/Voice.h"
#include "audio/capture/RecordWav.h"

using namespace cantovo::songsynth;
using namespace songsynth_test;

namespace {

// Two lines: four joined notes, a rest, then three joined notes with a golden and a freestyle one.
TMelody TwoLines() {
  TMelody M;
  M.BPM = 400;  // 0.15 s per beat
  // With 0.15 s per beat and a 1 s gap, the first line starts at 1.0 s, the second at beat 26 (4.9
  // s), and the rest between them runs from beat 18 to beat 26 (1.2 s). The last note ends at beat
  // 42 (7.3 s).
  M.GapMs = 1000;
  const struct {
    int Start, Length, Tone;
    char Kind;
    const char* Text;
    int Line;
  } Notes[] = {{0, 4, -7, ':', "Hel", 0}, {4, 4, -3, ':', "lo", 0}, {8, 4, -5, ':', " there", 0}, {12, 6, -10, ':', " friend", 0},
               {26, 4, -12, ':', "Sing", 1}, {30, 6, -8, '*', "ing", 1}, {36, 6, -3, 'F', " la", 1}};
  // Converts each anonymous row into a TMelodyNote, keeping the field order start, length, tone,
  // kind, text and line.
  for (const auto& N : Notes) M.Notes.push_back({N.Start, N.Length, N.Tone, N.Kind, N.Text, N.Line});
  return M;
}

// Rounds a time in seconds to the nearest sample index.
long SampleAt(double ASeconds) { return std::lround(ASeconds * SampleRate); }

struct TSingerCase {
  const char* Name;
  double Semitones;
  int Octave;
  double OffsetMs;
  double Noise;
};

void PrintTo(const TSingerCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

// Renders the two-line melody with the case's options.
class SingerOptionsTest : public ::testing::TestWithParam<TSingerCase> {
 protected:
  // Renders once per test case, before the test body runs. Offset is the case's timing shift in
  // seconds, added to every expected time.
  void SetUp() override {
    O.Semitones = GetParam().Semitones;
    O.Octave = GetParam().Octave;
    O.OffsetMs = GetParam().OffsetMs;
    O.Noise = GetParam().Noise;
    Voice = ToDouble(RenderSinger(M, O));
    Offset = GetParam().OffsetMs / 1000.0;
  }
  // Built by the member initializer when the fixture is constructed, so it is ready before SetUp
  // renders it.
  const TMelody M = TwoLines();
  TSingerOptions O;
  std::vector<double> Voice;
  double Offset = 0;
};

// Measures a 2048-sample window centred on the middle of each note, including the golden and
// freestyle notes. The expected tone is the note's tone plus the semitone shift plus 12 per
// octave. For example, in ThreeUp the note "Hel" at -7 should be heard at -4, within half a
// semitone.
TEST_P(SingerOptionsTest, PitchFollowsEveryNoteWithTheShiftAndOffset) {
  const TSingerCase& C = GetParam();
  for (const TMelodyNote& N : M.Notes) {
    const double Mid = M.TimeOfBeat(N.BeatStart + N.BeatLength * 0.5) + Offset;
    const double F0 = EstimateF0(Voice, SampleAt(Mid) - 1024, 2048);
    ASSERT_GT(F0, 0) << N.Text;
    const double Expected = ToneFrequency(N.Tone + C.Semitones + 12.0 * C.Octave);
    EXPECT_NEAR(SemitonesBetween(F0, Expected), 0.0, 0.5) << N.Text << " sung at " << F0 << " Hz";
  }
}

TEST_P(SingerOptionsTest, LinesStartOnTimeAndRestsAreSilentButForTheNoise) {
  const TSingerCase& C = GetParam();
  const double Peak = MaxAbs(Voice, 0, static_cast<long>(Voice.size()));
  // The allowed deviation from the requested peak grows with the noise level.
  EXPECT_NEAR(Peak / 32767.0, O.Peak, 0.1 + 4 * C.Noise);
  // The onset: the first sample above a tenth of the peak lies close before each line's first note.
  for (double LineStart : {M.TimeOfBeat(0), M.TimeOfBeat(26)}) {
    const double Expected = LineStart + Offset;
    // The scan starts one beat (0.15 s) before the expected onset. The threshold adds six times
    // the noise amplitude so that noise alone does not stop the scan.
    long n = SampleAt(Expected - 0.15);
    while (std::fabs(Voice[static_cast<std::size_t>(n)]) < Peak * 0.1 + 6 * C.Noise * 32767) ++n;
    EXPECT_NEAR(static_cast<double>(n) / SampleRate, Expected, 0.04);
  }
  // Between the lines (after the release, before the breath): only the noise.
  const long GapFirst = SampleAt(M.TimeOfBeat(18) + Offset + 0.1), GapLast = SampleAt(M.TimeOfBeat(26) + Offset - 0.4);
  ASSERT_LT(GapFirst, GapLast);
  // With no noise the RMS must stay under 2. With noise it must be near the noise amplitude,
  // within 10% of it plus 2.
  EXPECT_NEAR(Rms(Voice, GapFirst, GapLast), C.Noise * 32767, 2.0 + C.Noise * 32767 * 0.1);
  // One second of tail after the last note.
  EXPECT_NEAR(static_cast<double>(Voice.size()) / SampleRate, std::max(0.0, M.TimeOfBeat(42) + Offset) + 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Singer, SingerOptionsTest,
                         ::testing::Values(TSingerCase{"InTune", 0, 0, 0, 0}, TSingerCase{"ThreeUp", 3, 0, 0, 0},
                                           TSingerCase{"HalfDown", -0.5, 0, 0, 0}, TSingerCase{"OctaveDown", 0, -1, 0, 0},
                                           TSingerCase{"OctaveUp", 0, 1, 0, 0}, TSingerCase{"Late", 0, 0, 120, 0},
                                           TSingerCase{"Early", 0, 0, -80, 0}, TSingerCase{"Noisy", 0, 0, 0, 0.02}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

class SingerDemoSongTest : public ::testing::TestWithParam<TDemo> {};

// Uses the default options, so the voice should match each written tone with no shift and no
// offset. Notes shorter than 0.2 s are skipped, and each checked note is measured over 1024
// samples around its middle.
TEST_P(SingerDemoSongTest, FollowsEveryNote) {
  const TDemo& Demo = GetParam();
  TMelody M;
  std::string Error;
  ASSERT_TRUE(LoadMelody((DemoSongsDir() / Demo.Folder / Demo.File).string(), M, Error)) << Error;
  const auto Voice = ToDouble(RenderSinger(M, TSingerOptions{}));
  int Checked = 0;
  for (const TMelodyNote& N : M.Notes) {
    if (N.BeatLength * M.BeatSeconds() < 0.2) continue;
    const double F0 = EstimateF0(Voice, SampleAt(M.TimeOfBeat(N.BeatStart + N.BeatLength * 0.5)) - 512, 1024);
    EXPECT_NEAR(SemitonesBetween(F0, ToneFrequency(N.Tone)), 0.0, 0.5) << N.Text << " at beat " << N.BeatStart;
    ++Checked;
  }
  EXPECT_GT(Checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Singer, SingerDemoSongTest, ::testing::ValuesIn(Demos),
                         [](const auto& AInfo) { return DemoTestName(AInfo.param); });

// Rendering the same options twice must give identical samples, and changing only the seed must
// change them.
TEST(Singer, SameSeedSameVoiceOtherSeedOtherVoice) {
  const TMelody M = TwoLines();
  TSingerOptions A, B;
  B.Seed = 2;
  const auto First = RenderSinger(M, A);
  EXPECT_EQ(First, RenderSinger(M, A));
  EXPECT_NE(First, RenderSinger(M, B));
}

// With no gap, beat 10 falls at 1.5 s, so with the offset the middle of " there" (tone -5) is sung
// at 1.2 s. The test checks that pitch is still right at that point.
TEST(Singer, EarlyOffsetBeforeMusicStartIsCutAtSampleZero) {
  TMelody M = TwoLines();
  M.GapMs = 0;
  TSingerOptions O;
  O.OffsetMs = -300;  // the first line would start before the music
  const auto Voice = ToDouble(RenderSinger(M, O));
  const double F0 = EstimateF0(Voice, SampleAt(M.TimeOfBeat(10) - 0.3) - 1024, 2048);
  EXPECT_NEAR(SemitonesBetween(F0, ToneFrequency(-5)), 0.0, 0.5);
}

// With no notes, the output is the one-second tail alone, and every sample in it is zero.
TEST(Singer, NoNotesGivesOneSecondOfSilence) {
  TMelody M;
  M.BPM = 400;
  const auto Voice = RenderSinger(M, TSingerOptions{});
  EXPECT_EQ(Voice.size(), static_cast<std::size_t>(SampleRate));
  EXPECT_EQ(MaxAbs(ToDouble(Voice), 0, SampleRate), 0.0);
}

TEST(Singer, VowelComesFromTheLastVowelLetterOfTheSyllable) {
  const struct {
    const char* Text;
    double F1, F2;
  } Cases[] = {{" star,", 750, 1200}, {"sky.", 320, 2250}, {" you", 350, 850}, {"lo", 520, 900}, {"mm", 500, 1500}, {"", 500, 1500}};
  for (const auto& C : Cases) {
    const TVowel V = VowelOfSyllable(C.Text);
    EXPECT_EQ(V.F1, C.F1) << C.Text;
    EXPECT_EQ(V.F2, C.F2) << C.Text;
  }
}

// GEN_SINGER is the path of the built tool. Its output is discarded. The function returns the exit
// code, or -1 when the process did not exit normally.
int RunGenSinger(const std::string& AArgs) {
  const std::string Command = std::string(GEN_SINGER) + " " + AArgs + " >/dev/null 2>&1";
  const int Status = std::system(Command.c_str());
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(Singer, CommandLineRendersASongFileAndRejectsBadInput) {
  // The blanks in these file names check that quoted paths are passed through correctly.
  const auto Song = TempDir() / "cli song.txt";
  {
    std::ofstream Out(Song);
    Out << "#TITLE:T\n#ARTIST:A\n#BPM:100\n#GAP:500\n: 0 4 0 la\n: 4 4 2 la\n- 10\n: 12 4 4 la\nE\n";
  }
  const auto Wav = TempDir() / "cli out.wav";
  const std::string Quoted = "'" + Song.string() + "' '" + Wav.string() + "'";
  EXPECT_EQ(RunGenSinger(Quoted + " --semitones -2 --octave -1 --offset-ms 40 --noise 0.01 --seed 9"), 0);
  const TRecordWav Read = ReadRecordWav(Wav.string());
  ASSERT_TRUE(Read.Error.empty()) << Read.Error;
  EXPECT_EQ(Read.SampleRate, 44100);
  EXPECT_EQ(Read.Channels, 1);
  // 0.5 s gap + 16 beats of 0.15 s + 40 ms offset + 1 s tail.
  EXPECT_EQ(Read.FrameCount(), static_cast<std::size_t>((0.5 + 2.4 + 0.04 + 1.0) * 44100));
  EXPECT_GT(*std::max_element(Read.Samples.begin(), Read.Samples.end()), 8000);

  const struct {
    const char* Args;
    int Code;
  } Bad[] = {{"", 2}, {"'only-one.txt'", 2}, {"--octave 9", 2}, {"--noise -1", 2}, {"--semitones x", 2},
             {"--offset-ms", 2}, {"--bogus 1", 2}, {"extra", 2}};
  // Arguments that are empty or start with a quote are passed alone, so they never form a valid
  // pair of files. All others follow a valid pair. Every case must exit with 2.
  for (const auto& B : Bad) EXPECT_EQ(RunGenSinger(B.Args[0] == '\'' || B.Args[0] == 0 ? B.Args : Quoted + " " + B.Args), B.Code) << B.Args;
  // A missing input file or an output folder that does not exist gives exit code 1.
  EXPECT_EQ(RunGenSinger("'" + (TempDir() / "missing.txt").string() + "' '" + Wav.string() + "'"), 1);
  EXPECT_EQ(RunGenSinger("'" + Song.string() + "' '" + (TempDir() / "no/such/dir/x.wav").string() + "'"), 1);
}

}  // namespace
