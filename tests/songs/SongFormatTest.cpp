/*
 * Checks how the song file format version is read and how it changes the reading of a header.
 * Version texts go straight to ParseSongVersion, and list texts go to SplitSongList and
 * JoinSongList. Whole headers go through TSimFile::LoadHeaderFromBuffer; a per-case lambda then
 * checks the TSongHeader fields, and the captured log lines must match the expected ones in order.
 * The cases show that a dotted version lets keys of any case through and splits list tags on
 * commas. A missing or bad version keeps the old rules.
 */
#include <gtest/gtest.h>

#include <functional>

#include "songs/model/SimFile.h"
#include "songs/model/SongFormat.h"
#include "tests/songs/SongTestUtil.h"

namespace {

struct TVersionCase {
  const char* Text;
  TSongVersionKind Kind;
  TSongFormatVersion Version;
};

class VersionTest : public testing::TestWithParam<TVersionCase> {};

TEST_P(VersionTest, Parses) {
  const TVersionCase& C = GetParam();
  // The sentinel 9.9.9 shows that a dotted parse writes all three parts: for "V2.10" the patch
  // must come out 0, not stay 9. Other kinds leave the output unchecked.
  TSongFormatVersion Version{9, 9, 9};
  EXPECT_EQ(ParseSongVersion(C.Text, Version), C.Kind) << C.Text;
  if (C.Kind == svkDotted) {
    EXPECT_EQ(Version, C.Version) << C.Text;
  }
}

// A leading v or V is accepted only before a dotted version, so "v2" is bad while "2" is the
// integer kind. A version has at most three parts, each a plain non-negative number, with no
// trailing text. A part too large to hold, as in "99999999999.0", makes the whole text bad.
INSTANTIATE_TEST_SUITE_P(Values, VersionTest,
                         testing::Values(TVersionCase{"1.0.0", svkDotted, {1, 0, 0}},
                                         TVersionCase{"1.2.0", svkDotted, {1, 2, 0}},
                                         TVersionCase{"v1.1.0", svkDotted, {1, 1, 0}},
                                         TVersionCase{"V2.10", svkDotted, {2, 10, 0}},
                                         TVersionCase{"2", svkInteger, {}},
                                         TVersionCase{"v2", svkBad, {}},
                                         TVersionCase{"1.", svkBad, {}},
                                         TVersionCase{"1.0.0.1", svkBad, {}},
                                         TVersionCase{"1.x.0", svkBad, {}},
                                         TVersionCase{"-1.0", svkBad, {}},
                                         TVersionCase{"1.0.0 beta", svkBad, {}},
                                         TVersionCase{"99999999999.0", svkBad, {}},
                                         TVersionCase{"", svkBad, {}}));

TEST(SongList, SplitsTrimsAndReportsEmptyItems) {
  // Starting with true proves the call clears the flag when no item is empty.
  bool HadEmpty = true;
  EXPECT_EQ(SplitSongList(" Rock ,Pop", HadEmpty), (std::vector<std::string>{"Rock", "Pop"}));
  EXPECT_FALSE(HadEmpty);
  // Items are trimmed, and empty ones, including the one after the trailing comma, are dropped but
  // reported.
  EXPECT_EQ(SplitSongList("a,, b ,", HadEmpty), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(HadEmpty);
  // Joining puts a comma and one space between items.
  EXPECT_EQ(JoinSongList({"a", "b"}), "a, b");
}

struct TFormatCase {
  const char* Name;
  std::string Text;  // the whole header; every case has an artist and a title
  std::function<void(const TSongHeader&)> Check;
  // The exact log lines expected, in the order the tags are written.
  std::vector<std::string> Logs;
};

class FormatHeaderTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatHeaderTest, Reads) {
  const TFormatCase& C = GetParam();
  TLogCapture Capture;
  TSimFile SimFile;
  // Starting with true proves the loader clears the flag for a header that is read as a song.
  bool Error = true;
  const TSongHeader Header = SimFile.LoadHeaderFromBuffer(C.Text, Error);
  EXPECT_FALSE(Error);
  C.Check(Header);
  EXPECT_EQ(Capture.Lines, C.Logs);
}

// Cases append their tags after one of these headers; V110 is the version from which #AUDIO takes
// over the MP3 field.
const std::string V100 = "#VERSION:1.0.0\n#ARTIST:A\n#TITLE:T\n";
const std::string V110 = "#VERSION:1.1.0\n#ARTIST:A\n#TITLE:T\n";
const std::string Old = "#ARTIST:A\n#TITLE:T\n";

INSTANTIATE_TEST_SUITE_P(
    Tags, FormatHeaderTest,
    testing::Values(
        TFormatCase{"OldFormatHasNoVersion", Old,
                    [](const TSongHeader& H) {
                      EXPECT_TRUE(H.FormatVersion.IsOld());
                      // Without a version the genre list still holds the default Unknown.
                      EXPECT_EQ(H.Genres, std::vector<std::string>{"Unknown"});
                    },
                    {}},
        TFormatCase{"AudioOnly", V100 + "#AUDIO:song.ogg\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.FormatVersion, (TSongFormatVersion{1, 0, 0}));
                      EXPECT_EQ(H.MP3, "song.ogg");
                      // #VERSION sets FormatVersion only; the integer Version field stays 0.
                      EXPECT_EQ(H.Version, 0);
                    },
                    {}},
        TFormatCase{"Mp3WinsBefore110", V100 + "#AUDIO:a.ogg\n#MP3:m.mp3\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.MP3, "m.mp3"); }, {}},
        TFormatCase{"AudioWinsFrom110", V110 + "#MP3:m.mp3\n#AUDIO:a.ogg\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.MP3, "a.ogg"); }, {}},
        TFormatCase{"AudioInOldFormatWhenNoMp3", Old + "#AUDIO:a.ogg\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.MP3, "a.ogg"); }, {}},
        TFormatCase{"VersionAnywhereAndKeysWithoutCase",
                    "#artist:A\n#Title:T\n#Audio:a.ogg\n#version:v1.2.0\n#bpm:100\n",
                    [](const TSongHeader& H) {
                      // The version line comes last yet still decides the format, so the version
                      // is found before the other tags are read. Under it, the lower-case #artist,
                      // #Title and #bpm keys count.
                      EXPECT_EQ(H.FormatVersion, (TSongFormatVersion{1, 2, 0}));
                      EXPECT_EQ(H.MP3, "a.ogg");
                      // One tempo entry proves the lower-case #bpm was read.
                      ASSERT_EQ(H.BPM.size(), 1u);
                    },
                    {}},
        TFormatCase{"Tracks", V100 + "#VOCALS:v.ogg\n#INSTRUMENTAL:i.ogg\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.Vocals, "v.ogg");
                      EXPECT_EQ(H.Instrumental, "i.ogg");
                    },
                    {}},
        TFormatCase{"ListTags", V100 + "#GENRE:Rock, Pop\n#LANGUAGE:English,Spanish\n#EDITION:Ed\n#CREATOR:x, y\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.Genres, (std::vector<std::string>{"Rock", "Pop"}));
                      // The single Genre text is the list joined again with ", ", so
                      // "English,Spanish" becomes "English, Spanish".
                      EXPECT_EQ(H.Genre, "Rock, Pop");
                      EXPECT_EQ(H.Languages, (std::vector<std::string>{"English", "Spanish"}));
                      EXPECT_EQ(H.Language, "English, Spanish");
                      EXPECT_EQ(H.Editions, std::vector<std::string>{"Ed"});
                      EXPECT_EQ(H.Creators, (std::vector<std::string>{"x", "y"}));
                    },
                    {}},
        TFormatCase{"OldFormatListIsOneValue", Old + "#GENRE:Rock, Pop\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Genres, std::vector<std::string>{"Rock, Pop"}); }, {}},
        TFormatCase{"EmptyListItemsLogged", V100 + "#LANGUAGE:,Englisch,\n#GENRE:,\n",
                    [](const TSongHeader& H) {
                      // "Englisch" in a list is turned into "English". The empty items give one
                      // log per tag, not one per item, and "#GENRE:," yields no item, so Genre
                      // stays Unknown.
                      EXPECT_EQ(H.Languages, std::vector<std::string>{"English"});
                      EXPECT_EQ(H.Genre, "Unknown");
                    },
                    {"Empty item in the #LANGUAGE of song.", "Empty item in the #GENRE of song."}},
        TFormatCase{"TagsList", Old + "#TAGS:live, , acoustic\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Tags, (std::vector<std::string>{"live", "acoustic"})); },
                    {"Empty item in the #TAGS of song."}},
        TFormatCase{"Medley", V100 + "#MEDLEYSTARTBEAT:100\n#MEDLEYENDBEAT:400\n",
                    [](const TSongHeader& H) {
                      // Both beats given, with the end after the start, make a medley.
                      EXPECT_TRUE(H.HasMedley());
                      EXPECT_EQ(H.MedleyStartBeat, 100);
                      // In the next cases an end before the start, or a start that is not a
                      // number, drops the medley. A bad start logs twice, once for the number and
                      // once for the lone end, and the two beats then add to -2, as when each is
                      // left at -1.
                      EXPECT_EQ(H.MedleyEndBeat, 400);
                    },
                    {}},
        TFormatCase{"MedleyEndBeforeStart", V100 + "#MEDLEYSTARTBEAT:400\n#MEDLEYENDBEAT:100\n",
                    [](const TSongHeader& H) { EXPECT_FALSE(H.HasMedley()); },
                    {"Medley section of song is left out: it ends before it starts."}},
        TFormatCase{"MedleyBadNumber", V100 + "#MEDLEYSTARTBEAT:x\n#MEDLEYENDBEAT:100\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.MedleyStartBeat + H.MedleyEndBeat, -2); },
                    {"Wrong #MEDLEYSTARTBEAT in song.", "Medley section of song is left out: only one of its ends is given."}},
        TFormatCase{"KeptTexts",
                    V100 + "#PROVIDEDBY:site\n#COMMENT:hi\n#AUDIOURL:a\n#VIDEOURL:v\n#COVERURL:c\n#BACKGROUNDURL:b\n#P1:Ann\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.ProvidedBy, "site");
                      EXPECT_EQ(H.Comment, "hi");
                      // One comparison of the joined texts checks all four URL tags and their
                      // order.
                      EXPECT_EQ(H.AudioURL + H.VideoURL + H.CoverURL + H.BackgroundURL, "avcb");
                      // The #P1 value becomes the first duet singer's name.
                      EXPECT_EQ(H.DuetSingerP1, "Ann");
                    },
                    {}},
        TFormatCase{"UnknownTagsQuiet", V100 + "#SOMETHINGNEW:x\n#Another:y\n", [](const TSongHeader&) {}, {}},
        TFormatCase{"BadVersionReadsAsOld", "#VERSION:1.x\n#ARTIST:A\n#TITLE:T\n#genre:Folk\n",
                    [](const TSongHeader& H) {
                      // A version that fails to parse is logged, and the header falls back to the
                      // old format.
                      EXPECT_TRUE(H.FormatVersion.IsOld());
                      EXPECT_EQ(H.Genre, "Unknown");  // keys of the old format keep their case
                    },
                    {"Wrong #VERSION in song."}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
