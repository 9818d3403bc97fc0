/*
 * Loads and saves the few config.ini values the tools' form edits. Loading reads through a
 * size-capped TIniIndex and starts from the desktop resolution and default fields. Each stored
 * value is checked against its accepted texts, and anything else leaves the default in place.
 * Saving opens the file with TIni in write mode, changes only the listed keys, and commits the
 * result in CloseIniFile, whose result is the save result.
 */
#include "tools/core/ConfigEdit.h"

#include <system_error>

#include "app/FileUtil.h"
#include "app/Ini.h"
#include "app/IniIndex.h"
#include "app/SongFolders.h"

namespace fs = std::filesystem;

namespace {

// The same limit as the game's reader: anything larger is no config.ini.
constexpr std::uintmax_t MaxConfigBytes = 16u << 20;

void OpenAt(TIni& AIni, const fs::path& AFile) {
  // A bare file name has an empty parent, which becomes "./" so that TIni always gets a folder.
  AIni.SetPath(AFile.parent_path().empty() ? "./" : AFile.parent_path().string());
  AIni.SetFileName(AFile.filename().string());
}

// "1280x720", "1280 X 720": the two numbers, else nothing.
bool SplitResolution(const std::string& AText, std::string& AW, std::string& AH) {
  // The search runs on the lowered text so that "X" matches as well; the positions still fit AText
  // because only the case changes.
  const auto X = LowerAscii(AText).find('x');
  if (X == std::string::npos) return false;
  int W = 0, H = 0;
  if (!ParseIniInteger(AText.substr(0, X), W) || !ParseIniInteger(AText.substr(X + 1), H)) return false;
  // The parsed numbers are written back, so the form gets normalised digits. On failure AW and AH
  // are left untouched.
  AW = std::to_string(W);
  AH = std::to_string(H);
  return true;
}

}  // namespace

std::optional<TToolsConfig> LoadToolsConfig(const fs::path& AFile, int ADesktopW, int ADesktopH) {
  TToolsConfig Config;
  Config.ResW = std::to_string(ADesktopW);
  Config.ResH = std::to_string(ADesktopH);
  TIniIndex Index;
  std::error_code Error;
  // When existence cannot be checked, the load is still tried, so an unreadable file gives
  // std::nullopt rather than silent defaults.
  if (fs::exists(AFile, Error) || Error) {
    auto Loaded = TIniIndex::LoadFromFile(AFile, MaxConfigBytes);
    if (!Loaded) return std::nullopt;
    Index = std::move(*Loaded);
  }
  const std::string Screens = Index.ReadString("Graphics", "Screens");
  // Any other text leaves Screens empty, so neither radio button is checked.
  if (Screens == "1" || Screens == "2") Config.Screens = Screens == "1" ? 1 : 2;
  const std::string FullScreen = LowerAscii(Index.ReadString("Graphics", "FullScreen"));
  if (FullScreen == "on" || FullScreen == "off") Config.FullScreen = FullScreen == "on";
  // A missing or malformed Resolution keeps the desktop size set above.
  SplitResolution(Index.ReadString("Graphics", "Resolution"), Config.ResW, Config.ResH);
  Config.SongsDir = Index.ReadString("Path", "Songs", DefaultSongsDir);
  std::vector<std::pair<std::string, std::string>> Folders;
  if (const TIniSection* Section = Index.FindSection(SongPathsSection))
    for (const TIniKey& Key : Section->Keys()) Folders.emplace_back(Key.Name, Key.Value);
  Config.SongFolders = SongFoldersFromSection(Folders);
  const std::string Channel = Index.ReadString("Net", "UpdateChannel", "0");
  // A missing key reads as "0" (channel 0), but unknown text leaves UpdateChannel empty;
  // Channel[0] - '0' maps "2" to 2.
  if (Channel == "0" || Channel == "1" || Channel == "2") Config.UpdateChannel = Channel[0] - '0';
  return Config;
}

bool SaveToolsConfig(const fs::path& AFile, const TToolsConfig& AConfig, const std::vector<std::string>& AListedBefore) {
  TIni Ini;
  OpenAt(Ini, AFile);
  if (!Ini.OpenIniFileWrite()) return false;
  Ini.WriteString("Graphics", "Resolution", AConfig.ResW + "x" + AConfig.ResH);
  if (AConfig.SongsDir == DefaultSongsDir)
    Ini.DeleteKey("Path", "Songs");
  else
    Ini.WriteString("Path", "Songs", AConfig.SongsDir);
  if (AConfig.FullScreen) Ini.WriteString("Graphics", "FullScreen", *AConfig.FullScreen ? "On" : "Off");
  if (AConfig.Screens) Ini.WriteInteger("Graphics", "Screens", *AConfig.Screens);
  if (AConfig.UpdateChannel) Ini.WriteInteger("Net", "UpdateChannel", *AConfig.UpdateChannel);
  // With the default empty AListedBefore, an empty list counts as unchanged and no [SongPaths]
  // entries are written.
  if (AConfig.SongFolders != AListedBefore) WriteSongFolders(Ini, AConfig.SongFolders);
  return Ini.CloseIniFile();
}

std::string CheckResolutionText(const std::string& AText) {
  int Value = 0;
  if (!ParseIniInteger(AText, Value)) return "'" + AText + "' is not a valid integer value";
  if (Value <= 0) return "Resolution must be bigger than 0";
  return {};
}

bool DeleteConfig(const fs::path& AFile) {
  std::error_code Error;
  fs::remove(AFile, Error);
  // fs::remove reports no error for a file that does not exist, so a missing config counts as
  // deleted.
  return !Error;
}
