/*
 * Keeps the list of player profiles, one entry per subfolder of the profiles directory whose
 * "profile.cvp" can be read through TProfileIni. LoadProfiles rebuilds the list from disk, and
 * CreateProfile adds a new folder and file to it. Renames happen in two steps: ChangeProfileName
 * only stages NewName, and SaveProfiles or UpdateProfileName then moves the folder and rewrites
 * the name key. DeleteProfile removes an entry and renumbers the caller's player slots through the
 * span given to SetPlayerSlots. Avatars are loaded lazily through the loader set with
 * SetAvatarLoader.
 */
#include "app/profiles/Profile.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Path.h"
#include "app/Profiler.h"
#include "app/profiles/ProfileIni.h"

namespace fs = std::filesystem;

std::unique_ptr<TProfile> Profile;

namespace {

// Rejects bytes below 0x20 and DEL, and also the C1 controls, which UTF-8 encodes as 0xC2 followed
// by 0x80..0x9F. For example "a\tb" returns true.
bool HasControlCharacter(std::string_view AText) {
  for (size_t I = 0; I < AText.size(); ++I) {
    const auto C = static_cast<unsigned char>(AText[I]);
    if (C < 0x20 || C == 0x7F) return true;
    // U+0080..U+009F in UTF-8
    if (C == 0xC2 && I + 1 < AText.size() && static_cast<unsigned char>(AText[I + 1]) <= 0x9F &&
        static_cast<unsigned char>(AText[I + 1]) >= 0x80)
      return true;
  }
  return false;
}

// Uses symlink_status, so a dangling symlink still counts as taken. On an error the status is "not
// found", so the function returns false.
bool Exists(const fs::path& APath) {
  std::error_code Error;
  return fs::exists(fs::symlink_status(APath, Error));
}

// Dir ends with '/', and a path built with that slash has an empty filename. It would then compare
// unequal to FolderOfName's path for the same folder.
std::string WithoutSeparator(std::string_view ADir) {
  if (!ADir.empty() && ADir.back() == '/') ADir.remove_suffix(1);
  return std::string(ADir);
}

}  // namespace

// The name becomes a folder name through FolderOfName, so separators and the listed characters are
// refused. For example "a/b" and ".." both return false.
bool IsValidProfileName(std::string_view AName) {
  if (AName.empty() || AName == "." || AName == "..") return false;
  if (AName.find_first_of("\"*/:<>?\\|") != std::string_view::npos) return false;
  return !HasControlCharacter(AName);
}

// Only separators are refused here, so a name such as "a:b" passes, but "../x" cannot reach
// outside the profile folder.
bool IsPlainFileName(std::string_view AName) {
  if (AName.empty() || AName == "." || AName == "..") return false;
  if (AName.find_first_of("/\\") != std::string_view::npos) return false;
  return !HasControlCharacter(AName);
}

// A slot on the deleted profile keeps its number and so points at the next profile, clamped to the
// last one. Example: 4 profiles, delete 2, new count 3: slots {0,2,3} become {0,2,2}. A slot of -1
// stays -1, and with no profiles left every slot becomes -1.
void AdjustSlotsAfterDelete(std::span<int> ASlots, int ADeleted, int ANewCount) {
  for (int& Slot : ASlots) {
    if (Slot > ADeleted) --Slot;
    Slot = std::min(Slot, ANewCount - 1);
  }
}

TProfile::TProfile(std::string APath) { SetPath(std::move(APath)); }

// An empty path stays empty, so profile folders are then relative paths.
void TProfile::SetPath(std::string APath) { FPath = APath.empty() ? APath : IncludeTrailingPathDelimiter(APath); }

fs::path TProfile::FolderOfName(std::string_view AProfileName) const { return fs::path(FPath) / AProfileName; }

// Indexes without a bounds check, so callers check ValidNumber first.
fs::path TProfile::ProfileFolder(int AProfileNum) const {
  return fs::path(FPath) / WithoutSeparator(Profile[static_cast<size_t>(AProfileNum)].Dir);
}

fs::path TProfile::ProfileFile(int AProfileNum) const { return ProfileFolder(AProfileNum) / ProfileFileName; }

