#include <gtest/gtest.h>

#include "../ui/WidgetTestUtil.h"
#include "SongsScreenTestUtil.h"
#include "image/Image.h"
#include "screens/songs/SongsDisplay.h"
#include "songs/Covers.h"
#include "songs/library/CatSongs.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

class SongsDisplayTest : public TSongFolderTest {
 protected:
  SongsDisplayTest() { Display.Audio = &Audio; }

  // Songs with a music file each in their own folder, listed by artist (tabs as given).
  void Make(const std::vector<TSongRow>& ARows, bool ATabs = false) {
    FillSongs(Songs, ARows);
    GiveMusicFiles(Songs, Root);
    Display.Settings.Tabs = ATabs;
    Cat.SetUseTabs(ATabs);
    Cat.SetSortOrder(5);
    Cat.Rebuild(Songs);
    Display.CreateButtons(0);
  }
  void MakeNumbered(int ACount) {
    std::vector<TSongRow> Rows;
    for (int I = 0; I < ACount; ++I) Rows.push_back({"Artist " + std::string(1, static_cast<char>('A' + I)), "Song"});
    Make(Rows);
  }
  const TSongsScreenState& S() const { return Display.Screen(0); }
  std::string SelectedArtist() const {
    const TSong* E = Display.SelectedEntry(0);
    return E ? E->Header.Artist : "<none>";
  }
  void Run(float ASeconds, float AStep = 0.0625f) {
    for (float T = 0; T < ASeconds; T += AStep) Display.Model(0, AStep);
  }

  TRecordingBackend Backend;
  TRecordingAudio Audio;
  TSongs Songs;
  TCatSongs Cat;
  TSongsDisplay Display{Cat, Songs};
};

TEST_F(SongsDisplayTest, AnEmptyOrFullyFilteredListDoesNothingAndSaysSo) {
  for (bool Filtered : {false, true}) {
    SCOPED_TRACE(Filtered);
    if (Filtered) {
      MakeNumbered(3);
      Display.Filter().SetText("zzz");
      Display.UpdateFilter(0);
    } else {
      Make({});
    }
    for (bool Chess : {false, true}) {
      Display.Settings.SongDisplay = Chess ? sdChessboard : sdRoulette;
      Display.SelectSongNextVisible(0, false, false);
      Display.SelectSongNextVisible(0, true, true);
      Display.SelectSongRandom(0);
      Display.SelectChessHome(0);
      Display.SelectChessEnd(0);
      Display.SelectChessDown(0);
      Display.SelectChessPageDown(0);
      Display.SelectChessPageUp(0);
      Run(1.5f);
    }
    Display.RebuildSongInformation(0);
    EXPECT_EQ(S().Info.Title, "SING_SONG_NO_SONG_FOUND");
    EXPECT_TRUE(S().Info.Number.empty());
    EXPECT_TRUE(Audio.Opened.empty()) << Audio.Opened.front();
    EXPECT_EQ(Audio.Plays, 0);
    EXPECT_FALSE(Display.Preview().Playing);
    Display.Draw(0);
    EXPECT_TRUE(S().Drawn.empty());
  }
}

TEST_F(SongsDisplayTest, StepsWrapRoundTheVisibleEntriesAndKeepTheScrollInRange) {
  MakeNumbered(4);
  std::vector<std::string> Seen;
  for (int I = 0; I < 5; ++I) {
    Display.SelectSongNextVisible(0, false, false);
    Seen.push_back(SelectedArtist());
    EXPECT_GE(S().SongTarget, 0);
    EXPECT_LT(S().SongTarget, 4);
  }
  EXPECT_EQ(Seen, (std::vector<std::string>{"Artist B", "Artist C", "Artist D", "Artist A", "Artist B"}));
  Display.SelectSongNextVisible(0, true, false);
  Display.SelectSongNextVisible(0, true, false);
  EXPECT_EQ(SelectedArtist(), "Artist D");
  EXPECT_EQ(S().Info.Number, "4/4");
  EXPECT_EQ(Audio.Changes, 7);
}

