/*
 * Reads one header tag at a time through TSimFile::LoadHeaderFromBuffer, checking the field it
 * fills and the log lines it writes, then checks which whole texts are taken as a song at all.
 * Each HeaderTagTest case is appended to an upper-case artist and title with no version, so the
 * old-format rules apply: keys must be upper case, and a bad value is logged and ignored.
 * HeaderRejectTest first sets the error flag to the opposite of the expected answer, so each case
 * proves the loader writes it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "songs/model/SimFile.h"
#include "tests/songs/SongTestUtil.h"

namespace {

struct THeaderCase {
  const char* Name;
  std::string Lines;  // added after an artist and a title
  std::function<void(const TSongHeader&)> Check;
  std::vector<std::string> Logs;
};

class HeaderTagTest : public testing::TestWithParam<THeaderCase> {};

TEST_P(HeaderTagTest, TagGivesFieldAndLog) {
  const THeaderCase& C = GetParam();
  TLogCapture Capture;
  TSimFile SimFile;
  bool Error = true;
  // The artist and title lines come first so that every case is read as a song; no case here
  // expects the error flag.
  const TSongHeader Header = SimFile.LoadHeaderFromBuffer("#ARTIST:A\n#TITLE:T\n" + C.Lines, Error);
  EXPECT_FALSE(Error);
  C.Check(Header);
  // Log lines must match exactly and in order, so a case with no logs expects the loader to stay
  // silent.
  EXPECT_EQ(Capture.Lines, C.Logs);
}

// Longer than the 1000 characters a value is cut to.
const std::string LongValue(1200, 'x');

INSTANTIATE_TEST_SUITE_P(
    Tags, HeaderTagTest,
    testing::Values(
        THeaderCase{"Defaults", "",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.Genre, "Unknown");
                      EXPECT_EQ(H.Edition, "Unknown");
                      EXPECT_EQ(H.Language, "Unknown");
                      EXPECT_TRUE(H.Lyrics);
                      EXPECT_TRUE(H.Notes);
                      // Without #PREVIEWSTART the preview start is -1; the resolution defaults to
                      // 4, and there is no tempo entry.
                      EXPECT_DOUBLE_EQ(H.PreviewStart, -1);
                      EXPECT_EQ(H.Resolution, 4);
                      EXPECT_TRUE(H.BPM.empty());
                      EXPECT_EQ(H.Year, 0);
                      EXPECT_EQ(H.Album, "");
                    },
                    {}},
        THeaderCase{"BpmWithComma", "#BPM:300,5\n",
                    [](const TSongHeader& H) {
                      ASSERT_EQ(H.BPM.size(), 1u);
                      // The tempo is stored as four times the written value, with a comma taken as
                      // the decimal point: 300,5 × 4 = 1202. Its first entry starts at beat 0.
                      EXPECT_DOUBLE_EQ(H.BPM[0].BPM, 1202);
                      // The next cases round #END to a whole number, halves to even: 1234.6 gives
                      // 1235, 1234,4 gives 1234 and 2.5 gives 2. A value too large, like 1e12, is
                      // logged and leaves 0. A #YEAR that is not all digits, even an empty one, is
                      // logged with its text.
                      EXPECT_EQ(H.BPM[0].StartBeat, 0);
                    },
                    {}},
        THeaderCase{"GapWithComma", "#GAP:1234,5\n", [](const TSongHeader& H) { EXPECT_DOUBLE_EQ(H.GAP, 1234.5); },
                    {}},
        THeaderCase{"EndRoundsUp", "#END:1234.6\n", [](const TSongHeader& H) { EXPECT_EQ(H.Finish, 1235); }, {}},
        THeaderCase{"EndRoundsDownWithComma", "#END:1234,4\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Finish, 1234); }, {}},
        THeaderCase{"EndHalfToEven", "#END:2.5\n", [](const TSongHeader& H) { EXPECT_EQ(H.Finish, 2); }, {}},
        THeaderCase{"EndTooLarge", "#END:1e12\n", [](const TSongHeader& H) { EXPECT_EQ(H.Finish, 0); },
                    {"Wrong #END in song."}},
        THeaderCase{"BadYear", "#YEAR:19x9\n", [](const TSongHeader& H) { EXPECT_EQ(H.Year, 0); },
                    {"Wrong #YEAR header (19x9) in song."}},
        THeaderCase{"EmptyYearIsBad", "#YEAR:\n", [](const TSongHeader& H) { EXPECT_EQ(H.Year, 0); },
                    {"Wrong #YEAR header () in song."}},
        THeaderCase{"Englisch", "#LANGUAGE:Englisch\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Language, "English"); }, {}},
        THeaderCase{"Languaje", "#LANGUAJE:German\n", [](const TSongHeader& H) { EXPECT_EQ(H.Language, "German"); },
                    {}},
        THeaderCase{"EmptyTextsKeepDefaults", "#GENRE:\n#EDITION: \n#LANGUAGE:\n#LENGTH:\n#VERSION:\n",
                    [](const TSongHeader& H) {
                      // Empty or blank values leave the defaults in place and log nothing, unlike
                      // an empty #YEAR.
                      EXPECT_EQ(H.Genre, "Unknown");
                      EXPECT_EQ(H.Edition, "Unknown");
                      EXPECT_EQ(H.Language, "Unknown");
                    },
                    {}},
        THeaderCase{"Numbers", "#LENGTH:215\n#VERSION:2\n#NOTESGAP:-30\n#YEAR:1999\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.Length, 215);
                      // The integer #VERSION fills Version, and #NOTESGAP takes a negative whole
                      // number.
                      EXPECT_EQ(H.Version, 2);
                      EXPECT_EQ(H.NotesGAP, -30);
                      EXPECT_EQ(H.Year, 1999);
                    },
                    {}},
        THeaderCase{"BadNumbers", "#LENGTH:long\n#VERSION:v2\n#NOTESGAP:1.5\n",
                    [](const TSongHeader& H) {
                      // Each bad whole number leaves 0 and logs one line, in the order of the
                      // tags. "1.5" is bad because only whole numbers count.
                      EXPECT_EQ(H.Length, 0);
                      EXPECT_EQ(H.Version, 0);
                      EXPECT_EQ(H.NotesGAP, 0);
                    },
                    {"Wrong #LENGTH in song.", "Wrong #VERSION in song.", "Wrong #NOTESGAP in song."}},
        THeaderCase{"Ids", "#ID:7\n#SONGID:-5\n",
                    [](const TSongHeader& H) {
                      EXPECT_EQ(H.ID, 7);
                      // A negative #SONGID becomes 0 without a log, while a non-number or empty
                      // one is logged, as the next case shows.
                      EXPECT_EQ(H.SongID, 0);
                    },
                    {}},
        THeaderCase{"BadIds", "#ID:x\n#SONGID:\n", [](const TSongHeader& H) { EXPECT_EQ(H.ID + H.SongID, 0); },
                    {"Wrong #ID in song.", "Wrong #SONGID in song."}},
        THeaderCase{"Flags", "#LYRICS:No\n#NOTES:maybe\n#RELATIVE:YES\n",
                    [](const TSongHeader& H) {
                      // "No" clears Lyrics, "maybe" leaves Notes at its default true, and the
                      // upper-case "YES" sets Relative.
                      EXPECT_FALSE(H.Lyrics);
                      EXPECT_TRUE(H.Notes);
                      EXPECT_TRUE(H.Relative);
                    },
                    {}},
        THeaderCase{"FileNamesAreTrimmed",
                    "#MP3:  song.mp3 \t\n#COVER:c.jpg\n#BACKGROUND:bg.jpg\n#PREVIEWMP3:p.mp3\n#VIDEO:v.mp4\n",
                    [](const TSongHeader& H) {
                      // Spaces and a tab around a file name are trimmed.
                      EXPECT_EQ(H.MP3, "song.mp3");
                      EXPECT_EQ(H.Cover, "c.jpg");
                      EXPECT_EQ(H.Background, "bg.jpg");
                      EXPECT_EQ(H.PreviewMP3, "p.mp3");
                      EXPECT_EQ(H.Video, "v.mp4");
                    },
                    {}},
        THeaderCase{"Seconds", "#PREVIEWSTART:12,5\n#VIDEOGAP:0,25\n#START:-1.5\n#CREATOR:me\n",
                    [](const TSongHeader& H) {
                      // Seconds take a comma as the decimal point, and #START may be negative.
                      EXPECT_DOUBLE_EQ(H.PreviewStart, 12.5);
                      EXPECT_FLOAT_EQ(H.VideoGAP, 0.25f);
                      EXPECT_FLOAT_EQ(H.Start, -1.5f);
                      EXPECT_EQ(H.Creator, "me");
                    },
                    {}},
        THeaderCase{"BadSeconds", "#PREVIEWSTART:soon\n#VIDEOGAP:1e50\n#START:1,2,3\n#GAP:nan\n",
                    [](const TSongHeader& H) {
                      // A bad seconds value is logged and leaves the default. Here the values are
                      // a word, one out of float range, one with extra commas, and NaN.
                      EXPECT_DOUBLE_EQ(H.PreviewStart, -1);
                      EXPECT_EQ(H.VideoGAP, 0);
                      EXPECT_EQ(H.Start, 0);
                      // Even NaN counts as a bad number, so GAP stays 0.
                      EXPECT_EQ(H.GAP, 0);
                    },
                    {"Wrong #PREVIEWSTART in song.", "Wrong #VIDEOGAP in song.", "Wrong #START in song.",
                     "Wrong #GAP in song."}},
        THeaderCase{"ZeroResolutionIsBad", "#RESOLUTION:8\n#RESOLUTION:0\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Resolution, 8); }, {"Wrong #RESOLUTION in song."}},
        THeaderCase{"BadValueKeepsEarlierOne", "#GAP:100\n#GAP:x\n",
                    [](const TSongHeader& H) { EXPECT_DOUBLE_EQ(H.GAP, 100); }, {"Wrong #GAP in song."}},
        THeaderCase{"UnknownAndMalformedLinesIgnored", "#FOO:bar\n#ALBUM\n#Album:x\nALBUM:y\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Album, ""); }, {}},
        THeaderCase{"HashInsideALineIsNoTag", ": 0 1 0 #ALBUM:x\n x#ALBUM:y\r#GENRE:Folk",
                    [](const TSongHeader& H) {
                      // A tag counts only where # starts a line, so after ": 0 1 0 " or "x" it is
                      // plain text. A carriage return also ends a line, so #GENRE after \r is read
                      // even with no final newline.
                      EXPECT_EQ(H.Album, "");
                      EXPECT_EQ(H.Genre, "Folk");
                    },
                    {}},
        THeaderCase{"ValueKeepsLaterColons", "#ALBUM: Live: 1999 \n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Album, "Live: 1999"); }, {}},
        THeaderCase{"LongValueIsCut", "#ALBUM:" + LongValue + "\n",
                    [](const TSongHeader& H) { EXPECT_EQ(H.Album, std::string(1000, 'x')); }, {}},
        THeaderCase{"HeaderAfterEndMarker", "E\n#GENRE:Folk\n", [](const TSongHeader& H) { EXPECT_EQ(H.Genre, "Folk"); },
                    {}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

struct TRejectCase {
  const char* Name;
  std::string Text;
  bool Error;
  std::vector<std::string> Logs;
};

class HeaderRejectTest : public testing::TestWithParam<TRejectCase> {};

TEST_P(HeaderRejectTest, SongOrNot) {
  const TRejectCase& C = GetParam();
  TLogCapture Capture;
  TSimFile SimFile;
  // Starting from the opposite answer means a loader that never touches the flag fails every case.
  bool Error = !C.Error;
  SimFile.LoadHeaderFromBuffer(C.Text, Error);
  EXPECT_EQ(Error, C.Error);
  // A song needs an upper-case #ARTIST and a non-blank #TITLE; without a version the lower-case
  // key does not count. A missing tempo is allowed. A #BPM that is empty, not a number, zero or
  // negative rejects the file and is logged. A missing artist and an empty text are rejected with
  // no log.
  EXPECT_EQ(Capture.Lines, C.Logs);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeaderRejectTest,
    testing::Values(TRejectCase{"Song", "#ARTIST:A\n#TITLE:T\n#BPM:120\n", false, {}},
                    TRejectCase{"NoTempoIsStillASong", "#ARTIST:A\n#TITLE:T\n", false, {}},
                    TRejectCase{"NoArtist", "#TITLE:T\n#BPM:120\n", true, {}},
                    TRejectCase{"LowerCaseArtist", "#artist:A\n#TITLE:T\n", true, {}},
                    TRejectCase{"BlankTitle", "#ARTIST:A\n#TITLE: \t \n", true, {}},
                    TRejectCase{"BadTempo", "#ARTIST:A\n#TITLE:T\n#BPM:fast\n", true, {"Wrong #BPM in song."}},
                    TRejectCase{"EmptyTempo", "#ARTIST:A\n#TITLE:T\n#BPM:\n", true, {"Wrong #BPM in song."}},
                    TRejectCase{"ZeroTempo", "#ARTIST:A\n#TITLE:T\n#BPM:0\n", true, {"Wrong #BPM in song."}},
                    TRejectCase{"NegativeTempo", "#ARTIST:A\n#TITLE:T\n#BPM:-120\n", true, {"Wrong #BPM in song."}},
                    TRejectCase{"Empty", "", true, {}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
