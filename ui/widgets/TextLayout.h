#pragma once
// Pure text layout of the widgets: word wrap into a box and the squeeze of a stretched line.
// Widths come from the caller, so tests need no font.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TTextMeasure = std::function<float(std::string_view)>;

// The lines of AText wrapped at blanks into a box of AW + AWS / AAspectW; a carriage return
// starts a new line. Nothing (the old lines stay) when AW + AWS is 0 or less.
std::optional<std::vector<std::string>> WrapText(std::string_view AText, float AW, float AWS, float AAspectW,
                                                 const TTextMeasure& AMeasure);

// The horizontal scale that fits a line of ALineW into ABoxW: 1 when it fits or the box has no
// width to fit into.
float StretchScale(float ALineW, float ABoxW);
