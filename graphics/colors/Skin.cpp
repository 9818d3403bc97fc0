/*
 * Finds the skins under a skins folder and loads the texture table of one of them. LoadList scans
 * each direct subfolder in sorted order for INI files whose [Skin] Version is exactly "1.0.0", and
 * records each one's theme, name, folder and file. LoadSkin then rereads the chosen file and fills
 * SkinTexture, which GetTextureFileName and GetTextureHue search by exact, case-sensitive name.
 * LoadSkin must follow LoadList, since it looks the skin up in the list LoadList built.
 */
#include "graphics/colors/Skin.h"

#include <algorithm>
#include <filesystem>

#include "app/FileUtil.h"
#include "app/IniIndex.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Path.h"
#include "app/Profiler.h"

std::unique_ptr<TSkin> Skin;

namespace fs = std::filesystem;

namespace {

// Handed to the INI loader as the size limit of a skin file: 1 << 20 is 1048576 bytes.
constexpr std::uintmax_t MaxSkinFileBytes = 1 << 20;

// A listing error ends the scan quietly and keeps the entries gathered so far. Sorting makes the
// skin order independent of the order the directory yields them in.
std::vector<fs::path> SortedEntries(const fs::path& AFolder) {
  std::vector<fs::path> Entries;
  std::error_code Error;
  for (fs::directory_iterator It(AFolder, Error), End; !Error && It != End; It.increment(Error))
    Entries.push_back(It->path());
  std::sort(Entries.begin(), Entries.end());
  return Entries;
}

std::optional<TIniIndex> ReadIni(const fs::path& AFile) { return TIniIndex::LoadFromFile(AFile, MaxSkinFileBytes); }

// A Hue value that does not parse as an integer counts as 0.
int ParseHue(const std::string& AText) {
  int Value = 0;
  return ParseIniInteger(AText, Value) ? Value : 0;
}

std::string Slashes(std::string AText) {
  std::replace(AText.begin(), AText.end(), '\\', '/');
  return AText;
}

}  // namespace

// The dot must come after the last separator: "tex.png" and "dir\\x.png" have an extension, but
// "a.b/c" does not (dot at 1, separator at 3).
bool HasFileExtension(const std::string& AName) {
  const auto Dot = AName.rfind('.');
  if (Dot == std::string::npos) return false;
  const auto Sep = AName.find_last_of("/\\");
  return Sep == std::string::npos || Dot > Sep;
}

TSkin::TSkin(const std::string& ASkinsPath) { LoadList(ASkinsPath); }

// Appends to Skin and keeps what is already there. Only one level of subfolders is scanned, and
// ".ini" is matched in any letter case.
void TSkin::LoadList(const std::string& APath) {
  for (const fs::path& Folder : SortedEntries(APath)) {
    if (!fs::is_directory(Folder)) continue;
    for (const fs::path& File : SortedEntries(Folder)) {
      if (LowerAscii(File.extension().string()) != ".ini" || !fs::is_regular_file(File)) continue;
      const auto Doc = ReadIni(File);
      if (!Doc || Doc->ReadString("Skin", "Version") != "1.0.0") continue;
      Skin.push_back({Doc->ReadString("Skin", "Theme"), Doc->ReadString("Skin", "Name"),
                      IncludeTrailingPathDelimiter(Folder.string()), File.filename().string()});
    }
  }
  // An empty list is reported to the log and in a message box, but LoadList still returns
  // normally.
  if (Skin.empty()) {
    Log.Error("No skins found");
    ShowMessage("No skins found", "Cantovo Error");
  }
}

