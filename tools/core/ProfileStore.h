#pragma once
// The profile folders as the tools manage them: listing every sub-folder of the profiles
// directory with its name, adding, editing and deleting profiles. Names follow the game's
// profile-name rule; every change to profile.cvp goes through the game's line-keeping INI text,
// so high scores and unknown keys survive.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* NameNotFound = "Error - Name not found";
inline constexpr const char* AvatarFileName = "avatar.jpg";

struct TToolsProfile {
  std::string Name;    // shown in the list
  std::string Folder;  // the sub-folder's name
};

// What the profile form edits.
struct TProfileForm {
  std::string Name;
  std::string Login;
  bool Locked = false;
  std::string SetAvatar;             // avatar file name stored in the profile; empty when none
  std::filesystem::path AvatarPath;  // the picture shown; empty when none
};

// The outcome of an operation: empty Message means success.
struct TProfileResult {
  bool Ok = false;
  std::string Message;
  std::string Folder;  // the profile's folder name after Add
};

class TToolsProfileStore {
 public:
  using TRandom = std::function<std::uint32_t()>;

  // AProfilesDir: the game's Profiles folder (it may not exist yet).
  explicit TToolsProfileStore(std::filesystem::path AProfilesDir);

  // Every sub-folder, sorted by folder name, with the name of its profile file.
  std::vector<TToolsProfile> List() const;

  // The form's values from the profile in AFolder. Message set when the avatar cannot be found.
  TProfileResult Load(const std::string& AFolder, TProfileForm& AForm) const;
  // Adds a profile; AListed is the current list (names compare without regard to case). A folder
  // of that name already in use gets a random number appended.
  TProfileResult Add(const TProfileForm& AForm, const std::vector<TToolsProfile>& AListed);
  // Writes the form into the profile of AFolder.
  TProfileResult Save(const std::string& AFolder, const TProfileForm& AForm) const;
  // Removes the folder and everything in it, without following links.
  TProfileResult Delete(const std::string& AFolder) const;

  // Numbers below 2^31 - 1 for free folder names (tests install their own).
  void SetRandom(TRandom ARandom) { FRandom = std::move(ARandom); }
  const std::filesystem::path& Dir() const { return FDir; }

 private:
  // AFolder must be one plain name below the profiles directory.
  bool ValidFolder(const std::string& AFolder) const;

  std::filesystem::path FDir;
  TRandom FRandom;
};

// Texts the profile manager shows.
inline constexpr const char* ProfileExistsText =
    "Cannot create this profile because there already exists profile with this name";
inline constexpr const char* ProfileBadNameText =
    "A profile name must not be empty, \".\" or \"..\" and must not contain control characters or any of \" * / : < > "
    "? \\ |";
inline constexpr const char* AvatarCopyText = "Cannot copy avatar file to profile folder!";
inline constexpr const char* AvatarLoadText = "Cannot load avatar.";
std::string DeleteQuestion(const std::string& AFolder);