TEST_F(SongsDisplayTest, TheRestingSelectionPlaysItsPreviewThenFadesItsFullCoverInAndReleasesItLater) {
  MakeNumbered(3);
  Songs.Songs[1]->Header.PreviewStart = 12.5;
  Songs.Songs[1]->Header.Cover = "cover.jpg";
  Songs.Songs[1]->Header2.CoverExists = true;
  Display.RemoveButtons(0);
  Display.CreateButtons(0);
  Display.SelectSong(0, 1, true);
  ASSERT_EQ(Audio.Opened.size(), 1u);
  EXPECT_EQ(Audio.Opened[0], (Root / "1" / "song.mp3").string());
  EXPECT_EQ(Audio.Seeks.back(), 12.5);
  EXPECT_DOUBLE_EQ(Audio.Volume, 0.7);
  Run(0.25f);
  EXPECT_EQ(Audio.Plays, 0);
  Run(0.0625f);
  EXPECT_EQ(Audio.Plays, 1);
  EXPECT_TRUE(Display.Preview().Playing);
  EXPECT_FALSE(S().Covers[1].FullLoaded);
  Run(0.5f);  // 0.8125 s
  EXPECT_TRUE(S().Covers[1].FullLoaded);
  EXPECT_EQ(S().Covers[1].Full.Name, (Root / "1" / "cover.jpg").string());
  Run(0.25f);
  EXPECT_NEAR(S().Covers[1].FullAlpha, 0.525f, 1e-4);
  EXPECT_EQ(Audio.Plays, 1);  // once per rest

  // Moving on drops the full picture; the next song's preview seeks to a quarter of its music.
  Display.SelectSongNextVisible(0, false, false);
  EXPECT_FALSE(S().Covers[1].FullLoaded);
  EXPECT_TRUE(S().Covers[1].Full.Name.empty());
  EXPECT_EQ(Audio.Seeks.back(), 25);
}

// A song's instrumental track is marked beside its year and, with the backing track set to
// instrumental, is what the preview (and so the sung song) plays; a song without music says so.
TEST_F(SongsDisplayTest, InstrumentalTracksAreMarkedAndPlayedWhenChosenAndMissingMusicIsNoticed) {
  MakeNumbered(3);
  WriteTestFile(Root / "1" / "inst.ogg", "x");
  Songs.Songs[1]->Header.Year = 1999;
  Songs.Songs[1]->Header.Instrumental = "inst.ogg";
  Songs.Songs[2]->Header2.AudioMissing = true;
  Display.Settings.Instrumental = true;
  Display.SelectSong(0, 1, true);
  EXPECT_EQ(Audio.Opened.back(), (Root / "1" / "inst.ogg").string());
  EXPECT_TRUE(S().Info.Instrumental);
  EXPECT_EQ(S().Info.Year, "(1999) SING_INSTRUMENTAL_MARK");
  Display.SelectSong(0, 2, true);
  EXPECT_FALSE(S().Info.Instrumental);
  EXPECT_TRUE(S().Info.AudioMissing);
  EXPECT_EQ(S().Info.Year, "SING_NO_AUDIO");
  Display.Settings.Instrumental = false;
  Display.SelectSong(0, 1, true);
  EXPECT_EQ(Audio.Opened.back(), (Root / "1" / "song.mp3").string());
}

TEST_F(SongsDisplayTest, AFilterThatHidesTheSelectionSelectsTheFirstVisibleEntryAndClearingItKeepsIt) {
  Make({{"ABBA", "Waterloo"}, {"Beatles", "Help"}, {"Cher", "Believe"}, {"Kasia", "Łąka"}});
  Display.SelectSong(0, 2, true);
  Run(0.5f);
  Display.AddFilterCharacter(0, U'W');
  EXPECT_EQ(Display.Filter().Text(), "w");
  EXPECT_EQ(SelectedArtist(), "ABBA");
  EXPECT_EQ(S().Info.Number, "1/1");
  EXPECT_EQ(S().Timers.SongTime, 0);
  EXPECT_EQ(Audio.Opened.back(), (Root / "0" / "song.mp3").string());
  Run(0.3125f);
  EXPECT_TRUE(Display.Preview().Playing);

  const int Opened = static_cast<int>(Audio.Opened.size());
  const float SongTime = S().Timers.SongTime;
  Display.RemoveFilterCharacter(0);
  EXPECT_TRUE(Display.Filter().Empty());
  EXPECT_EQ(SelectedArtist(), "ABBA");
  EXPECT_EQ(S().Timers.SongTime, SongTime);
  EXPECT_EQ(static_cast<int>(Audio.Opened.size()), Opened);
  EXPECT_EQ(S().Info.Number, "1/4");

  // A typed character is taken whole, not by its low byte.
  Display.AddFilterCharacter(0, U'ą');
  EXPECT_EQ(Display.Filter().Text(), "ą");
  EXPECT_EQ(SelectedArtist(), "Kasia");
  EXPECT_EQ(Cat.GetVisibleSongsCount(), 1);
  Display.ClearFilter(0);
  EXPECT_EQ(Cat.GetVisibleSongsCount(), 4);
  EXPECT_EQ(SelectedArtist(), "Kasia");
}

