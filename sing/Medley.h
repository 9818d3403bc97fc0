#pragma once
// Medleys: the part of each song that is sung in a medley, and the choice of songs (pure
// functions over loaded songs; the sing screen plays what they give).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TSong;

// A medley part of one song, in beats of its first singing part and in music seconds.
struct TMedleySection {
  int StartBeat = 0, EndBeat = 0;
  double StartTime = 0, EndTime = 0;  // seconds of the music
  bool FromHeader = false;            // the file marks it (#MEDLEYSTARTBEAT/#MEDLEYENDBEAT)
};

// A section found in the lyrics must last at least this long.
constexpr double MinFoundMedleySeconds = 20;
// Each song fades in and out over this time at the ends of its section.
constexpr double MedleyFadeSeconds = 1.5;

// The medley part of a song whose notes are loaded: the file's own section when it lies inside
// the song, else the most repeated group of lyric lines that lasts at least
// MinFoundMedleySeconds (its first appearance; of equally repeated groups the longer, then the
// earlier). None when neither exists. AProblem is set when the file's section was unusable.
std::optional<TMedleySection> FindMedleySection(const TSong& ASong, std::string* AProblem = nullptr);

// One song of a medley.
struct TMedleyEntry {
  TSong* Song = nullptr;
  TMedleySection Section;
};

// Picks up to ACount songs of AEligible (songs with a section) in a random order of the seed;
// fewer when there are not so many.
std::vector<TMedleyEntry> PlanMedley(const std::vector<TMedleyEntry>& AEligible, int ACount, std::uint32_t ASeed);

// The music volume (0..1) at ATime within a section: a linear fade in over the first and out
// over the last MedleyFadeSeconds (shorter for a short section).
double MedleyVolume(const TMedleySection& ASection, double ATime);
