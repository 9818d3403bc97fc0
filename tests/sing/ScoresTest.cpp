/*
 * Tests how scores are stored in profile files. The first tests cover the check value, hex and
 * integer parsing, and song section names. The fixture then drives TScores over a TProfile in a
 * per-test folder. Record mirrors the score screen by clearing a profile's scores, loading them
 * from disk, adding one score and saving. The tests cover round trips, the five-score limit, top
 * five across profiles, rejection of edited or damaged entries, keeping unknown keys, and not
 * rewriting an unchanged file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "app/profiles/Profile.h"
#include "app/profiles/ProfileIni.h"
#include "sing/profiles/Scores.h"
#include "sing/profiles/ScoresFile.h"
#include "tests/app/ProfileTestFolder.h"

namespace {

// The check value is stored in every profile file: a change here would drop all stored scores.
TEST(ScoreCheck, PinnedValues) {
  EXPECT_EQ(ScoreCheckValue("Artist", "Title", 0x00000001ABCDEF00ull, 5000), 0x4D834E55A2B78B60ull);
  // Non-ASCII UTF-8 names, an all-ones identifier and a negative score are pinned as well.
  EXPECT_EQ(ScoreCheckValue("Zoë", "Ünïcode", 0xFFFFFFFFFFFFFFFFull, -1), 0x72B4F24381D2FF81ull);
  // Each input counts, and the boundary between artist and title too.
  EXPECT_NE(ScoreCheckValue("AB", "C", 1, 1), ScoreCheckValue("A", "BC", 1, 1));
  // A changed identifier or score changes the value, so an edited score no longer matches the CS
  // entry stored beside it.
  EXPECT_NE(ScoreCheckValue("A", "B", 1, 1), ScoreCheckValue("A", "B", 2, 1));
  EXPECT_NE(ScoreCheckValue("A", "B", 1, 1), ScoreCheckValue("A", "B", 1, 2));
}

TEST(ScoreCheck, HexAndNumbers) {
  // The hex text is always padded to 16 upper-case digits.
  EXPECT_EQ(FormatScoreHex(0x00000001ABCDEF00ull), "00000001ABCDEF00");
  EXPECT_EQ(ParseScoreHex("00000001abcdef00"), 0x00000001ABCDEF00ull);
  EXPECT_EQ(ParseScoreHex("00000001ABCDEF00"), 0x00000001ABCDEF00ull);
  EXPECT_EQ(ParseScoreHex("ff"), 0xFFull);
  // Input is refused when it is empty, longer than 16 digits, has a prefix, sign or space, or
  // contains a non-hex digit.
  for (const char* Bad : {"", "00000001ABCDEF001", "0x12", "12G", "-1", " 1"}) EXPECT_FALSE(ParseScoreHex(Bad)) << Bad;
  EXPECT_EQ(ParseScoreInt("+12"), 12);
  EXPECT_EQ(ParseScoreInt("-7"), -7);
  // 2147483648 is one past the largest 32-bit int, so it is refused as an overflow.
  for (const char* Bad : {"", "+", "++1", "1.5", "2147483648", "abc"}) EXPECT_FALSE(ParseScoreInt(Bad)) << Bad;
  // Numbers are padded to five digits, and longer ones are written in full.
  EXPECT_EQ(SongSectionName(1), "song00001");
  EXPECT_EQ(SongSectionName(123456), "song123456");
}

class ScoresTest : public TProfileTestFolder {
 protected:
  void SetUp() override {
    TProfileTestFolder::SetUp();
    Profiles.SetPath(Root.string());
    // The random source yields 1, 2, 3 and so on, which makes score identifiers predictable.
    Scores.SetRandomSource([this] { return ++Counter; });
  }
  // Creates the profiles in order and loads them with their scores.
  void MakeProfiles(const std::vector<std::string>& ANames) {
    for (const auto& Name : ANames) ASSERT_TRUE(Profiles.CreateProfile(Name));
    Reload();
  }
  void Reload() {
    Profiles.LoadProfiles();
    Scores.LoadScoresAllProfiles();
  }
  // As the score screen records a sung song.
  void Record(int AProfile, int ALevel, int AScore, const std::string& ATitle = "Title") {
    // Loading from disk after clearing means each Record starts from what the file holds, not from
    // what is in memory.
    Scores.ClearScoresForProfile(AProfile);
    Scores.LoadScoresForProfile(AProfile);
    Scores.AddScore(AProfile, "Artist", ATitle, "Creator", ALevel, AScore);
    ASSERT_TRUE(Scores.SaveScoresForProfile(AProfile));
  }
  std::vector<int> Values(int AProfile, int ALevel, size_t ASong = 0) const {
    std::vector<int> Out;
    const auto& Songs = Profiles.Profile[static_cast<size_t>(AProfile)].Song;
    // A song index past the end gives an empty list.
    if (ASong < Songs.size())
      for (const auto& Entry : Songs[ASong].Score[static_cast<size_t>(ALevel)]) Out.push_back(Entry.Score);
    return Out;
  }
  // A score entry as the file holds it.
  static std::string Entry(const std::string& AKey, int AScore, std::uint64_t AID, const std::string& AArtist = "Artist",
                           const std::string& ATitle = "Title") {
    // Each entry takes three keys: the score, its identifier in hex, and CS, the check value over
    // artist, title, identifier and score.
    return AKey + "=" + std::to_string(AScore) + "\n" + AKey + "ID=" + FormatScoreHex(AID) + "\n" + AKey +
           "CS=" + FormatScoreHex(ScoreCheckValue(AArtist, ATitle, AID, AScore)) + "\n";
  }

  TProfile Profiles;
  TScores Scores{Profiles};
  std::uint32_t Counter = 0;
};

TEST_F(ScoresTest, AddSaveAndReloadRoundTrip) {
  MakeProfiles({"Anna"});
  Record(0, 0, 5000);
  Record(0, 0, 7000);
  Record(0, 3, 100);
  Record(0, 1, 300, "Other");
  Reload();
  ASSERT_EQ(Profiles.Profile[0].Song.size(), 2u);
  const TProfileSong& Song = Profiles.Profile[0].Song[0];
  EXPECT_EQ(Song.Artist, "Artist");
  EXPECT_EQ(Song.Title, "Title");
  EXPECT_EQ(Song.Creator, "Creator");
  EXPECT_EQ(Values(0, 0), (std::vector<int>{7000, 5000}));
  EXPECT_EQ(Values(0, 3), std::vector<int>{100});
  // Plays are counted per level: two recordings at level 0 and one at level 3.
  EXPECT_EQ(Song.TimesPlayed, (std::array<std::int32_t, 5>{2, 0, 0, 1, 0}));
  EXPECT_EQ(Values(0, 1, 1), std::vector<int>{300});
  // Identifiers come from two 32-bit numbers, high first.
  EXPECT_EQ(Song.Score[0][1].ID, (1ull << 32) | 2ull);
  const std::string File = Read("Anna/profile.cvp");
  // Level 1 is written with the letter M, and entry numbers start at 1.
  EXPECT_NE(File.find("[song00002]\nartist=Artist\ntitle=Other\ncreator=Creator\ntimesplayedM=1\nscoreM1=300\n"),
            std::string::npos)
      << File;
}

TEST_F(ScoresTest, SixthLowerScoreLeavesTheFiveOnDisk) {
  MakeProfiles({"Anna"});
  for (int Score : {500, 400, 300, 200, 100}) Record(0, 0, Score);
  const std::string Before = Read("Anna/profile.cvp");
  Record(0, 0, 50);
  const std::string After = Read("Anna/profile.cvp");
  std::string Expected = Before;
  // The 14 replaced characters are exactly "timesplayedE=5". The play count is the only thing in
  // the file that changes.
  Expected.replace(Expected.find("timesplayedE=5"), 14, "timesplayedE=6");
  EXPECT_EQ(After, Expected);
  Reload();
  EXPECT_EQ(Values(0, 0), (std::vector<int>{500, 400, 300, 200, 100}));
  // A better one pushes the lowest out.
  Record(0, 0, 450);
  Reload();
  EXPECT_EQ(Values(0, 0), (std::vector<int>{500, 450, 400, 300, 200}));
  // Seven plays: the first five, the rejected 50 and the 450.
  EXPECT_EQ(Profiles.Profile[0].Song[0].TimesPlayed[0], 7);
}

TEST_F(ScoresTest, EqualScoresKeepTheirOrder) {
  std::vector<TProfileSong> Songs;
  // Identifiers 1 to 4 all score 50, except 3, which scores 90.
  for (std::uint64_t ID = 1; ID <= 4; ++ID) AddSongScore(Songs, "A", "T", "C", 2, ID == 3 ? 90 : 50, ID);
  ASSERT_EQ(Songs.size(), 1u);
  std::vector<std::uint64_t> IDs;
  for (const auto& Entry : Songs[0].Score[2]) IDs.push_back(Entry.ID);
  // The 90 goes first, and the three equal scores keep the order in which they were added.
  EXPECT_EQ(IDs, (std::vector<std::uint64_t>{3, 1, 2, 4}));
  // Another creator is another song.
  AddSongScore(Songs, "A", "T", "C2", 2, 1, 9);
  EXPECT_EQ(Songs.size(), 2u);
}

TEST_F(ScoresTest, TopFiveAcrossProfilesTiesInProfileOrder) {
  MakeProfiles({"A", "B", "C"});
  Record(0, 1, 5000);
  Record(1, 1, 6000);
  Record(2, 1, 5000);
  Record(2, 0, 9000);  // another level does not count
  Reload();
  std::array<int, 5> P{}, S{};
  // GetTop5 returns how many places it filled, with profile indices in P and scores in S, highest
  // first. The equal 5000s come in profile order, A before C.
  ASSERT_EQ(Scores.GetTop5("Artist", "Title", "Creator", 1, P, S), 3);
  EXPECT_EQ((std::array<int, 3>{P[0], P[1], P[2]}), (std::array<int, 3>{1, 0, 2}));
  EXPECT_EQ((std::array<int, 3>{S[0], S[1], S[2]}), (std::array<int, 3>{6000, 5000, 5000}));
  // More than five: the lowest fall out, an equal later one does not push in.
  for (int Score : {7000, 4000, 5000}) Record(0, 1, Score);
  Record(1, 1, 3000);
  Reload();
  ASSERT_EQ(Scores.GetTop5("Artist", "Title", "Creator", 1, P, S), 5);
  // Profile 0 now holds 7000, 5000, 5000 and 4000, and profile 1 holds 6000 and 3000. The three
  // 5000s go in profile order, so profile 2's comes last, and 4000 and 3000 drop out.
  EXPECT_EQ(P, (std::array<int, 5>{0, 1, 0, 0, 2}));
  EXPECT_EQ(S, (std::array<int, 5>{7000, 6000, 5000, 5000, 5000}));
  // The creator must match exactly, case included, and level 5 lies outside the five levels.
  EXPECT_EQ(Scores.GetTop5("Artist", "Title", "creator", 1, P, S), 0);
  EXPECT_EQ(Scores.GetTop5("Artist", "Title", "Creator", 5, P, S), 0);
}

TEST_F(ScoresTest, HandEditedScoreIsDropped) {
  Write("Anna/profile.cvp", "[profile]\nname=Anna\n[song00001]\nartist=Artist\ntitle=Title\ncreator=C\n" +
                                Entry("scoreE1", 900, 7) + Entry("scoreE2", 800, 8));
  std::string Text = Read("Anna/profile.cvp");
  // Changing the score without its CS value makes the check fail, so only the untouched 900 loads.
  Text.replace(Text.find("scoreE2=800"), 11, "scoreE2=999");
  Write("Anna/profile.cvp", Text);
  Reload();
  EXPECT_EQ(Values(0, 0), std::vector<int>{900});
}

// A dropped entry is not written back below the others, where it would reappear twice.
TEST_F(ScoresTest, DroppedEntryDoesNotComeBackAsDuplicate) {
  std::string Text = "[profile]\nname=Anna\n[song00001]\nartist=Artist\ntitle=Title\ncreator=Creator\n" +
                     Entry("scoreM1", 900, 7) + Entry("scoreM2", 800, 8) + Entry("scoreM3", 700, 9);
  Text.replace(Text.find("scoreM2=800"), 11, "scoreM2=850");
  Write("Anna/profile.cvp", Text);
  Reload();
  ASSERT_EQ(Values(0, 1), (std::vector<int>{900, 700}));
  Record(0, 0, 10);  // a song at another level saves the profile
  Reload();
  EXPECT_EQ(Values(0, 1), (std::vector<int>{900, 700}));
  // After the save no scoreM3 key remains, so the two kept scores cannot be read again from a
  // stale entry.
  EXPECT_EQ(Read("Anna/profile.cvp").find("scoreM3"), std::string::npos);
}

TEST_F(ScoresTest, GapInSongSectionsEndsTheList) {
  Write("Anna/profile.cvp", "[profile]\nname=Anna\n[song00001]\nartist=A\ntitle=T\n" + Entry("scoreE1", 1, 1, "A", "T") +
                                "[song00003]\nartist=B\ntitle=U\n" + Entry("scoreE1", 2, 2, "B", "U"));
  Reload();
  // Sections are read from song00001 upwards and reading stops at the first missing number, so
  // song00003 is never reached.
  ASSERT_EQ(Profiles.Profile[0].Song.size(), 1u);
  EXPECT_EQ(Profiles.Profile[0].Song[0].Artist, "A");
}

TEST_F(ScoresTest, LowerCaseIdentifiersAndLegacyText) {
  const std::uint64_t ID = 0x00000001ABCDEF00ull;
  const std::string CS = FormatScoreHex(ScoreCheckValue("Zoë", "T", ID, 42));
  std::string LowerCS;
  for (char C : CS) LowerCS += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  // The artist is written as the single Latin-1 byte for ë, while the check value was computed
  // from the UTF-8 name. The entry still loads, so this byte form is read as the same name. The
  // identifier and CS are in lower case.
  Write("Anna/profile.cvp", "[profile]\nname=Anna\n[song00001]\nartist=Zo\xEB\ntitle=T\nscoreH1=42\nscoreH1ID=00000001abcdef00\n"
                            "scoreH1CS=" + LowerCS + "\ntimesplayedH=x\n");
  Reload();
  ASSERT_EQ(Values(0, 2), std::vector<int>{42});
  EXPECT_EQ(Profiles.Profile[0].Song[0].Score[2][0].ID, ID);
  EXPECT_EQ(Profiles.Profile[0].Song[0].TimesPlayed[2], 0);  // unreadable counts as 0
}

TEST_F(ScoresTest, SavingWithoutChangesWritesNothing) {
  const std::string Text = "[profile]\nname=Anna\nlogin=x\n[song00001]\nartist=Artist\ntitle=Title\ncreator=Creator\n"
                           "imported=yes\nmine=kept\ntimesplayedE=3\n" + Entry("scoreE1", 9, 1) + "\n[other]\nk=v\n";
  Write("Anna/profile.cvp", Text);
  Reload();
  ASSERT_TRUE(Profiles.Profile[0].Song[0].Imported);
  // Comparing inodes also catches a save that writes a new file and renames it over the old one.
  struct stat Before{}, After{};
  ASSERT_EQ(::stat((Root / "Anna/profile.cvp").c_str(), &Before), 0);
  ASSERT_TRUE(Scores.SaveScoresAll());
  ASSERT_EQ(::stat((Root / "Anna/profile.cvp").c_str(), &After), 0);
  EXPECT_EQ(Before.st_ino, After.st_ino);  // not even replaced
  Record(0, 0, 5);
  const std::string Now = Read("Anna/profile.cvp");
  EXPECT_NE(Now.find("mine=kept"), std::string::npos);
  // Keys and sections that the scores code does not use survive a real save, as does the blank
  // line before them.
  EXPECT_NE(Now.find("[other]\nk=v\n"), std::string::npos);
  EXPECT_NE(Now.find("login=x"), std::string::npos);
  EXPECT_NE(Now.find("timesplayedE=4"), std::string::npos);
}

TEST_F(ScoresTest, ImportedMarkIsWritten) {
  MakeProfiles({"Anna"});
  Scores.AddScore(0, "A", "T", "C", 0, 1);
  // BeImported asks the save to write the imported mark, which a reload reads back as Imported.
  Profiles.Profile[0].Song[0].BeImported = true;
  ASSERT_TRUE(Scores.SaveScoresForProfile(0));
  Reload();
  EXPECT_TRUE(Profiles.Profile[0].Song[0].Imported);
}

// A section without title ends the list, so a new song gets its number; its identity is written
// even though the section exists, or the new score would stay invisible.
TEST_F(ScoresTest, DamagedSectionDoesNotSwallowNewScores) {
  Write("Anna/profile.cvp", "[profile]\nname=Anna\n[song00001]\nartist=Old\n" + Entry("scoreE1", 1, 1, "Old", "X"));
  Reload();
  ASSERT_TRUE(Profiles.Profile[0].Song.empty());
  Record(0, 0, 777);
  Reload();
  ASSERT_EQ(Profiles.Profile[0].Song.size(), 1u);
  // The reused section now carries the new song's artist, not the damaged section's Old.
  EXPECT_EQ(Profiles.Profile[0].Song[0].Artist, "Artist");
  EXPECT_EQ(Values(0, 0), std::vector<int>{777});
}

TEST_F(ScoresTest, BadNumbersAndMissingFilesAreRefused) {
  MakeProfiles({"Anna"});
  Scores.AddScore(0, "A", "T", "C", 5, 1);
  Scores.AddScore(0, "A", "T", "C", -1, 1);
  Scores.AddScore(1, "A", "T", "C", 0, 1);
  // Levels 5 and −1, and profile 1 when only profile 0 exists, are all ignored.
  EXPECT_TRUE(Profiles.Profile[0].Song.empty());
  EXPECT_FALSE(Scores.LoadScoresForProfile(4));
  EXPECT_FALSE(Scores.SaveScoresForProfile(-1));
  Scores.AddScore(0, "A", "T", "C", 4, 1);  // the fifth column is kept like the others
  std::filesystem::remove(Root / "Anna/profile.cvp");
  // The save fails when the profile file is gone and does not create it again.
  EXPECT_FALSE(Scores.SaveScoresForProfile(0));
  EXPECT_FALSE(Exists("Anna/profile.cvp"));
}

TEST_F(ScoresTest, SongNamesAreStoredAsTheFileHoldsThem) {
  MakeProfiles({"Anna"});
  // The leading space and the newline survive the save and reload, and GetTop5 finds the song
  // under the same untrimmed artist.
  Scores.AddScore(0, " Artist\n", "Title", "Creator", 0, 10);
  ASSERT_TRUE(Scores.SaveScoresForProfile(0));
  Reload();
  EXPECT_EQ(Values(0, 0), std::vector<int>{10});
  std::array<int, 5> P{}, S{};
  EXPECT_EQ(Scores.GetTop5(" Artist\n", "Title", "Creator", 0, P, S), 1);
}

}  // namespace
