#pragma once
// Window resolutions: the full-screen mode list and the choice of the start-up size.
#include <optional>
#include <string>
#include <vector>

struct TWindowResolution {
  int Width = 0;
  int Height = 0;
  bool operator==(const TWindowResolution&) const = default;
};
using AWindowResolution = std::vector<TWindowResolution>;

// Ascending by width, equal widths by height (neighbours exchanged while the later is smaller).
void SortResolutions(AWindowResolution& AList);
// "1280x720".
std::string ResolutionName(int AWidth, int AHeight);
// Width and height of a name such as "1280x720" (split at the first 'x'); nullopt when malformed.
std::optional<TWindowResolution> ParseResolutionName(const std::string& AName);

// The index in ANames of the resolution to use: AConfigured when it is a valid index, else the
// desktop size, else the first registered of 1920x1080, 1600x900, 1280x720, 1024x768, 1024x600,
// 800x600, 640x480; -1 when none is registered.
int ChooseResolution(const std::vector<std::string>& ANames, int AConfigured, TWindowResolution ADesktop);

struct TCommandLineSettings;
// The size of resolution AName after the command-line overrides ("-fsblack" as first parameter,
// then the resolution switches, a later one in the fixed order winning).
TWindowResolution ApplyResolution(const std::string& AName, bool AFirstParamFsBlack,
                                  const TCommandLineSettings& ASwitches);
