// The folder scan reads headers on two threads; its result must be what reading the same files
// one by one, in list order, on one thread gives: the same songs, fields, LoadIDs, log lines
// and progress calls.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "tests/songs/SongsTestLibrary.h"

namespace {

// Every field the scan fills, as one line.
std::string Describe(const TSong& ASong) {
  const TSongHeader& H = ASong.Header;
  const TSongHeader2& H2 = ASong.Header2;
  std::ostringstream Out;
  Out << H.ID << '|' << H.SongID << '|' << H.Artist << '|' << H.Album << '|' << H.Title << '|' << H.Genre << '|'
      << H.Language << '|' << H.LanguageOrig << '|' << H.Year << '|' << H.Length << '|' << H.Creator << '|' << H.Edition
      << '|' << H.Version << '|' << H.Lyrics << '|' << H.Notes << '|' << H.Cover << '|' << H.MP3 << '|' << H.Background
      << '|' << H.PreviewMP3 << '|' << H.Video << '|' << H.PreviewStart << '|' << H.VideoGAP << '|' << H.NotesGAP << '|'
      << H.Start << '|' << H.Finish << '|' << H.Relative << '|' << H.Resolution << '|' << H.GAP;
  for (const TBPM& Bpm : H.BPM) Out << "|bpm " << Bpm.BPM << ' ' << Bpm.StartBeat;
  Out << '|' << H2.Dir << '|' << H2.FileName << '|' << H2.LoadID << '|' << H2.Folder << '|' << H2.CoverExists << '|'
      << (ASong.Part != nullptr);
  return Out.str();
}

struct TScanResult {
  std::vector<std::string> Songs;
  std::vector<std::string> LogLines;
  std::vector<int> Progress;
  bool operator==(const TScanResult&) const = default;
};

TScanResult Collect(const std::function<void(TSongs&)>& AFill) {
  TScanResult Result;
  TSongs List;
  List.SetProgressCallback([&](int ACount, double) { Result.Progress.push_back(ACount); });
  {
    TLogCapture Captured;
    AFill(List);
    Result.LogLines = Captured.Lines;
  }
  for (const auto& Song : List.Songs) Result.Songs.push_back(Describe(*Song));
  return Result;
}

class ScanOrder : public TSongFolderTest {
 protected:
  // A folder of many kinds of files; AOrder receives every ".txt" file in the order the scan
  // must take them (own files by name, then subfolders by name).
  void MakeMixedTree(int AArtists, std::vector<std::string>& AOrder) {
    auto Add = [&](const std::string& ARelative, const std::string& AText) {
      WriteTestFile(Root / ARelative, AText);
      AOrder.push_back((Root / ARelative).string());
    };
    Add("loose.txt", SongText("Loose", "Song", "#YEAR:nineteen\n"));
    for (int A = 0; A < AArtists; ++A) {
      const std::string Artist = "Artist " + std::to_string(10 + A);
      for (int S = 0; S < 4; ++S) {
        const std::string Dir = Artist + "/" + Artist + " - " + std::to_string(S) + "/";
        switch ((A + S) % 6) {
          case 0:  // a plain song with a cover beside it
            WriteTestFile(Root / (Dir + "cover.jpg"), "x");
            Add(Dir + "song.txt", SongText(Artist, "T" + std::to_string(S), "#COVER:cover.jpg\n#GENRE:Pop\n"));
            break;
          case 1:  // bad numbers: logged, still a song
            Add(Dir + "song.TXT", SongText(Artist, "Bad", "#GAP:soon\n#VIDEOGAP:x\n#END:1234.6\n#LANGUAGE:Englisch\n"));
            break;
          case 2:  // no song: title missing, and a bad tempo
            Add(Dir + "a.txt", "#ARTIST:" + Artist + "\n#BPM:300\n");
            Add(Dir + "b.txt", "#ARTIST:" + Artist + "\n#TITLE:t\n#BPM:zero\n");
            break;
          case 3:  // Windows-1252 text and a byte-order mark
            Add(Dir + "cp.txt", SongText("Caf\xE9 " + Artist, "Gr\xFC\xDF", "#EDITION:Ed\r\n"));
            Add(Dir + "utf.txt", "\xEF\xBB\xBF" + SongText("Zo\xC3\xAB " + Artist, "T", "#ID:-3\n"));
            break;
          case 4:  // two songs in one folder, and files that are no song file
            Add(Dir + "x.txt", SongText(Artist, "X"));
            Add(Dir + "y.txt", SongText(Artist, "Y", "#RESOLUTION:0\n"));
            WriteTestFile(Root / (Dir + "song.mp3"), "x");
            WriteTestFile(Root / (Dir + ".hidden.txt"), SongText("Hidden", "Hidden"));
            break;
          default:  // an empty file
            Add(Dir + "empty.txt", "");
            break;
        }
      }
    }
  }
};

TEST_F(ScanOrder, SameAsReadingEveryFileInListOrder) {
  std::vector<std::string> Order;
  MakeMixedTree(30, Order);
  const TScanResult Scanned = Collect([&](TSongs& AList) { AList.LoadSongsFromDir(Root.string()); });
  const TScanResult OneByOne = Collect([&](TSongs& AList) {
    for (const std::string& File : Order) AList.LoadSongFromFile(File);
  });
  // The scan's own begin and end lines are not part of the one-by-one reading.
  ASSERT_GE(Scanned.LogLines.size(), 2u);
  TScanResult Inner = Scanned;
  Inner.LogLines.erase(Inner.LogLines.begin());
  Inner.LogLines.pop_back();
  EXPECT_EQ(Inner.Songs, OneByOne.Songs);
  EXPECT_EQ(Inner.LogLines, OneByOne.LogLines);
  EXPECT_EQ(Inner.Progress, OneByOne.Progress);
  // The fixture really mixes songs, rejected files and logged errors.
  EXPECT_GT(Scanned.Songs.size(), 60u);
  EXPECT_LT(Scanned.Songs.size(), Order.size());
  EXPECT_GT(Inner.LogLines.size(), 40u);
  EXPECT_FALSE(Scanned.Progress.empty());
}

TEST_F(ScanOrder, RepeatedScansAgree) {
  std::vector<std::string> Order;
  MakeMixedTree(60, Order);
  const TScanResult First = Collect([&](TSongs& AList) { AList.LoadSongsFromDir(Root.string()); });
  for (int Run = 0; Run < 5; ++Run)
    EXPECT_EQ(Collect([&](TSongs& AList) { AList.LoadSongsFromDir(Root.string()); }), First) << "run " << Run;
}

TEST_F(ScanOrder, ProgressCallbackThatThrowsEndsTheScanCleanly) {
  std::vector<std::string> Order;
  MakeMixedTree(20, Order);
  TSongs List;
  List.SetProgressCallback([](int, double) { throw std::runtime_error("window closed"); });
  EXPECT_THROW(List.LoadSongsFromDir(Root.string()), std::runtime_error);
  EXPECT_EQ(List.GetCount(), 10);  // the tenth song called back
  List.SetProgressCallback(nullptr);
  List.Clear();
  List.LoadSongsFromDir(Root.string());  // a later scan works as usual
  EXPECT_GT(List.GetCount(), 10);
}

}  // namespace
