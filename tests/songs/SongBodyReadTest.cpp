/*
 * Reads note bodies from strings with TSimFile::LoadPartsFromBuffer and compares a one-line text
 * form of the resulting part, so each case puts its input and expected sentences side by side.
 * Parameterized cases cover note kinds, syllable spacing, dropped notes, line breaks, relative
 * mode and beats beyond int. Further tests check line ends, the log for a negative length, and
 * text encodings through LoadHeaderFromBuffer too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "songs/model/SimFile.h"
#include "tests/songs/SongTestUtil.h"

namespace {

// A part as text: "[start] <type><beat>/<length>/<tone>'<text>' ..." per line, lines joined by " | ".
std::string Describe(const TSongPart& APart) {
  std::ostringstream Out;
  for (std::size_t I = 0; I < APart.Sentences.size(); ++I) {
    const TSentence& S = APart.Sentences[I];
    Out << (I ? " | " : "") << "[" << S.Start << "]";
    for (const TNote& N : S.Notes)
      Out << " " << N.TypeChar << N.BeatStart << "/" << N.BeatLength << "/" << N.Tone << "'" << N.Text << "'";
  }
  return Out.str();
}

std::string ReadBody(const std::string& AText, bool ARelative = false) {
  TSimFile SimFile;
  // The part is dereferenced unchecked; a body without notes is expected to give a part with no
  // sentences ("NoNotes" expects "").
  return Describe(*SimFile.LoadPartsFromBuffer(AText, ARelative));
}

struct TBodyCase {
  const char* Name;
  std::string Text;
  bool Relative;
  std::string Expected;
};

class BodyTest : public testing::TestWithParam<TBodyCase> {};

TEST_P(BodyTest, LinesAndNotes) { EXPECT_EQ(ReadBody(GetParam().Text, GetParam().Relative), GetParam().Expected); }

// Relative mode, traced: "- 4 8" starts a line at 4 and shifts later beats by 8, so b is at 8. "-
// 4 6" starts at 8+4=12 and shifts by 14, so c is at 1+14=15. Read absolute, the second numbers
// are ignored and both lines start at 4.
const std::string RelativeBody = "#RELATIVE:yes\n: 0 2 0 a\n- 4 8\n: 0 2 0 b\n- 4 6\n: 1 1 0 c\n";

// Some traces: "-24" starts a line at 24. In "- 5\n- 8" the later start wins, and a trailing "-
// 12" with no notes leaves nothing. In the last case the start 2147483647 plus shift 1 makes b's
// beat overflow int, so b is dropped while c lands at 0+1=1.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyTest,
    testing::Values(
        TBodyCase{"Kinds", ": 0 4 5 Hel\n* 4 2 -3 lo\nF 8 1 0 ~\n", false, "[0] :0/4/5'Hel' *4/2/-3'lo' F8/1/0'~'"},
        TBodyCase{"SyllableKeepsBlanks", ": 0 1 0  world \n", false, "[0] :0/1/0' world '"},
        TBodyCase{"NoSyllable", ": 0 1 2\n: 1 1 2 \n", false, "[0] :0/1/2'' :1/1/2''"},
        TBodyCase{"LastLineWithoutBreak", "#ARTIST:A\n: 0 1 0 abc", false, "[0] :0/1/0'abc'"},
        TBodyCase{"MinusSignDirectlyFollowedByBeat", ": 0 1 0 a\n-24\n: 25 1 0 b\n", false,
                  "[0] :0/1/0'a' | [24] :25/1/0'b'"},
        TBodyCase{"TwoBlanksDropTheNote", ":  0 1 0 a\n: 0  1 0 b\n: 2 1 0 c\n", false, "[0] :2/1/0'c'"},
        TBodyCase{"BadNumbersDropTheNote", ": x 1 0 a\n: 0 1.5 0 b\n: 0 1 high c\n: 0 4\n* 3 1 0 d\n", false,
                  "[0] *3/1/0'd'"},
        // A negative length would lower the song's value; a zero length only adds nothing.
        TBodyCase{"NegativeLengthDropsTheNote", ": 0 2 0 a\n: 20 -1 0 invalid duration\n: 2 0 0 b\n", false,
                  "[0] :0/2/0'a' :2/0/0'b'"},
        TBodyCase{"NotesAfterEndMarker", ": 0 1 0 a\nE\n: 2 1 0 b\n", false, "[0] :0/1/0'a' :2/1/0'b'"},
        TBodyCase{"UnknownLinesIgnored", "x 0 1 0 q\n: 0 1 0 a\nEnd\n\n  \n", false, "[0] :0/1/0'a'"},
        TBodyCase{"LinesWithoutNotesAreDropped", "- 5\n- 8\n: 9 1 0 a\n- 12\n", false, "[8] :9/1/0'a'"},
        TBodyCase{"BadLineStartGivesZero", ": 0 1 0 a\n- x\n: 5 1 0 b\n", false, "[0] :0/1/0'a' | [0] :5/1/0'b'"},
        TBodyCase{"LoneMinus", "-\n: 5 1 0 b\n", false, "[0] :5/1/0'b'"},
        TBodyCase{"NoNotes", "#ARTIST:A\n- 4\n", false, ""},
        TBodyCase{"RelativeMode", RelativeBody, true, "[0] :0/2/0'a' | [4] :8/2/0'b' | [12] :15/1/0'c'"},
        TBodyCase{"RelativeFileReadAbsolute", RelativeBody, false, "[0] :0/2/0'a' | [4] :0/2/0'b' | [4] :1/1/0'c'"},
        TBodyCase{"RelativeBadShiftIgnored", ": 0 1 0 a\n- 4 x\n: 1 1 0 b\n", true, "[0] :0/1/0'a' | [4] :1/1/0'b'"},
        TBodyCase{"BeatsBeyondIntAreDropped", "- 2147483647 1\n: 2147483647 1 0 b\n: 0 1 0 c\n", true,
                  "[2147483647] :1/1/0'c'"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(BodyLineEnds, CrOnlyCrLfAndLfReadTheSame) {
  const std::string Lf = "#ARTIST:A\n#TITLE:T\n: 0 1 0 a\n\n- 4\n: 5 1 0 b\n";
  std::string CrLf, Cr;
  for (const char C : Lf) {
    CrLf += C == '\n' ? std::string("\r\n") : std::string(1, C);
    // Cr replaces each LF with a lone CR, and CrLf with CR LF; all three must read alike.
    Cr += C == '\n' ? '\r' : C;
  }
  const std::string Expected = "[0] :0/1/0'a' | [4] :5/1/0'b'";
  EXPECT_EQ(ReadBody(Lf), Expected);
  EXPECT_EQ(ReadBody(CrLf), Expected);
  EXPECT_EQ(ReadBody(Cr), Expected);
  // LF CR is two line ends, CR CR too: the syllables stay clean either way.
  EXPECT_EQ(ReadBody(": 0 1 0 a\n\r: 2 1 0 b\r\r: 3 1 0 c"), "[0] :0/1/0'a' :2/1/0'b' :3/1/0'c'");
  for (const std::string& Text : {Lf, CrLf, Cr}) {
    TSimFile SimFile;
    bool Error = true;
    // Error starts true, so the check proves the call cleared it.
    EXPECT_EQ(SimFile.LoadHeaderFromBuffer(Text, Error).Title, "T");
    EXPECT_FALSE(Error);
  }
}

TEST(BodyNegativeLength, TheDroppedNoteIsLogged) {
  TLogCapture Capture;
  TSimFile SimFile;
  const auto Part = SimFile.LoadPartsFromBuffer(": 0 2 0 a\n: 20 -1 0 invalid duration\n", false);
  // Only "a" is left in the sentence; the log quotes the whole dropped line.
  EXPECT_EQ(Part->Sentences.at(0).GetNotesCount(), 1);
  EXPECT_EQ(Capture.Lines, std::vector<std::string>{"Note with a negative length dropped: : 20 -1 0 invalid duration"});
}

struct TEncodingCase {
  const char* Name;
  std::string Text;
  std::string Artist;
  std::string Syllable;
};

class EncodingTest : public testing::TestWithParam<TEncodingCase> {};

TEST_P(EncodingTest, TextsAreUtf8) {
  const TEncodingCase& C = GetParam();
  TSimFile SimFile;
  // Error starts true for the same reason: the header read must clear it.
  bool Error = true;
  EXPECT_EQ(SimFile.LoadHeaderFromBuffer(C.Text, Error).Artist, C.Artist);
  EXPECT_FALSE(Error);
  const auto Part = SimFile.LoadPartsFromBuffer(C.Text, false);
  // Each case has exactly one note line, so it gives one sentence.
  ASSERT_EQ(Part->GetSentencesCount(), 1);
  EXPECT_EQ(Part->Sentences[0].Notes.at(0).Text, C.Syllable);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodingTest,
    testing::Values(
        // With the mark every text is UTF-8, the syllables included.
        TEncodingCase{"MarkAndUtf8", "\xEF\xBB\xBF#ARTIST:Zo\xC3\xAB\n#TITLE:T\n: 0 1 0 Gr\xC3\xBC\xC3\x9F\n",
                      "Zo\xC3\xAB", "Gr\xC3\xBC\xC3\x9F"},
        TEncodingCase{"Utf8WithoutMark", "#ARTIST:Zo\xC3\xAB\n#TITLE:T\n: 0 1 0 \xE2\x82\xAC\n", "Zo\xC3\xAB",
                      "\xE2\x82\xAC"},
        TEncodingCase{"Windows1252", "#ARTIST:Zo\xEB\n#TITLE:T\n: 0 1 0 Gr\xFC\xDF \x80\n", "Zo\xC3\xAB",
                      "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
        // Each line on its own: one line in UTF-8, the next in Windows-1252.
        TEncodingCase{"MixedLines", "#ARTIST:Zo\xC3\xAB\n#TITLE:T\n: 0 1 0 Gr\xFC\xDF\n", "Zo\xC3\xAB",
                      "Gr\xC3\xBC\xC3\x9F"},
        // An invalid line in a file with the mark still becomes valid text.
        TEncodingCase{"MarkWithInvalidLine", "\xEF\xBB\xBF#ARTIST:Zo\xEB\n#TITLE:T\n: 0 1 0 a\n", "Zo\xC3\xAB", "a"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
