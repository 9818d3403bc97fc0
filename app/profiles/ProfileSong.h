#pragma once
// High-score records of one profile and the check value that ties a stored score to its song.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int ScoreLevelCount = 5;  // Easy, Medium, Hard, Dynamic and a fifth column kept as is
constexpr int MaxScoresPerLevel = 5;
// Level letters used in the key names of profile.cvp.
constexpr std::array<char, ScoreLevelCount> ScoreLevelLetters = {'E', 'M', 'H', 'D', 'T'};

struct TProfileSongScore {
  std::int32_t Score = 0;
  std::uint64_t ID = 0;  // random identifier of the entry
  std::uint64_t CS = 0;  // ScoreCheckValue of (artist, title, ID, score)
  bool operator==(const TProfileSongScore&) const = default;
};

struct TProfileSong {
  std::string Artist, Title, Creator;
  std::array<std::vector<TProfileSongScore>, ScoreLevelCount> Score;  // per level, best first
  std::array<std::int32_t, ScoreLevelCount> TimesPlayed{};
  bool Imported = false;    // the file marks the scores as imported
  bool BeImported = false;  // imported scores arrived during this run
  bool operator==(const TProfileSong&) const = default;
};

// The check value of a stored score: FNV-1a 64 (offset basis 0xCBF29CE484222325,
// prime 0x100000001B3) over the bytes
//   len(artist) artist len(title) title ID score
// where each length is the UTF-8 byte count as 4 bytes big-endian, the texts are their UTF-8
// bytes, ID is 8 bytes big-endian and score 4 bytes big-endian (two's complement).
// Stored files depend on it: changing it drops every score written so far.
std::uint64_t ScoreCheckValue(std::string_view AArtist, std::string_view ATitle, std::uint64_t AID,
                              std::int32_t AScore);

// 16 upper-case hexadecimal digits, most significant first.
std::string FormatScoreHex(std::uint64_t AValue);
// 1 to 16 hexadecimal digits in either case; std::nullopt for anything else.
std::optional<std::uint64_t> ParseScoreHex(std::string_view AText);
// A decimal number in the range of the type, with an optional sign; std::nullopt otherwise.
std::optional<std::int32_t> ParseScoreInt(std::string_view AText);

// Section name of song ANumber (1-based): "song" and the number with at least five digits.
std::string SongSectionName(int ANumber);
