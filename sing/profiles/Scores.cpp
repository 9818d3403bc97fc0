/*
 * Works on the Song lists inside FProfile's profile entries. Loading replaces a profile's list
 * with what its profile.cvp holds, and AddScore appends through AddSongScore with a fresh random
 * identifier. Saving rereads the file and writes the list over it through WriteProfileScores.
 * Every method that takes a profile number checks it with ValidNumber before touching an entry.
 * GetTop5 merges one song's scores across all profiles into two parallel arrays.
 */
#include "sing/profiles/Scores.h"

#include <random>

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/profiles/ProfileIni.h"
#include "sing/profiles/ScoresFile.h"

std::unique_ptr<TScores> Scores;

TScores::TScores(TProfile& AProfile) : FProfile(AProfile) {
  // The lambda owns a Mersenne Twister seeded once from std::random_device, so each call continues
  // the same sequence.
  FRandom = [Engine = std::mt19937(std::random_device{}())]() mutable { return static_cast<std::uint32_t>(Engine()); };
}

std::uint64_t TScores::NewID() {
  // Two 32-bit draws make up the identifier, the first in the upper half. For example, draws 1 and
  // 2 give 0x0000000100000002.
  const std::uint64_t High = FRandom();
  return (High << 32) | FRandom();
}

void TScores::ClearScoresForProfile(int AProfileNum) {
  if (FProfile.ValidNumber(AProfileNum)) FProfile.Profile[static_cast<size_t>(AProfileNum)].Song.clear();
}

void TScores::ClearScoresAllProfiles() {
  for (TProfileEntry& Entry : FProfile.Profile) Entry.Song.clear();
}

bool TScores::LoadScoresForProfile(int AProfileNum) {
  if (!FProfile.ValidNumber(AProfileNum)) return false;
  auto& Songs = FProfile.Profile[static_cast<size_t>(AProfileNum)].Song;
  const auto Ini = TProfileIni::LoadFromFile(FProfile.ProfileFile(AProfileNum));
  if (!Ini) {
    // An unreadable file leaves the profile with no songs rather than with those loaded before.
    Songs.clear();
    return false;
  }
  Songs = ReadProfileScores(*Ini);
  return true;
}

void TScores::LoadScoresAllProfiles() {
  Profiler().Event("Scores.LoadScoresAllProfiles", petBegin, ptMain);
  for (int I = 0; I < FProfile.GetProfilesCount(); ++I) LoadScoresForProfile(I);
  Profiler().Event("Scores.LoadScoresAllProfiles", petEnd, ptMain);
}

void TScores::AddScore(int AProfileNum, std::string_view AArtist, std::string_view ATitle, std::string_view ACreator,
                       int ALevel, std::int32_t AScore) {
  // Valid levels are 0 to ScoreLevelCount - 1. A bad profile or level is logged and the score is
  // dropped.
  if (!FProfile.ValidNumber(AProfileNum) || ALevel < 0 || ALevel >= ScoreLevelCount) {
    Log.Error("TScores.AddScore", "no profile " + std::to_string(AProfileNum) + " or level " + std::to_string(ALevel));
    return;
  }
  AddSongScore(FProfile.Profile[static_cast<size_t>(AProfileNum)].Song, AArtist, ATitle, ACreator, ALevel, AScore,
               NewID());
}

void TScores::SortScoresForSong(int AProfileNum, int ASongNum) {
  if (!FProfile.ValidNumber(AProfileNum)) return;
  auto& Songs = FProfile.Profile[static_cast<size_t>(AProfileNum)].Song;
  // A song number out of range is ignored without a log entry.
  if (ASongNum >= 0 && static_cast<size_t>(ASongNum) < Songs.size()) SortSongScores(Songs[static_cast<size_t>(ASongNum)]);
}

bool TScores::SaveScoresForProfile(int AProfileNum) {
  if (!FProfile.ValidNumber(AProfileNum)) return false;
  const auto File = FProfile.ProfileFile(AProfileNum);
  // Without the file (removed meanwhile, or unreadable) the profile's name and keys are unknown:
  // writing a file of scores alone would lose them.
  auto Ini = TProfileIni::LoadFromFile(File);
  if (!Ini) {
    Log.Error("TScores.SaveScoresForProfile", "cannot read " + File.string());
    return false;
  }
  WriteProfileScores(*Ini, FProfile.Profile[static_cast<size_t>(AProfileNum)].Song);
  // When the file already holds every value, nothing is written and the save counts as a success.
  if (!Ini->Modified()) return true;
  if (!Ini->SaveToFile(File)) {
    Log.Error("TScores.SaveScoresForProfile", "cannot write " + File.string());
    return false;
  }
  return true;
}

bool TScores::SaveScoresAll() {
  bool Ok = true;
  // SaveScoresForProfile is called before the && test, so every profile is saved even after an
  // earlier failure. The result is false if any save failed.
  for (int I = 0; I < FProfile.GetProfilesCount(); ++I) Ok = SaveScoresForProfile(I) && Ok;
  return Ok;
}

int TScores::GetTop5(std::string_view AArtist, std::string_view ATitle, std::string_view ACreator, int ALevel,
                     std::array<int, 5>& ATop5P, std::array<int, 5>& ATop5S) const {
  // For an invalid level, both arrays are left untouched.
  if (ALevel < 0 || ALevel >= ScoreLevelCount) return 0;
  // The names are cleaned the way the files store them, so they compare equal to the loaded songs.
  const std::string Artist = CleanIniValue(AArtist), Title = CleanIniValue(ATitle), Creator = CleanIniValue(ACreator);
  int Count = 0;
  for (int P = 0; P < FProfile.GetProfilesCount(); ++P) {
    for (const TProfileSong& Song : FProfile.Profile[static_cast<size_t>(P)].Song) {
      if (Song.Artist != Artist || Song.Title != Title || Song.Creator != Creator) continue;
      for (const TProfileSongScore& Entry : Song.Score[static_cast<size_t>(ALevel)]) {
        // Before the first strictly lower score, so equal scores keep profile order.
        int Place = 0;
        while (Place < Count && ATop5S[static_cast<size_t>(Place)] >= Entry.Score) ++Place;
        if (Place >= 5) continue;
        // Shifting starts at min(Count, 4), so with five held the lowest falls off the end.
        for (int I = std::min(Count, 4); I > Place; --I) {
          ATop5P[static_cast<size_t>(I)] = ATop5P[static_cast<size_t>(I) - 1];
          ATop5S[static_cast<size_t>(I)] = ATop5S[static_cast<size_t>(I) - 1];
        }
        ATop5P[static_cast<size_t>(Place)] = P;
        ATop5S[static_cast<size_t>(Place)] = Entry.Score;
        Count = std::min(Count + 1, 5);
      }
      // Only a profile's first song with matching names is counted.
      break;  // the first matching song of a profile
    }
  }
  return Count;
}
