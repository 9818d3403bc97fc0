#pragma once
// The names screen's rules: which keys type, what a typed name may hold, stepping and deleting
// profiles, and the duplicate-name check.
#include <optional>
#include <string>
#include <vector>

// The character a key types on the names screen, or nothing for keys that do not type.
std::optional<char> NameKeyCharacter(unsigned AKey, unsigned ACharCode);
// The name after typing AChar, or nothing when the result would not be a valid profile name
// (profile names forbid some characters the keys can type, and the text must match the profile).
std::optional<std::string> TypeNameCharacter(const std::string& AName, char AChar);
// The name without its last character (a whole UTF-8 sequence); an empty name stays empty.
std::string DropNameCharacter(const std::string& AName);
// A name the game made up for a new profile ("New Plr 001"): typing into it untouched replaces it.
bool IsGeneratedName(const std::string& AName);
// Whether one of the first APlayers names is empty.
bool EmptyName(const std::vector<std::string>& ANames, int APlayers);
// Whether two of the first APlayers names are equal (exact comparison).
bool DuplicateNames(const std::vector<std::string>& ANames, int APlayers);
// The profile a player has after the profile ADeleted was removed and ANewCount remain: the one
// before it, wrapping to the last; -1 when no profile is left.
int ProfileAfterDelete(int ADeleted, int ANewCount);
// Profile numbers for APlayers players: a player without one (-1) takes its own index when that
// profile exists, otherwise the first profile no other player uses; -1 when none is free.
std::vector<int> AssignPlayerProfiles(std::vector<int> AProfileNums, int APlayers, int AProfileCount);
