#pragma once
// The song menu's medley entry: how many songs of the shown category can be in a medley, the
// chosen length (3, 5 or 10 songs) and the start of a medley.
#include <string>
#include <vector>

#include "sing/MedleyGame.h"

class TSong;

class TSongMenuMedley {
 public:
  // Finds the songs of the shown list (its visible songs) that can be in a medley.
  void Count(const std::vector<TSong*>& AEntries);
  int Eligible() const { return static_cast<int>(FEligible.size()); }
  int Size() const { return MedleySizes[FSizeIndex]; }
  // One length on (ADirection 1) or back (-1), stopping at the ends.
  void StepSize(int ADirection);
  // "Medley: 5 songs"
  std::string ButtonText() const;
  // "Eligible for a medley: 12"
  std::string EligibleText() const;
  // Starts a medley of Size() songs of the list in a random order (all of them when there are
  // fewer) and selects its first song in the song list with its music open. False when no song
  // of the list can be in a medley.
  bool Start(const std::vector<TSong*>& AEntries);

 private:
  int FSizeIndex = 0;
  std::vector<TMedleyEntry> FEligible;
};

// The songs of the shown list: visible, not category headings.
std::vector<TSong*> ShownSongs(const std::vector<TSong*>& AEntries);