// An unknown name leaves SkinPath and SkinTexture as they were. Once the name is found, both are
// reset before reading, so an unreadable file leaves an empty texture table.
void TSkin::LoadSkin(const std::string& ASkinName) {
  const int Number = GetSkinNumber(ASkinName);
  if (Number < 0) {
    ShowMessage("Can't find skin \"" + ASkinName + "\"", "Cantovo Error");
    return;
  }
  const TSkinEntry& Entry = Skin[static_cast<std::size_t>(Number)];
  SkinPath = Entry.Path;
  SkinTexture.clear();
  const auto Doc = ReadIni(fs::path(Entry.Path) / Entry.FileName);
  if (!Doc) {
    Log.Error("TSkin.LoadSkin: cannot read " + Entry.Path + Entry.FileName);
    return;
  }
  // Keys of [Textures] come first, each a name=file pair with hue 0. Every other section except
  // [Skin] names one texture through its File and Hue keys; a section without File gets an empty
  // file name.
  if (const TIniSection* Textures = Doc->FindSection("Textures"))
    for (const TIniKey& Key : Textures->Keys()) AddSkinTexture(Key.Name, Key.Value, 0);
  for (const TIniSection& Section : Doc->Sections()) {
    if (SameIniName(Section.Name, "skin") || SameIniName(Section.Name, "textures")) continue;
    const TIniKey* File = Section.Find("File");
    const TIniKey* Hue = Section.Find("Hue");
    AddSkinTexture(Section.Name, File ? File->Value : std::string(), Hue ? ParseHue(Hue->Value) : 0);
  }
}

void TSkin::AddSkinTexture(const std::string& AName, const std::string& AFileName, int AHue) {
  // Skin files come from anywhere: a file name must stay inside the skin folder.
  if (HasFileExtension(AFileName) && !IsContainedName(AFileName)) {
    Log.Error("TSkin.AddSkinTexture: file name leaves the skin folder, ignored: " + AName + "=" + AFileName);
    return;
  }
  // Backslashes become '/' so names written with them still resolve as paths on systems that
  // separate with '/'.
  SkinTexture.push_back({AName, Slashes(AFileName), AHue});
}

bool TSkin::IsTexture(const std::string& AName) const {
  return std::any_of(SkinTexture.begin(), SkinTexture.end(), [&](const TSkinTexture& T) { return T.Name == AName; });
}

// Lookup order: a name with an extension is taken as a path already, and an empty name gives an
// empty path. Otherwise the first texture with exactly that name decides, and no match throws.
std::string TSkin::GetTextureFileName(const std::string& ATextureName) const {
  if (HasFileExtension(ATextureName)) return ATextureName;
  if (ATextureName.empty()) return std::string();
  for (const TSkinTexture& T : SkinTexture) {
    if (T.Name != ATextureName) continue;
    if (!HasFileExtension(T.FileName)) return T.FileName;  // a texture drawn in code
    // Files named in skins made on other systems may differ in letter case.
    if (const auto Found = ResolveInFolder(SkinPath, T.FileName)) return Found->string();
    // With no match in the folder for any letter case, fall back to the name as written.
    return SkinPath + T.FileName;
  }
  throw ESkinTexture("Can't resolve texture filename for texture: " + ATextureName);
}

int TSkin::GetSkinNumber(const std::string& AName) const {
  for (std::size_t I = 0; I < Skin.size(); ++I)
    if (Skin[I].Name == AName) return static_cast<int>(I);
  return -1;
}

// Hue is stored in 256ths of a turn: 128 gives 0.5 and 64 gives 0.25. Unknown textures give 0.
float TSkin::GetTextureHue(const std::string& ATextureName) const {
  for (const TSkinTexture& T : SkinTexture)
    if (T.Name == ATextureName) return static_cast<float>(T.Hue) / 256.0f;
  return 0;
}

// A null theme gives an empty list; otherwise the result holds the skins whose Theme equals it
// exactly, in list order.
std::vector<std::string> TSkin::OnThemeChange(const std::string* ASelectedTheme) const {
  Profiler().Event("Skin.OnThemeChange", petBegin, ptMain);
  Log.Debug("on Theme Change");
  std::vector<std::string> Names;
  if (ASelectedTheme) {
    for (const TSkinEntry& Entry : Skin) {
      if (Entry.Theme != *ASelectedTheme) continue;
      Log.Debug("On Theme Change Selected -> Theme \"" + *ASelectedTheme + "\", Added skin: " + Entry.Name);
      Names.push_back(Entry.Name);
    }
  }
  Log.Debug("on Theme Change -> Finish");
  Profiler().Event("Skin.OnThemeChange", petEnd, ptMain);
  return Names;
}