// A directory iteration error ends the scan and keeps the folders found so far. Folders without a
// regular profile.cvp are skipped silently, while an unreadable file is logged.
void TProfile::LoadProfiles() {
  Profiler().Event("Profile.LoadProfiles", petBegin, ptMain);
  Profile.clear();
  std::vector<fs::path> Folders;
  std::error_code Error;
  for (fs::directory_iterator It(FPath, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    if (It->is_directory(TypeError)) Folders.push_back(It->path());
  }
  // Sorted so every run sees the profiles in the same order.
  std::sort(Folders.begin(), Folders.end());
  for (const fs::path& Folder : Folders) {
    const fs::path File = Folder / ProfileFileName;
    std::error_code FileError;
    if (!fs::is_regular_file(File, FileError)) continue;
    const auto Ini = TProfileIni::LoadFromFile(File);
    if (!Ini) {
      Log.Error("TProfile.LoadProfiles", "cannot read " + File.string());
      continue;
    }
    TProfileEntry Entry;
    // Dir comes from the real folder name, not from the name key, so the two can differ.
    Entry.Dir = Folder.filename().string() + "/";
    Entry.Name = Ini->ReadString(ProfileSection, "name", "");
    Entry.Locked = Ini->ReadString(ProfileSection, "locked", "") == "yes";
    Entry.AvatarName = Ini->ReadString(ProfileSection, "avatar", "");
    // The avatar must be a picture of this profile's own folder.
    if (!Entry.AvatarName.empty() && !IsPlainFileName(Entry.AvatarName)) {
      Log.Info("TProfile.LoadProfiles: avatar ignored, not a file of the profile folder: " + Entry.AvatarName);
      Entry.AvatarName.clear();
    }
    Profile.push_back(std::move(Entry));
  }
  Profiler().Event("Profile.LoadProfiles", petEnd, ptMain);
}

// A refused or failed rename leaves NewName in place, so it is tried again on the next call.
void TProfile::SaveProfiles() {
  for (int I = 0; I < GetProfilesCount(); ++I) {
    const TProfileEntry& Entry = Profile[static_cast<size_t>(I)];
    if (!Entry.NewName.empty() && Entry.NewName != Entry.Name) UpdateProfileName(I);
  }
}

// Compares exact bytes and returns the first match.
int TProfile::GetProfileNumber(std::string_view AProfileName) const {
  for (size_t I = 0; I < Profile.size(); ++I)
    if (Profile[I].Name == AProfileName) return static_cast<int>(I);
  return -1;
}

// The file gets only the name key. The new entry goes at the end, not into the sorted order that
// LoadProfiles uses.
bool TProfile::CreateProfile(const std::string& AProfileName) {
  if (!IsValidProfileName(AProfileName)) return false;
  const fs::path Folder = FolderOfName(AProfileName);
  // An existing folder may belong to another profile whose file would be overwritten.
  if (Exists(Folder)) return false;
  std::error_code Error;
  fs::create_directories(Folder, Error);
  if (Error) {
    Log.Error("TProfile.CreateProfile", "cannot create " + Folder.string() + ": " + Error.message());
    return false;
  }
  TProfileIni Ini;
  Ini.WriteString(ProfileSection, "name", AProfileName);
  if (!Ini.SaveToFile(Folder / ProfileFileName)) {
    Log.Error("TProfile.CreateProfile", "cannot write " + (Folder / ProfileFileName).string());
    // Removes the folder, which is still empty after the failed write.
    fs::remove(Folder, Error);
    return false;
  }
  TProfileEntry Entry;
  Entry.Dir = AProfileName + "/";
  Entry.Name = AProfileName;
  Profile.push_back(std::move(Entry));
  return true;
}

// Skips names held by a loaded profile or an existing folder. The first free number is returned as
// CreateProfile's result, which can still be false.
bool TProfile::CreateProfileRandom() {
  for (int I = 1; I <= 999; ++I) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "New Plr %03d", I);
    if (GetProfileNumber(Name) >= 0 || Exists(FolderOfName(Name))) continue;
    return CreateProfile(Name);
  }
  return false;
}

// Stores the name unchecked; UpdateProfileName validates it when the rename is applied.
bool TProfile::ChangeProfileName(int AProfileNum, const std::string& AProfileName) {
  if (!ValidNumber(AProfileNum)) return false;
  Profile[static_cast<size_t>(AProfileNum)].NewName = AProfileName;
  return true;
}

