#pragma once
// Player profiles: one folder per profile below the profiles directory, each holding
// "profile.cvp" (name, lock, avatar and the high scores) and optionally an avatar picture.
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/profiles/ProfileSong.h"

inline constexpr std::string_view ProfileFileName = "profile.cvp";
inline constexpr std::string_view ProfileSection = "profile";

// A loaded avatar picture. The drawing code derives its texture holder from this, so profiles
// need not know about textures.
class TAvatarTexture {
 public:
  virtual ~TAvatarTexture() = default;
};

struct TProfileEntry {
  std::string Dir;         // folder name relative to the profiles directory, ending with '/'
  std::string Name;        // key "name"
  std::string NewName;     // pending new name; empty when none
  bool Locked = false;     // key "locked" = "yes"
  std::string AvatarName;  // plain file name inside the folder (key "avatar"); empty when none
  std::shared_ptr<TAvatarTexture> AvatarTexture;  // filled by LoadAvatar
  std::vector<TProfileSong> Song;                 // the high scores
};

// Not empty, not "." or "..", no control characters and none of " * / : < > ? \ |.
bool IsValidProfileName(std::string_view AName);
// A file name without any folder part (no '/' or '\', not "." or "..", no control characters).
bool IsPlainFileName(std::string_view AName);
// Player slots after profile ADeleted was removed and ANewCount profiles remain: later profiles
// move down by one and every slot is limited to the new last profile number (-1 when none is left).
void AdjustSlotsAfterDelete(std::span<int> ASlots, int ADeleted, int ANewCount);

class TProfile {
 public:
  // Loads an avatar file; returns nullptr when it cannot.
  using TAvatarLoader = std::function<std::shared_ptr<TAvatarTexture>(const std::filesystem::path& AFile)>;

  // APath: the profiles directory (a trailing '/' is added when missing).
  explicit TProfile(std::string APath = {});

  const std::string& Path() const { return FPath; }
  void SetPath(std::string APath);

  std::vector<TProfileEntry> Profile;     // index = profile number
  std::vector<std::string> SkipProfileA;  // names for which no profile shall be created

  void ClearProfiles() { Profile.clear(); }
  void LoadProfiles();
  // Applies every pending rename.
  void SaveProfiles();
  int GetProfilesCount() const { return static_cast<int>(Profile.size()); }
  int GetProfileNumber(std::string_view AProfileName) const;
  bool CreateProfile(const std::string& AProfileName);
  // Creates "New Plr 001" or the first following number that is free; false when none is.
  bool CreateProfileRandom();
  bool ChangeProfileName(int AProfileNum, const std::string& AProfileName);
  bool UpdateProfileName(int AProfileNum);
  void UndoAllChanges();
  bool DeleteProfile(int AProfileNum);
  void AddProfileToSkip(const std::string& AProfileName) { SkipProfileA.push_back(AProfileName); }
  bool SkipProfile(std::string_view AProfileName) const;
  void LoadAvatar(int AProfileNum);
  // Loads the profile's avatar unless it has one loaded; the profile's texture afterwards.
  std::shared_ptr<TAvatarTexture> Avatar(int AProfileNum);

  // The six player slots that hold profile numbers (the settings' ProfileNum). DeleteProfile
  // keeps them pointing at the same profiles. The span must outlive this object or be reset.
  void SetPlayerSlots(std::span<int> ASlots) { FPlayerSlots = ASlots; }
  // Each slot gets the number of the profile named like the player (-1 when none is).
  void ResolvePlayerSlots(std::span<const std::string> ANames, std::span<int> ASlots) const;
  void SetAvatarLoader(TAvatarLoader ALoader) { FAvatarLoader = std::move(ALoader); }

  bool ValidNumber(int AProfileNum) const { return AProfileNum >= 0 && AProfileNum < GetProfilesCount(); }
  // Profiles directory + Dir (+ "profile.cvp") of a valid profile number.
  std::filesystem::path ProfileFolder(int AProfileNum) const;
  std::filesystem::path ProfileFile(int AProfileNum) const;

 private:
  // The folder a profile of that name lives in.
  std::filesystem::path FolderOfName(std::string_view AProfileName) const;

  std::string FPath;
  std::span<int> FPlayerSlots;
  TAvatarLoader FAvatarLoader;
};

extern std::unique_ptr<TProfile> Profile;
