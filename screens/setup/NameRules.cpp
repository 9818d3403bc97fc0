/*
 * Pure rules for the names screen, working on names as UTF-8 strings and on profile numbers.
 * Typing goes through NameKeyCharacter and then TypeNameCharacter, which accepts the longer name
 * only if the profile rules allow it. DropNameCharacter undoes one character. The other functions
 * check the first APlayers names and give players profiles after a delete or at set-up.
 */
#include "screens/setup/NameRules.h"

#include <algorithm>
#include <string_view>

#include "app/profiles/Profile.h"

std::optional<char> NameKeyCharacter(unsigned AKey, unsigned ACharCode) {
  const bool Types = (AKey >= 32 && AKey <= 34) || AKey == 39 || AKey == 42 || AKey == 44 || AKey == 45 ||
                     (AKey >= 47 && AKey <= 57) || AKey == 59 || AKey == 63 || (AKey >= 97 && AKey <= 122);
  if (!Types) return std::nullopt;
  // The character typed (shift gives capitals); its low byte, as the key code table is ASCII.
  const char C = static_cast<char>(ACharCode & 0xFF);
  // A zero char code falls back to the key code itself; key codes outside the listed ones type
  // nothing.
  return C != 0 ? std::optional<char>(C) : std::optional<char>(static_cast<char>(AKey));
}

std::optional<std::string> TypeNameCharacter(const std::string& AName, char AChar) {
  std::string Result = AName + AChar;
  if (!IsValidProfileName(Result)) return std::nullopt;
  return Result;
}

std::string DropNameCharacter(const std::string& AName) {
  std::string Result = AName;
  if (Result.empty()) return Result;
  // Drop continuation bytes too, so no half character is left behind.
  while (!Result.empty() && (static_cast<unsigned char>(Result.back()) & 0xC0) == 0x80) Result.pop_back();
  if (!Result.empty()) Result.pop_back();
  return Result;
}

bool IsGeneratedName(const std::string& AName) {
  static constexpr std::string_view Prefix = "New Plr ";
  // Exactly the prefix and three digits: "New Plr 001" matches, while "New Plr 01" and "New Plr
  // 0012" do not.
  if (AName.size() != Prefix.size() + 3 || !AName.starts_with(Prefix)) return false;
  return std::all_of(AName.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), AName.end(),
                     [](char C) { return C >= '0' && C <= '9'; });
}

bool EmptyName(const std::vector<std::string>& ANames, int APlayers) {
  // Only names that exist are checked, so a vector shorter than APlayers limits the check.
  const int N = std::min(APlayers, static_cast<int>(ANames.size()));
  return std::any_of(ANames.begin(), ANames.begin() + N, [](const std::string& A) { return A.empty(); });
}

bool DuplicateNames(const std::vector<std::string>& ANames, int APlayers) {
  const int N = std::min(APlayers, static_cast<int>(ANames.size()));
  for (int A = 0; A < N; ++A)
    for (int B = A + 1; B < N; ++B)
      if (ANames[static_cast<std::size_t>(A)] == ANames[static_cast<std::size_t>(B)]) return true;
  return false;
}

int ProfileAfterDelete(int ADeleted, int ANewCount) {
  if (ANewCount <= 0) return -1;
  // For example, deleting profile 0 with 3 left gives ((-1 % 3) + 3) % 3 = 2, the last one;
  // deleting profile 2 with 2 left gives 1.
  return ((ADeleted - 1) % ANewCount + ANewCount) % ANewCount;
}

std::vector<int> AssignPlayerProfiles(std::vector<int> AProfileNums, int APlayers, int AProfileCount) {
  // Missing players are padded with -1; entries past APlayers are never read and are returned
  // unchanged.
  if (static_cast<int>(AProfileNums.size()) < APlayers) AProfileNums.resize(static_cast<std::size_t>(APlayers), -1);
  auto Used = [&](int AProfile) {
    return std::find(AProfileNums.begin(), AProfileNums.begin() + APlayers, AProfile) !=
           AProfileNums.begin() + APlayers;
  };
  for (int I = 0; I < APlayers; ++I) {
    int& Num = AProfileNums[static_cast<std::size_t>(I)];
    // Numbers of profiles that no longer exist are treated as unassigned.
    if (Num >= AProfileCount) Num = -1;
    if (Num >= 0) continue;
    // Players are filled in order, so an earlier player's new profile already counts as used. For
    // example, {-1, 0} with 3 profiles gives player 0 profile 1, since 0 is taken.
    if (I < AProfileCount && !Used(I)) {
      Num = I;
      continue;
    }
    for (int P = 0; P < AProfileCount; ++P)
      if (!Used(P)) {
        Num = P;
        break;
      }
  }
  return AProfileNums;
}
