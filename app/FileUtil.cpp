/*
 * Filesystem helpers: ASCII lower-casing, whole-file reads with a size limit, replacement of a
 * file through a temporary in the same folder, and resolution of names taken from data files
 * inside a folder. ResolveInFolder first checks the name with IsContainedName, then tries the
 * exact path. If that misses, it searches component by component without regard to case, comparing
 * LowerAscii forms.
 */
#include "app/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

// Only A to Z change; bytes of UTF-8 sequences are above 0x7F and pass through unchanged.
std::string LowerAscii(std::string_view AText) {
  std::string Out(AText);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}

std::optional<std::string> ReadWholeFile(const fs::path& AFile, std::uintmax_t AMaxBytes) {
  std::error_code Error;
  // A missing file, a folder or any stat error sets Error here, so all of them return nullopt
  // before the file is opened.
  const auto Size = fs::file_size(AFile, Error);
  if (Error || Size > AMaxBytes) return std::nullopt;
  std::ifstream In(AFile, std::ios::binary);
  if (!In) return std::nullopt;
  std::string Content(static_cast<size_t>(Size), '\0');
  In.read(Content.data(), static_cast<std::streamsize>(Size));
  // Shrinks to the bytes actually read, in case the file got shorter after its size was taken.
  Content.resize(static_cast<size_t>(In.gcount()));
  return Content;
}

bool WriteFileAtomically(const fs::path& AFile, std::string_view AContent) {
  const fs::path Folder = AFile.has_parent_path() ? AFile.parent_path() : fs::path(".");
  std::random_device Random;
  // Using the target's folder keeps the rename on one filesystem; e.g. "cfg/config.ini" gives
  // "cfg/.config.ini.tmp" followed by up to six digits.
  const fs::path Temp = Folder / ("." + AFile.filename().string() + ".tmp" + std::to_string(Random() % 1000000));
  // O_EXCL makes an existing file of that name a failure instead of something to overwrite; no
  // other name is tried.
  const int Fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (Fd < 0) return false;
  bool Ok = true;
  const char* P = AContent.data();
  size_t Left = AContent.size();
  // write may store fewer bytes than asked, so the loop advances until everything is written or a
  // call returns 0 or less.
  while (Ok && Left > 0) {
    const ssize_t Written = ::write(Fd, P, Left);
    if (Written <= 0) Ok = false;
    else {
      P += Written;
      Left -= static_cast<size_t>(Written);
    }
  }
  // The data reaches the disk before the rename, so the target is never replaced by an incomplete
  // file.
  if (Ok && ::fsync(Fd) != 0) Ok = false;
  // The descriptor is closed in every case, even after a failed write.
  if (::close(Fd) != 0) Ok = false;
  if (Ok && std::rename(Temp.c_str(), AFile.c_str()) != 0) Ok = false;
  if (!Ok) ::unlink(Temp.c_str());
  return Ok;
}

bool IsContainedName(std::string_view AName) {
  std::string Name(AName);
  for (char& C : Name)
    if (C == '\\') C = '/';
  // Empty names and names starting with "/" or "\" are rejected; "a\..\b" becomes "a/../b" and
  // fails the component check below.
  if (Name.empty() || Name.front() == '/') return false;
  const fs::path P(Name);
  for (const auto& Part : P)
    if (Part == "..") return false;
  return true;
}

std::optional<fs::path> ResolveInFolder(const fs::path& AFolder, std::string_view AName) {
  if (!IsContainedName(AName)) return std::nullopt;
  std::string Name(AName);
  for (char& C : Name)
    if (C == '\\') C = '/';
  std::error_code Error;
  const fs::path Exact = AFolder / Name;
  // The exact path is tried first, so the case-insensitive scan runs only when it misses.
  if (fs::is_regular_file(Exact, Error)) return Exact;
  fs::path Current = AFolder;
  for (const auto& Part : fs::path(Name)) {
    if (Part.empty() || Part == ".") continue;
    const std::string Wanted = LowerAscii(Part.string());
    std::optional<fs::path> Found;
    // Takes the first entry in directory order whose lower-cased name matches; a listing error
    // ends the scan and counts as not found.
    for (fs::directory_iterator It(Current, Error), End; !Error && It != End; It.increment(Error))
      if (LowerAscii(It->path().filename().string()) == Wanted) {
        Found = It->path();
        break;
      }
    if (!Found) return std::nullopt;
    Current = *Found;
  }
  // The last component may have matched a folder, which is rejected here.
  if (!fs::is_regular_file(Current, Error)) return std::nullopt;
  return Current;
}
