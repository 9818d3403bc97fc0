/*
 * Locates the install record, reads and writes it, and decides which folder holds the game.
 * InstallRecordFile builds the record path from the environment. ReadInstallRecord loads the
 * record read-only with a size cap. ResolveInstall combines the record with the tools' own folder:
 * the own folder counts when it holds the game executable, and the recorded folder is checked only
 * otherwise. When neither holds the game, the state is marked unusable and carries an error.
 */
#include "tools/core/Install.h"

#include <cstdlib>
#include <system_error>

#include "app/Ini.h"
#include "app/IniIndex.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Section = "Cantovo";
constexpr std::uintmax_t MaxRecordBytes = 1u << 20;

}  // namespace

fs::path InstallRecordFile() {
  const char* Xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path Base;
  // XDG_CONFIG_HOME is used only when it is set, non-empty and absolute.
  if (Xdg && *Xdg && fs::path(Xdg).is_absolute()) {
    Base = Xdg;
  } else {
    const char* Home = std::getenv("HOME");
    // With HOME unset or empty, the base becomes "/.config".
    Base = fs::path(Home && *Home ? Home : "/") / ".config";
  }
  return Base / "cantovo" / "install.ini";
}

std::optional<TInstallRecord> ReadInstallRecord(const fs::path& AFile) {
  const auto Index = TIniIndex::LoadFromFile(AFile, MaxRecordBytes);
  if (!Index) return std::nullopt;
  return TInstallRecord{Index->ReadString(Section, "InstallDir"), Index->ReadString(Section, "InstallVer")};
}

bool WriteInstallDir(const fs::path& AFile, const std::string& AInstallDir) {
  std::error_code Error;
  // A failure to create the folder is ignored here; OpenIniFileWrite then reports it by returning
  // false.
  fs::create_directories(AFile.parent_path(), Error);
  TIni Ini;
  Ini.SetPath(AFile.parent_path().string());
  Ini.SetFileName(AFile.filename().string());
  if (!Ini.OpenIniFileWrite()) return false;
  Ini.WriteString(Section, "InstallDir", AInstallDir);
  return Ini.CloseIniFile();
}

bool SameFolder(const fs::path& A, const fs::path& B) {
  std::error_code ErrorA, ErrorB;
  const fs::path RealA = fs::weakly_canonical(A, ErrorA), RealB = fs::weakly_canonical(B, ErrorB);
  // A path that cannot be resolved never matches, so ResolveInstall treats it as a different
  // folder.
  if (ErrorA || ErrorB) return false;
  // weakly_canonical keeps a trailing separator as an empty last element.
  auto Strip = [](fs::path APath) { return APath.has_filename() ? APath : APath.parent_path(); };
  // For example, "/opt/cantovo/" ends in an empty element, so Strip yields "/opt/cantovo" and it
  // equals the form written without the slash.
  return Strip(RealA) == Strip(RealB);
}

fs::path GameExecutable(const std::string& AInstallDir) { return fs::path(AInstallDir) / GameExecutableName; }

bool HoldsGame(const fs::path& AFolder) {
  std::error_code Error;
  // An empty folder would turn into the relative path "cantovo" and be tested in the current
  // directory, so it is rejected first.
  return !AFolder.empty() && fs::is_regular_file(AFolder / GameExecutableName, Error);
}

TInstallState ResolveInstall(const fs::path& AOwnDir, const std::optional<TInstallRecord>& ARecord) {
  TInstallState State;
  if (ARecord) {
    State.InstallDir = ARecord->InstallDir;
    State.InstallVer = ARecord->InstallVer;
  }
  if (HoldsGame(AOwnDir)) {
    // When the own folder is the recorded one, the recorded version text is kept; otherwise the
    // version is marked unreadable.
    if (!ARecord || !SameFolder(AOwnDir, ARecord->InstallDir)) {
      State.InstallDir = AOwnDir.string();
      State.InstallVer = NonDefaultVersion;
    }
    State.Usable = true;
    return State;
  }
  if (HoldsGame(State.InstallDir)) {
    State.Usable = true;
    return State;
  }
  // The message quotes the recorded folder, before that folder is replaced by the WrongDirectory
  // text.
  State.Error =
      "Found path (" + State.InstallDir + ") to Cantovo but this directory doesnt exist! Please reinstall Cantovo.";
  State.InstallDir = WrongDirectory;
  return State;
}
