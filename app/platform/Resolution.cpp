/*
 * Lists, names, parses and picks window resolutions. Names take the form "WxH", which
 * ResolutionName builds and ParseResolutionName reads back. ChooseResolution picks an index among
 * registered names, and ApplyResolution turns a name into a size after the command-line overrides.
 */
#include "app/platform/Resolution.h"

#include <charconv>
#include <utility>

#include "app/CommandLine.h"

// A bubble sort that only swaps a pair when the later item is smaller. Equal sizes keep their
// order. For example, 1280x1024, 800x600, 1280x720 sorts to 800x600, 1280x720, 1280x1024.
void SortResolutions(AWindowResolution& AList) {
  for (std::size_t Pass = 0; Pass + 1 < AList.size(); ++Pass)
    for (std::size_t I = 0; I + 1 < AList.size() - Pass; ++I) {
      const TWindowResolution& A = AList[I];
      const TWindowResolution& B = AList[I + 1];
      if (B.Width < A.Width || (B.Width == A.Width && B.Height < A.Height)) std::swap(AList[I], AList[I + 1]);
    }
}

std::string ResolutionName(int AWidth, int AHeight) {
  return std::to_string(AWidth) + "x" + std::to_string(AHeight);
}

std::optional<TWindowResolution> ParseResolutionName(const std::string& AName) {
  const auto X = AName.find('x');
  if (X == std::string::npos) return std::nullopt;
  TWindowResolution Out;
  const char* Begin = AName.data();
  // Each number must use up its whole part. "1280x720" succeeds, while "12a0x720", "x720" and
  // "1280x" all fail.
  const auto W = std::from_chars(Begin, Begin + X, Out.Width);
  const auto H = std::from_chars(Begin + X + 1, Begin + AName.size(), Out.Height);
  // The signed parse accepts "-5x3", so sizes of zero or less are rejected here.
  if (W.ec != std::errc() || W.ptr != Begin + X || H.ec != std::errc() || H.ptr != Begin + AName.size() ||
      Out.Width <= 0 || Out.Height <= 0)
    return std::nullopt;
  return Out;
}

int ChooseResolution(const std::vector<std::string>& ANames, int AConfigured, TWindowResolution ADesktop) {
  // A valid configured index wins even when it is not a common size.
  if (AConfigured >= 0 && AConfigured < static_cast<int>(ANames.size())) return AConfigured;
  // The desktop size is tried first. For example, if the desktop is 2560x1440 and unlisted, and
  // "1280x720" is the first fallback present, at index 3, the result is 3.
  const std::string Candidates[] = {ResolutionName(ADesktop.Width, ADesktop.Height),
                                    "1920x1080", "1600x900", "1280x720", "1024x768", "1024x600", "800x600",
                                    "640x480"};
  for (const std::string& Name : Candidates)
    for (std::size_t I = 0; I < ANames.size(); ++I)
      if (ANames[I] == Name) return static_cast<int>(I);
  return -1;
}

TWindowResolution ApplyResolution(const std::string& AName, bool AFirstParamFsBlack,
                                  const TCommandLineSettings& S) {
  // A malformed name falls back to 800x600.
  TWindowResolution Size = ParseResolutionName(AName).value_or(TWindowResolution{800, 600});
  const std::pair<bool, TWindowResolution> Overrides[] = {
      {AFirstParamFsBlack, {1024, 768}},  {S.Resolution320x240, {320, 240}},   {S.Resolution512x386, {512, 386}},
      {S.Resolution640x480, {640, 480}},  {S.Resolution800x600, {800, 600}},   {S.Resolution1024x600, {1024, 600}},
      {S.Resolution1024x768, {1024, 768}}, {S.Resolution1280x720, {1280, 720}}, {S.Resolution1920x1080, {1920, 1080}},
      {S.Resolution1280x1024, {1280, 1024}}, {S.Resolution1440x900, {1440, 900}}, {S.Resolution1024x300, {1024, 300}},
  };
  // Every active override is applied in array order, so the last one set wins. For example, with
  // -fsblack and the 640x480 switch both on, the result is 640x480.
  for (const auto& [On, Value] : Overrides)
    if (On) Size = Value;
  return Size;
}
