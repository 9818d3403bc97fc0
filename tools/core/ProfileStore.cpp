/*
 * Manages the profile sub-folders on disk, each holding a profile.cvp INI file and an optional
 * avatar picture. List reads each folder's name entry. Load fills a TProfileForm, and Save merges
 * the form back into any existing file. Add picks a free folder name and then calls Save. Delete
 * removes the folder with RemoveTree. Every folder argument must pass ValidFolder, one plain name,
 * before any path is built from it.
 */
#include "tools/core/ProfileStore.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "app/FileUtil.h"
#include "app/profiles/Profile.h"
#include "app/profiles/ProfileIni.h"
#include "tools/core/Maintenance.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t RandomLimit = 0x7FFFFFFF;  // 2^31 - 1

bool Exists(const fs::path& APath) {
  std::error_code Error;
  return fs::exists(fs::symlink_status(APath, Error));
}

std::string FoldCase(std::string_view AText) { return LowerAscii(AText); }

}  // namespace

std::string DeleteQuestion(const std::string& AFolder) {
  return "Sure to delete profile \"" + AFolder + "\" from HDD ? This is cannot be undone! Be warned !";
}

TToolsProfileStore::TToolsProfileStore(fs::path AProfilesDir) : FDir(std::move(AProfilesDir)) {
  // The engine is seeded once and kept inside the lambda, so each call continues the same sequence
  // until SetRandom replaces it.
  FRandom = [Engine = std::mt19937(std::random_device{}())]() mutable { return static_cast<std::uint32_t>(Engine()); };
}

bool TToolsProfileStore::ValidFolder(const std::string& AFolder) const { return IsPlainFileName(AFolder); }

