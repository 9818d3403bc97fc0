/*
 * Maps a profile's song list to and from its profile.cvp sections, numbered from 1 through
 * SongSectionName. Reading stops at the first number lacking artist or title, and it drops score
 * entries whose stored check value differs from ScoreCheckValue over artist, title, ID and score.
 * Writing compares each key with what the file holds, so TProfileIni::Modified afterwards tells
 * whether a save is needed. AddSongScore and SortSongScores keep the levels of an existing song
 * sorted highest first and at most MaxScoresPerLevel long.
 */
#include "sing/profiles/ScoresFile.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Example: ScoreKey('E', 3) is "scoreE3". Lookups lower-case it, while newly written lines keep
// the capital letter.
std::string ScoreKey(char ALetter, int AK) { return std::string("score") + ALetter + std::to_string(AK); }
std::string TimesPlayedKey(char ALetter) { return std::string("timesplayed") + ALetter; }

// Writes AValue unless the file already holds it; an absent key counts as empty.
void WriteIfDifferent(TProfileIni& AIni, const std::string& ASection, std::string_view AKey, std::string_view AValue) {
  // An empty value for an absent key adds nothing, so an empty creator does not create a
  // "creator=" line.
  if (AValue.empty() && !AIni.ValueExists(ASection, AKey)) return;
  AIni.WriteString(ASection, AKey, AValue);
}

}  // namespace

std::vector<TProfileSong> ReadProfileScores(const TProfileIni& AIni) {
  std::vector<TProfileSong> Songs;
  for (int N = 1; N < std::numeric_limits<int>::max(); ++N) {
    const std::string Section = SongSectionName(N);
    const auto Artist = AIni.ReadString(Section, "artist");
    const auto Title = AIni.ReadString(Section, "title");
    // The first song number without both artist and title ends the list, even if higher-numbered
    // sections follow.
    if (!Artist || !Title) break;
    TProfileSong& Song = Songs.emplace_back();
    Song.Artist = *Artist;
    Song.Title = *Title;
    Song.Creator = AIni.ReadString(Section, "creator", "");
    // Only the exact value "yes" marks a song as imported.
    Song.Imported = AIni.ReadString(Section, "imported", "") == "yes";
    for (int Level = 0; Level < ScoreLevelCount; ++Level) {
      const char L = ScoreLevelLetters[static_cast<size_t>(Level)];
      Song.TimesPlayed[static_cast<size_t>(Level)] =
          ParseScoreInt(AIni.ReadString(Section, TimesPlayedKey(L), "")).value_or(0);
      for (int K = 1; K <= MaxScoresPerLevel; ++K) {
        const std::string Key = ScoreKey(L, K);
        const auto Score = AIni.ReadString(Section, Key);
        // A level's scores are read up to the first missing k, so a gap hides the entries after
        // it.
        if (!Score) break;
        TProfileSongScore Entry;
        Entry.Score = ParseScoreInt(*Score).value_or(0);
        // A missing or unreadable ID or CS key reads as 0. That usually fails the check below, and
        // the entry is then dropped.
        Entry.ID = ParseScoreHex(AIni.ReadString(Section, Key + "ID", "")).value_or(0);
        Entry.CS = ParseScoreHex(AIni.ReadString(Section, Key + "CS", "")).value_or(0);
        // The check uses the artist and title as stored in the file, the same cleaned forms
        // AddSongScore uses to compute it.
        if (ScoreCheckValue(Song.Artist, Song.Title, Entry.ID, Entry.Score) == Entry.CS)
          Song.Score[static_cast<size_t>(Level)].push_back(Entry);
      }
    }
  }
  return Songs;
}