// The order is: checks, read the ini, move the folder, write the name, and on a write failure move
// the folder back. Each failure leaves the entry unchanged.
bool TProfile::UpdateProfileName(int AProfileNum) {
  if (!ValidNumber(AProfileNum)) return false;
  TProfileEntry& Entry = Profile[static_cast<size_t>(AProfileNum)];
  const std::string NewName = Entry.NewName;
  if (NewName.empty() || NewName == Entry.Name) return false;
  // Refused renames change nothing: two profiles must never share a name or a folder.
  if (!IsValidProfileName(NewName)) return false;
  for (int I = 0; I < GetProfilesCount(); ++I)
    if (I != AProfileNum && Profile[static_cast<size_t>(I)].Name == NewName) return false;
  const fs::path OldFolder = ProfileFolder(AProfileNum);
  const fs::path NewFolder = FolderOfName(NewName);
  // False when Dir already equals the new name, e.g. a folder whose name key differed; then the
  // file is rewritten in place.
  const bool MoveFolder = OldFolder != NewFolder;
  if (MoveFolder && Exists(NewFolder)) return false;
  // Read before anything moves: a file that cannot be read must not be replaced by a bare name.
  auto Ini = TProfileIni::LoadFromFile(OldFolder / ProfileFileName);
  if (!Ini) {
    Log.Error("TProfile.UpdateProfileName", "cannot read " + (OldFolder / ProfileFileName).string());
    return false;
  }
  std::error_code Error;
  if (MoveFolder) {
    fs::rename(OldFolder, NewFolder, Error);
    if (Error) {
      Log.Error("TProfile.UpdateProfileName", "cannot rename " + OldFolder.string() + ": " + Error.message());
      return false;
    }
  }
  Ini->WriteString(ProfileSection, "name", NewName);
  if (!Ini->SaveToFile(NewFolder / ProfileFileName)) {
    Log.Error("TProfile.UpdateProfileName", "cannot write " + (NewFolder / ProfileFileName).string());
    // The error of this move back is not checked.
    if (MoveFolder) fs::rename(NewFolder, OldFolder, Error);
    return false;
  }
  Entry.Dir = NewName + "/";
  Entry.Name = NewName;
  return true;
}

// SaveProfiles skips entries whose NewName equals Name, so this cancels every staged rename.
void TProfile::UndoAllChanges() {
  for (TProfileEntry& Entry : Profile) Entry.NewName = Entry.Name;
}

// Removal errors are ignored, and the entry is dropped even when files remain. The slots are
// renumbered after the erase, using the reduced count.
bool TProfile::DeleteProfile(int AProfileNum) {
  if (!ValidNumber(AProfileNum)) return false;
  const fs::path Folder = ProfileFolder(AProfileNum);
  std::error_code Error;
  fs::remove(Folder / ProfileFileName, Error);
  // Only an empty folder goes; an avatar or other files keep it.
  fs::remove(Folder, Error);
  Profile.erase(Profile.begin() + AProfileNum);
  AdjustSlotsAfterDelete(FPlayerSlots, AProfileNum, GetProfilesCount());
  return true;
}

bool TProfile::SkipProfile(std::string_view AProfileName) const {
  return std::find(SkipProfileA.begin(), SkipProfileA.end(), AProfileName) != SkipProfileA.end();
}

// Drops any previous texture first, so a failed load leaves no texture.
void TProfile::LoadAvatar(int AProfileNum) {
  if (!ValidNumber(AProfileNum)) return;
  TProfileEntry& Entry = Profile[static_cast<size_t>(AProfileNum)];
  Entry.AvatarTexture.reset();
  if (Entry.AvatarName.empty() || !IsPlainFileName(Entry.AvatarName) || !FAvatarLoader) return;
  if (const auto File = ResolveInFolder(ProfileFolder(AProfileNum), Entry.AvatarName))
    Entry.AvatarTexture = FAvatarLoader(*File);
}

// A failed load leaves the texture null, so each call tries again.
std::shared_ptr<TAvatarTexture> TProfile::Avatar(int AProfileNum) {
  if (!ValidNumber(AProfileNum)) return nullptr;
  TProfileEntry& Entry = Profile[static_cast<size_t>(AProfileNum)];
  if (!Entry.AvatarTexture) LoadAvatar(AProfileNum);
  return Entry.AvatarTexture;
}

void TProfile::ResolvePlayerSlots(std::span<const std::string> ANames, std::span<int> ASlots) const {
  // Slots beyond the names get -1 and extra names are ignored.
  for (size_t I = 0; I < ASlots.size(); ++I) ASlots[I] = I < ANames.size() ? GetProfileNumber(ANames[I]) : -1;
}