TEST_F(SongsDisplayTest, ChessboardKeysMoveByRowsAndPagesAndStayOnTheBoard) {
  MakeNumbered(20);
  Display.Settings.SongDisplay = sdChessboard;
  // Cells of 100 units, six columns.
  Display.Screen(0).ChessTheme = TChessTheme{0, 0, 700, 0, 460};
  Display.SelectSong(0, 10, true);
  EXPECT_EQ(Display.ChessCountW, 6);
  Display.SelectChessPageDown(0);
  EXPECT_EQ(S().Inter, 19);
  Display.SelectChessDown(0);
  EXPECT_EQ(S().Inter, 19);
  Display.SelectChessUp(0);
  EXPECT_EQ(S().Inter, 13);
  Display.SelectChessHome(0);
  EXPECT_EQ(S().Inter, 0);
  Display.SelectChessPageUp(0);
  EXPECT_EQ(S().Inter, 0);
  Display.SelectChessEnd(0);
  EXPECT_EQ(S().Inter, 19);
  EXPECT_EQ(Display.ChessTopLine(), 0);  // row 3 of 4 shown rows
  // Two rows of larger cells leave three columns: the last cover's row 6 is shown at the bottom.
  Display.ChessCountH = 2;
  Display.Model(0, 0.05f);
  EXPECT_EQ(Display.ChessCountW, 3);
  EXPECT_EQ(Display.ChessTopLine(), 5);
  // A page of moves refreshes once: one change sound, one music opened.
  const int Changes = Audio.Changes;
  const auto Opened = Audio.Opened.size();
  Display.SelectChessHome(0);
  Display.SelectChessPageDown(0);
  EXPECT_EQ(Audio.Changes, Changes + 2);
  EXPECT_EQ(Audio.Opened.size(), Opened + 2);
  // The roulette ignores the chessboard keys.
  Display.Settings.SongDisplay = sdRoulette;
  Display.SelectChessHome(0);
  EXPECT_EQ(S().Inter, 6);
}

TEST_F(SongsDisplayTest, ChessboardDrawsOnlyTheShownRowsAndTheSelectionLarger) {
  MakeNumbered(20);
  Display.Settings.SongDisplay = sdChessboard;
  Display.Screen(0).ChessTheme = TChessTheme{0, 0, 700, 0, 460};
  Display.SelectSong(0, 7, true);
  Display.Model(0, 0.05f);
  Display.Draw(0);
  ASSERT_EQ(S().Drawn.size(), 20u);  // 4 rows of 6 hold all 20
  const TDrawnCover& Last = S().Drawn.back();
  EXPECT_EQ(Last.Index, 7);  // drawn last, on top
  EXPECT_FLOAT_EQ(Last.W, 150);
  EXPECT_EQ(Display.CoverAt(0, Last.X + 1, Last.Y + 1), 7);
  // Two rows of larger cells hold three columns each; the selection's row stays shown.
  Display.ChessCountH = 2;
  Display.Model(0, 0.05f);
  Display.Draw(0);
  EXPECT_EQ(Display.ChessCountW, 3);
  EXPECT_EQ(Display.ChessTopLine(), 1);
  EXPECT_EQ(S().Drawn.size(), 6u);
  EXPECT_EQ(S().Drawn.back().Index, 7);
}

TEST_F(SongsDisplayTest, TheRouletteShowsOneCoverInFrontAtFullSizeAndDrawsOnlyCoversOnScreen) {
  MakeNumbered(4);
  Display.Screen(0).CoverTheme = TCoverTheme{300, 190, 300, 200, false};
  Display.Filter().SetText("artist c");
  Display.UpdateFilter(0);
  Display.Model(0, 0.05f);
  Display.Draw(0);
  ASSERT_EQ(S().Drawn.size(), 1u);
  EXPECT_EQ(S().Drawn[0].Index, 2);
  EXPECT_FLOAT_EQ(S().Drawn[0].H, 200);
  EXPECT_FLOAT_EQ(S().Drawn[0].X, 200);
  Display.ClearFilter(0);
  Display.Model(0, 0.05f);
  Display.Draw(0);
  EXPECT_EQ(S().Drawn.size(), 4u);
  EXPECT_EQ(S().Drawn.back().Index, 2);  // the front cover last

  MakeNumbered(26);
  Display.Screen(0).CoverTheme = TCoverTheme{300, 190, 300, 200, false};
  Display.Model(0, 0.05f);
  Display.Draw(0);
  EXPECT_LT(S().Drawn.size(), 26u);  // the ring is wider than the screen
  EXPECT_GT(S().Drawn.size(), 2u);
}

