#pragma once
// The window icon, drawn in code so it needs no file: a blue disc with a white note. The tools
// program's icon is the same picture with an orange cog badge.
#include <cstdint>
#include <vector>

// ASize x ASize pixels, 4 bytes each in R, G, B, A order, rows from the top.
std::vector<std::uint8_t> DrawWindowIcon(int ASize);
// The tools program's icon, in the same layout.
std::vector<std::uint8_t> DrawToolsIcon(int ASize);
