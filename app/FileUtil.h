#pragma once
// File helpers shared by every reader and writer of the program's files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reads a whole file; std::nullopt when it cannot be read or is larger than AMaxBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& AFile,
                                         std::uintmax_t AMaxBytes = static_cast<std::uintmax_t>(-1));

// Replaces AFile atomically: writes a temporary file in the same folder, flushes it and renames
// it over AFile. On failure the old file is untouched, the temporary file removed, and false returned.
bool WriteFileAtomically(const std::filesystem::path& AFile, std::string_view AContent);

// A file name written inside a song, theme or skin file, resolved inside AFolder. The name must
// stay inside the folder (no absolute path, no ".." component; "\" counts as "/"). When the exact
// name is missing, each component is looked up case-insensitively (ASCII). std::nullopt when no
// such file exists or the name would leave the folder.
std::optional<std::filesystem::path> ResolveInFolder(const std::filesystem::path& AFolder, std::string_view AName);

// True when AName is a relative path without ".." components (after mapping "\" to "/").
bool IsContainedName(std::string_view AName);

// ASCII lower case (file names and extensions).
std::string LowerAscii(std::string_view AText);
