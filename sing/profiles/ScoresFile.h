#pragma once
// The high-score sections of profile.cvp: "song00001", "song00002", ... each with artist, title,
// creator, imported, timesplayed<L> and score<L><k> with its ID and CS keys (L = E M H D T, k = 1..5).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/profiles/ProfileIni.h"
#include "app/profiles/ProfileSong.h"

// The songs of a profile file, up to the first section without artist or title. Entries whose
// check value does not match are left out; unreadable numbers count as 0.
std::vector<TProfileSong> ReadProfileScores(const TProfileIni& AIni);

// Writes ASongs over the file's song sections, touching only keys whose value differs. Score keys
// beyond a level's entries are removed so that a dropped entry cannot come back as a duplicate.
void WriteProfileScores(TProfileIni& AIni, std::span<const TProfileSong> ASongs);

// Orders every level by score, highest first; equal scores keep their order.
void SortSongScores(TProfileSong& ASong);

// Adds a score with identifier AID at ALevel (0..4) to the first song matching artist, title and
// creator exactly, or to a new song appended to ASongs. Keeps the best five per level and counts
// the play. Returns the index of the song.
size_t AddSongScore(std::vector<TProfileSong>& ASongs, std::string_view AArtist, std::string_view ATitle,
                    std::string_view ACreator, int ALevel, std::int32_t AScore, std::uint64_t AID);
