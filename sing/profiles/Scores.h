#pragma once
// High scores per profile, song and level, kept in each profile's profile.cvp: loading into the
// profile entries, adding a sung score, saving only what changed, and the top five of a song.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/profiles/Profile.h"

class TScores {
 public:
  explicit TScores(TProfile& AProfile);

  void ClearScoresForProfile(int AProfileNum);
  void ClearScoresAllProfiles();
  // False when the number is invalid or the file cannot be read (the profile then has no songs).
  bool LoadScoresForProfile(int AProfileNum);
  void LoadScoresAllProfiles();
  // ALevel 0..4 (the difficulty; 4 is a fifth column kept for the files' sake).
  void AddScore(int AProfileNum, std::string_view AArtist, std::string_view ATitle, std::string_view ACreator,
                int ALevel, std::int32_t AScore);
  void SortScoresForSong(int AProfileNum, int ASongNum);
  // Writes the differences into the profile's file, replacing it atomically. False when the file
  // is missing or cannot be read or written; nothing is written then.
  bool SaveScoresForProfile(int AProfileNum);
  bool SaveScoresAll();
  // The best five scores of a song at a level across all profiles, equal scores in profile order.
  // Returns the count; ATop5P receives the profile numbers and ATop5S the scores.
  int GetTop5(std::string_view AArtist, std::string_view ATitle, std::string_view ACreator, int ALevel,
              std::array<int, 5>& ATop5P, std::array<int, 5>& ATop5S) const;

  // Source of the 32-bit random numbers that make the identifiers (tests install their own).
  void SetRandomSource(std::function<std::uint32_t()> ASource) { FRandom = std::move(ASource); }

 private:
  std::uint64_t NewID();

  TProfile& FProfile;
  std::function<std::uint32_t()> FRandom;
};

extern std::unique_ptr<TScores> Scores;
