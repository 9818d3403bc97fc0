/*
 * Wraps a TIniDocument in an open or closed mode, so that reads and writes are never mixed in one
 * session. OpenIniFileRead or OpenIniFileWrite loads the file into FDocument. Reads and writes
 * then work on that copy in memory, and every write sets FChanged. CloseIniFile writes the whole
 * document back through WriteFileAtomically only when something changed, then drops it. Calls made
 * in the wrong mode return false and touch nothing.
 */
#include "app/Ini.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Path.h"

namespace {

// config.ini is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t MaxIniBytes = 16u << 20;

}  // namespace

// The default folder is the executable's; SetPath overrides it.
TIni::TIni() : FPath(TPath::ExecutableDir()) {}

TIni::~TIni() {
  // Closing from the destructor still writes pending changes in write mode; the result is
  // discarded.
  if (FIniFileMode != imClosed) CloseIniFile();
}

// An empty path stays empty, so FullName is the bare file name; any other path gets a trailing
// path delimiter.
void TIni::SetPath(const std::string& APath) { FPath = APath.empty() ? APath : IncludeTrailingPathDelimiter(APath); }

bool TIni::OpenIniFileRead() {
  if (FIniFileMode != imClosed) return false;
  std::error_code Error;
  const std::string File = FullName();
  FDocument = TIniDocument();
  // A file that is missing, or whose existence cannot be checked, gives an empty document. An
  // unreadable one is logged and also read as empty, and the open still succeeds.
  if (std::filesystem::exists(File, Error)) {
    if (auto Text = ReadWholeFile(File, MaxIniBytes))
      FDocument = TIniDocument(*Text);
    else
      Log.Error("TIni.OpenIniFileRead: cannot read " + File);
  }
  FIniFileMode = imRead;
  return true;
}

bool TIni::OpenIniFileWrite() {
  if (FIniFileMode != imClosed) return false;
  std::error_code Error;
  const std::string File = FullName();
  FDocument = TIniDocument();
  // An error from exists is treated like an existing file: the read is tried and, if it fails, the
  // open is refused, since writing would drop lines that could not be loaded.
  if (std::filesystem::exists(File, Error) || Error) {
    auto Text = ReadWholeFile(File, MaxIniBytes);
    if (!Text) {
      Log.Error("TIni.OpenIniFileWrite: cannot read " + File + ", not writing it");
      return false;
    }
    FDocument = TIniDocument(*Text);
  }
  FChanged = false;
  FIniFileMode = imWrite;
  return true;
}

bool TIni::Flush() {
  // A write session that changed nothing leaves the file untouched.
  if (!FChanged) return true;
  FChanged = false;
  if (WriteFileAtomically(FullName(), FDocument.Text())) return true;
  Log.Error("TIni.CloseIniFile: cannot write " + FullName());
  return false;
}

bool TIni::CloseIniFile() {
  if (FIniFileMode == imClosed) return false;
  // Read mode has nothing to write, so closing it always succeeds.
  const bool Result = FIniFileMode == imWrite ? Flush() : true;
  FIniFileMode = imClosed;
  // The document is dropped on close, so no content outlives a session.
  FDocument = TIniDocument();
  return Result;
}

bool TIni::ValueExists(const std::string& ASection, const std::string& AKey) const {
  return FIniFileMode == imRead && FDocument.ValueExists(ASection, AKey);
}

bool TIni::SectionExists(const std::string& ASection) const {
  return FIniFileMode == imRead && FDocument.SectionExists(ASection);
}

bool TIni::ReadString(const std::string& ASection, const std::string& AKey, std::string& AValue) const {
  if (FIniFileMode != imRead) return false;
  FDocument.GetValue(ASection, AKey, AValue);
  return true;
}

bool TIni::ReadInteger(const std::string& ASection, const std::string& AKey, int& AValue) const {
  if (FIniFileMode != imRead) return false;
  std::string Text;
  // A missing key or text that does not parse leaves AValue at the caller's default; the result is
  // true whenever the file is in read mode.
  if (FDocument.GetValue(ASection, AKey, Text)) ParseIniInteger(Text, AValue);
  return true;
}

bool TIni::ReadFloat(const std::string& ASection, const std::string& AKey, double& AValue) const {
  if (FIniFileMode != imRead) return false;
  std::string Text;
  if (FDocument.GetValue(ASection, AKey, Text)) ParseIniFloat(Text, AValue);
  return true;
}

bool TIni::WriteString(const std::string& ASection, const std::string& AKey, const std::string& AValue) {
  if (FIniFileMode != imWrite) return false;
  FDocument.SetValue(ASection, AKey, AValue);
  FChanged = true;
  return true;
}

bool TIni::WriteInteger(const std::string& ASection, const std::string& AKey, int AValue) {
  return WriteString(ASection, AKey, std::to_string(AValue));
}

bool TIni::WriteFloat(const std::string& ASection, const std::string& AKey, double AValue) {
  char Buffer[64];
  // to_chars without a format gives the shortest text that reads back as the same double, e.g. 0.1
  // becomes "0.1"; 64 bytes is more than that needs.
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  return WriteString(ASection, AKey, std::string(Buffer, Result.ptr));
}

std::vector<std::pair<std::string, std::string>> TIni::SectionValues(const std::string& ASection) const {
  // Unlike the other reads, this also works in write mode, where it shows the pending changes.
  if (FIniFileMode == imClosed) return {};
  return FDocument.SectionValues(ASection);
}

bool TIni::DeleteKey(const std::string& ASection, const std::string& AKey) {
  if (FIniFileMode != imWrite) return false;
  FDocument.DeleteKey(ASection, AKey);
  // Marks the file changed even when the key did not exist, so closing rewrites it.
  FChanged = true;
  return true;
}
