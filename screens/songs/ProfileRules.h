#pragma once
// The profile mode's rules: stepping a player's profile and finding two singers on one profile.
#include <vector>

// The next (ADirection 1) or previous (-1) profile, wrapping over ACount; 0 without profiles.
int StepProfile(int AProfile, int ADirection, int ACount);
// Whether two of the first ASingers players share a profile.
bool DuplicateProfiles(const std::vector<int>& AProfiles, int ASingers);
// The next or previous player button, wrapping over ASingers.
int StepPlayer(int APlayer, int ADirection, int ASingers);