std::vector<TToolsProfile> TToolsProfileStore::List() const {
  std::vector<TToolsProfile> Out;
  std::error_code Error;
  for (fs::directory_iterator It(FDir, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    // Entries that are not folders, or whose type cannot be read, are skipped.
    if (!It->is_directory(TypeError)) continue;
    const std::string Folder = It->path().filename().string();
    std::string Name = NameNotFound;
    if (const auto Ini = TProfileIni::LoadFromFile(It->path() / ProfileFileName))
      Name = Ini->ReadString(ProfileSection, "name", NameNotFound);
    Out.push_back({Name, Folder});
  }
  // Sorting compares folder names byte by byte, so the order is case-sensitive.
  std::sort(Out.begin(), Out.end(), [](const TToolsProfile& A, const TToolsProfile& B) { return A.Folder < B.Folder; });
  return Out;
}

TProfileResult TToolsProfileStore::Load(const std::string& AFolder, TProfileForm& AForm) const {
  // The form is reset first, so an early return never leaves values from a previously loaded
  // profile.
  AForm = TProfileForm();
  if (!ValidFolder(AFolder)) return {false, "No such profile folder", {}};
  const fs::path Folder = FDir / AFolder;
  const auto Ini = TProfileIni::LoadFromFile(Folder / ProfileFileName);
  if (!Ini) return {true, {}, AFolder};  // a folder without a file opens empty
  AForm.Name = Ini->ReadString(ProfileSection, "name", "");
  AForm.Login = Ini->ReadString(ProfileSection, "login", "");
  AForm.Locked = Ini->ReadString(ProfileSection, "locked", "") == "yes";
  const std::string Avatar = Ini->ReadString(ProfileSection, "avatar", "");
  if (Avatar.empty()) return {true, {}, AFolder};
  AForm.SetAvatar = Avatar;
  // Only a picture of the profile's own folder is shown.
  const auto File = IsPlainFileName(Avatar) ? ResolveInFolder(Folder, Avatar) : std::nullopt;
  // SetAvatar stays set even when the picture is missing, so a later Save can still delete the
  // stored file.
  if (!File) return {true, AvatarLoadText, AFolder};
  AForm.AvatarPath = *File;
  return {true, {}, AFolder};
}

TProfileResult TToolsProfileStore::Add(const TProfileForm& AForm, const std::vector<TToolsProfile>& AListed) {
  if (!IsValidProfileName(AForm.Name)) return {false, ProfileBadNameText, {}};
  for (const TToolsProfile& Listed : AListed)
    if (FoldCase(Listed.Name) == FoldCase(AForm.Name)) return {false, ProfileExistsText, {}};
  std::string Folder = AForm.Name;
  // If "Ann" is taken, names such as "Ann123456" are tried. After the first check, up to 1000
  // random names are tried before giving up.
  for (int Try = 0; Exists(FDir / Folder); ++Try) {
    if (Try == 1000) return {false, "No free folder name for this profile", {}};
    // The remainder keeps the appended number below 2^31 - 1, whatever the random source returns.
    Folder = AForm.Name + std::to_string(FRandom() % RandomLimit);
  }
  std::error_code Error;
  fs::create_directories(FDir / Folder, Error);
  if (Error) return {false, "Cannot create the profile folder: " + Error.message(), {}};
  // Save receives the folder chosen here, which can differ from the name; Result.Folder reports it
  // to the caller.
  TProfileResult Result = Save(Folder, AForm);
  Result.Folder = Folder;
  return Result;
}

TProfileResult TToolsProfileStore::Save(const std::string& AFolder, const TProfileForm& AForm) const {
  if (!IsValidProfileName(AForm.Name)) return {false, ProfileBadNameText, {}};
  if (!ValidFolder(AFolder)) return {false, "No such profile folder", {}};
  const fs::path Folder = FDir / AFolder;
  const fs::path File = Folder / ProfileFileName;
  TProfileIni Ini;
  // An existing file is loaded and edited rather than replaced, so keys the form does not show are
  // kept.
  if (Exists(File)) {
    // A file that cannot be read is left alone: rewriting it would lose its scores.
    auto Loaded = TProfileIni::LoadFromFile(File);
    if (!Loaded) return {false, "Cannot read " + File.string(), {}};
    Ini = std::move(*Loaded);
  }
  Ini.WriteString(ProfileSection, "name", AForm.Name);
  Ini.WriteString(ProfileSection, "login", AForm.Login);
  Ini.WriteString(ProfileSection, "locked", AForm.Locked ? "yes" : "no");
  TProfileResult Result{true, {}, AFolder};
  const fs::path Target = Folder / AvatarFileName;
  // An empty AvatarPath means the picture was removed: the key goes, and the previously stored
  // file is deleted.
  if (AForm.AvatarPath.empty()) {
    Ini.DeleteKey(ProfileSection, "avatar");
    // The stored name only ever names a file of this folder.
    if (IsPlainFileName(AForm.SetAvatar)) {
      std::error_code Error;
      fs::remove(Folder / AForm.SetAvatar, Error);
    }
  } else {
    std::error_code Error;
    // equivalent fails when Target does not exist, which counts as not the same file, so the
    // picture is copied.
    const bool Same = fs::equivalent(AForm.AvatarPath, Target, Error);
    if (!Same) {
      Error.clear();
      // A link named like the avatar is replaced, never written through.
      if (fs::is_symlink(fs::symlink_status(Target, Error))) fs::remove(Target, Error);
      Error.clear();
      fs::copy_file(AForm.AvatarPath, Target, fs::copy_options::overwrite_existing, Error);
    }
    // A failed copy still saves the other fields: the avatar key is dropped and Ok stays true,
    // with AvatarCopyText as the message.
    if (Error && !Same) {
      Ini.DeleteKey(ProfileSection, "avatar");
      Result.Message = AvatarCopyText;
    } else {
      Ini.WriteString(ProfileSection, "avatar", AvatarFileName);
    }
  }
  if (!Ini.SaveToFile(File)) return {false, "Cannot write " + File.string(), {}};
  return Result;
}

TProfileResult TToolsProfileStore::Delete(const std::string& AFolder) const {
  if (!ValidFolder(AFolder)) return {false, "No such profile folder", {}};
  // A partial removal reports failure, even though some files may already be gone.
  if (!RemoveTree(FDir / AFolder)) return {false, "Cannot delete every file of the profile folder", {}};
  return {true, {}, AFolder};
}
