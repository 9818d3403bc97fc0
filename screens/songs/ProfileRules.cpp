/*
 * Provides wrap-around stepping through profiles and player buttons, and a pairwise duplicate
 * check over the active singers' profiles.
 */
#include "screens/songs/ProfileRules.h"

#include <algorithm>

int StepProfile(int AProfile, int ADirection, int ACount) {
  // Without profiles there is nothing to step through (and nothing to divide by).
  if (ACount <= 0) return 0;
  // The second modulo keeps a step back from 0 in range. Profile 0 with direction -1 and count 4
  // gives ((-1 % 4) + 4) % 4 = 3.
  return ((AProfile + ADirection) % ACount + ACount) % ACount;
}

bool DuplicateProfiles(const std::vector<int>& AProfiles, int ASingers) {
  // Only the first ASingers entries are compared, bounded by the vector's size.
  const int N = std::min(ASingers, static_cast<int>(AProfiles.size()));
  for (int A = 0; A < N; ++A)
    for (int B = A + 1; B < N; ++B)
      if (AProfiles[static_cast<std::size_t>(A)] == AProfiles[static_cast<std::size_t>(B)]) return true;
  return false;
}

int StepPlayer(int APlayer, int ADirection, int ASingers) {
  if (ASingers <= 0) return 0;
  return ((APlayer + ADirection) % ASingers + ASingers) % ASingers;
}