TEST_F(SongsDisplayTest, SortingKeepsTheSelectedSongAndOpensItsCategory) {
  Make({{"ABBA", "Waterloo", "Pop"}, {"Beatles", "Help", "Rock"}, {"Cher", "Believe", "Pop"}}, true);
  // Only the three letter categories are visible; open C and select Cher.
  Display.SelectSong(0, 4, true);
  EXPECT_EQ(SelectedArtist(), "C");
  Display.ClickCategory(0);
  Display.SelectSongNextVisible(0, false, false);
  EXPECT_EQ(SelectedArtist(), "Cher");
  Display.SortNext(0, false);  // Artist -> Edition
  EXPECT_EQ(Cat.SortOrder(), 0);
  EXPECT_EQ(SelectedArtist(), "Cher");
  EXPECT_TRUE(Display.SelectedEntry(0)->Visible);
  EXPECT_EQ(Audio.Beeps, 0);
  Display.SortNext(0, true);
  EXPECT_EQ(Cat.SortOrder(), 5);
  EXPECT_EQ(SelectedArtist(), "Cher");
}

TEST_F(SongsDisplayTest, OpeningACategoryShiftsTheRingSoItDoesNotJump) {
  Make({{"Anna", "One"}, {"Bob", "Two"}, {"Bert", "Three"}, {"Carl", "Four"}}, true);
  // Entries: A, Anna, B, Bert, Bob, C, Carl; visible: the three letters.
  Display.SelectSong(0, 2, true);
  Display.ClickCategory(0);  // B opens after itself: no shift
  EXPECT_FLOAT_EQ(S().SongTarget, 1);
  Display.SelectSong(0, 5, true);
  EXPECT_FLOAT_EQ(S().SongTarget, 4);
  Display.ClickCategory(0);  // C opens, B's songs close: C moves from 4 to 2
  EXPECT_FLOAT_EQ(S().SongTarget, 2);
  EXPECT_FLOAT_EQ(S().SongCurrent, 2);
  EXPECT_EQ(Cat.GetVisibleCoverIndexFromCoverIndex(5), 2);
  // Tab-only stepping lands on categories.
  Display.SelectSongNextVisible(0, false, true);
  EXPECT_TRUE(Display.SelectedEntry(0)->Main);
}

TEST_F(SongsDisplayTest, TheLoadingStepPutsMissingCoversIntoTheCacheAndSavesIt) {
  MakeNumbered(12);
  TImage Picture;
  Picture.Width = Picture.Height = 4;
  Picture.Channels = 3;
  Picture.Pixels.assign(48, 200);
  const std::vector<std::uint8_t> Png = EncodePNG(Picture);
  // Songs 0 and 5 have a cover file; song 7 names one that cannot be decoded.
  for (int I : {0, 5, 7}) {
    TSong& Song = *Songs.Songs[static_cast<std::size_t>(I)];
    Song.Header.Cover = "cover.png";
    Song.Header2.CoverExists = true;
    std::ofstream Out(std::filesystem::path(Song.Header2.Dir) / "cover.png", std::ios::binary);
    if (I != 7) Out.write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
  }
  Covers = std::make_unique<TCovers>();
  Covers->SetPath(Root.string() + "/");
  std::vector<float> Progress;
  Display.OnCoverProgress = [&](float AProgress) { Progress.push_back(AProgress); };
  Display.UpdateCoversCache();
  EXPECT_EQ(Covers->Count(), 2);
  EXPECT_TRUE(Covers->CoverExists((Root / "5" / "cover.png").string()));
  EXPECT_EQ(Progress, (std::vector<float>{0, 10.0f / 11}));
  // Saved: a fresh cache reads both back; a second run adds nothing.
  TCovers Reread;
  Reread.SetPath(Root.string() + "/");
  EXPECT_TRUE(Reread.LoadList());
  EXPECT_EQ(Reread.Count(), 2);
  Display.UpdateCoversCache();
  EXPECT_EQ(Covers->Count(), 2);
  Covers.reset();
}

}  // namespace