void WriteProfileScores(TProfileIni& AIni, std::span<const TProfileSong> ASongs) {
  for (size_t I = 0; I < ASongs.size(); ++I) {
    const TProfileSong& Song = ASongs[I];
    const std::string Section = SongSectionName(static_cast<int>(I) + 1);
    // Also for an existing section: a damaged one must not hide the scores written below.
    WriteIfDifferent(AIni, Section, "artist", Song.Artist);
    WriteIfDifferent(AIni, Section, "title", Song.Title);
    WriteIfDifferent(AIni, Section, "creator", Song.Creator);
    // This only ever adds "imported=yes". An existing flag is never removed here.
    if ((Song.Imported || Song.BeImported) && AIni.ReadString(Section, "imported", "") != "yes")
      AIni.WriteString(Section, "imported", "yes");
    for (int Level = 0; Level < ScoreLevelCount; ++Level) {
      const char L = ScoreLevelLetters[static_cast<size_t>(Level)];
      const std::int32_t Played = Song.TimesPlayed[static_cast<size_t>(Level)];
      // A zero play count leaves any existing key as the file has it.
      if (Played > 0) AIni.WriteString(Section, TimesPlayedKey(L), std::to_string(Played));
      const auto& Entries = Song.Score[static_cast<size_t>(Level)];
      for (int K = 1; K <= MaxScoresPerLevel; ++K) {
        const std::string Key = ScoreKey(L, K);
        // Keys for k beyond the entries are removed, including all three keys of a dropped entry.
        if (static_cast<size_t>(K) > Entries.size()) {
          AIni.DeleteKey(Section, Key);
          AIni.DeleteKey(Section, Key + "ID");
          AIni.DeleteKey(Section, Key + "CS");
          continue;
        }
        const TProfileSongScore& Entry = Entries[static_cast<size_t>(K) - 1];
        const auto FileScore = ParseScoreInt(AIni.ReadString(Section, Key, ""));
        const std::string ID = FormatScoreHex(Entry.ID), CS = FormatScoreHex(Entry.CS);
        // An entry whose score, ID and CS already match is skipped. Otherwise all three keys are
        // rewritten together.
        if (FileScore == Entry.Score && AIni.ReadString(Section, Key + "ID") == ID &&
            AIni.ReadString(Section, Key + "CS") == CS)
          continue;
        AIni.WriteString(Section, Key, std::to_string(Entry.Score));
        AIni.WriteString(Section, Key + "ID", ID);
        AIni.WriteString(Section, Key + "CS", CS);
      }
    }
  }
}

void SortSongScores(TProfileSong& ASong) {
  // A stable sort keeps equal scores in their insertion order, so an earlier entry stays ahead of
  // a later equal one.
  for (auto& Entries : ASong.Score)
    std::stable_sort(Entries.begin(), Entries.end(),
                     [](const TProfileSongScore& A, const TProfileSongScore& B) { return A.Score > B.Score; });
}

size_t AddSongScore(std::vector<TProfileSong>& ASongs, std::string_view AArtist, std::string_view ATitle,
                    std::string_view ACreator, int ALevel, std::int32_t AScore, std::uint64_t AID) {
  // The song as the file will name it, so the check value and the match survive a reload.
  const std::string Artist = CleanIniValue(AArtist), Title = CleanIniValue(ATitle),
                    Creator = CleanIniValue(ACreator);
  // The check value is computed over the cleaned names that the file will hold.
  const TProfileSongScore Entry{AScore, AID, ScoreCheckValue(Artist, Title, AID, AScore)};
  const auto Level = static_cast<size_t>(ALevel);
  const auto Found = std::find_if(ASongs.begin(), ASongs.end(), [&](const TProfileSong& Song) {
    return Song.Artist == Artist && Song.Title == Title && Song.Creator == Creator;
  });
  if (Found == ASongs.end()) {
    TProfileSong& Song = ASongs.emplace_back();
    Song.Artist = Artist;
    Song.Title = Title;
    Song.Creator = Creator;
    // A new song starts with one play at this level and needs no sorting.
    Song.TimesPlayed[Level] = 1;
    Song.Score[Level].push_back(Entry);
    return ASongs.size() - 1;
  }
  Found->Score[Level].push_back(Entry);
  // The play count stops at the int32 maximum instead of overflowing.
  if (Found->TimesPlayed[Level] < std::numeric_limits<std::int32_t>::max()) ++Found->TimesPlayed[Level];
  SortSongScores(*Found);
  // Trimming follows the sort, so the lowest entry goes. A new score below five kept ones is
  // dropped, but the play is still counted.
  if (Found->Score[Level].size() > MaxScoresPerLevel) Found->Score[Level].resize(MaxScoresPerLevel);
  return static_cast<size_t>(Found - ASongs.begin());
}
