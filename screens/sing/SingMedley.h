#pragma once
// The sing screen's part in a medley: each song plays only its section, the music fades in and
// out at its ends, and at the end of a section the next song follows at once.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "sing/Medley.h"

class TSong;

// When a medley plays ASong (its notes just loaded): cuts the song to its section and answers the
// play window (the music's volume follows it); nothing otherwise.
std::optional<TMedleySection> PrepareMedleySong(TSong& ASong);

// Records the singers' results of the section just played. With AGoOn, true when another song
// follows: it is then selected in the song list with its music opened, for the sing screen to
// show it. Without, the medley is left after this song (false).
bool FinishMedleySong(const TSong& ASong, int ASingers, bool AGoOn = true);

// The medley's place for the script's dumps: the playing song (1-based), the count, its artist
// and title; null when no medley plays.
nlohmann::json MedleyDumpState();
