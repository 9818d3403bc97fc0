#pragma once
// Screenshots: "screenshot" + a number of at least four digits + ".jpg" in the screenshots
// folder, the first free number from 1 to 9999.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

std::string ScreenshotFileName(int ANumber);

// Writes AData to the first free name of AFolder (created when missing). The file is created
// exclusively and never through a link, so an existing file or link is never written; a name
// taken meanwhile moves on to the next number. Returns the file written, or an empty path when
// every name is used or the folder cannot be written (the reason in AError).
std::filesystem::path WriteScreenshot(const std::filesystem::path& AFolder, const std::vector<std::uint8_t>& AData,
                                      std::string& AError);

// RGBA rows bottom first (as OpenGL reads them) to RGB rows top first.
std::vector<std::uint8_t> FlipRowsDropAlpha(const std::vector<std::uint8_t>& ARGBA, int AWidth, int AHeight);
