#include "tools/core/RunArgs.h"

#include <algorithm>

#include "app/FileUtil.h"

const std::vector<std::string_view> RunRenderers = {"Default", "OpenGL", "Direct3D"};
const std::vector<std::string_view> RunResolutions = {"Default",  "320x240",   "512x386",  "640x480",
                                                      "800x600",  "1024x768",  "1024x600", "1024x300",
                                                      "1280x720", "1280x1024", "1440x900", "1920x1080"};
const std::vector<std::string_view> RunFilterings = {"Default", "Very Low", "Low", "Medium", "High", "Very High"};
const std::vector<std::string_view> RunMidiDelays = {"Default", "50ms", "100ms", "150ms", "250ms", "500ms"};
const std::vector<std::string_view> RunWaveVolumes = {"Default", "25%", "33%", "50%", "75%", "85%"};

const std::array<TRunSwitch, RunSwitchCount> RunSwitches = {{
    {"Log", "No errors", "-noerrors"},
    {"Log", "Song errors", "-logsongerrors"},
    {"Log", "Song warnings", "-logsongwarnings"},
    {"Graphics debug", "Don't draw BG", "-drawbgoff"},
    {"Graphics debug", "Don't draw FG", "-drawfgoff"},
    {"Graphics debug", "Don't draw effects", "-draweffectsoff"},
    {"Graphics debug", "Force clear BG", "-forceclearbackground"},
    {"Other", "No mouse", "-mouseoff"},
    {"Other", "No BG music", "-nobgmusic"},
    {"Other", "Debug", "-debug"},
    {"Other", "Benchmark", "-benchmark"},
    {"Other", "No FPS limit", "-nolimit"},
    {"Optimizations", "Music async", "-musicasync"},
    {"Optimizations", "New processor", "-newprocessor"},
}};

namespace {

// Item AIndex of AItems without its last ACut characters; empty for "Default" or a bad index.
std::string Item(const std::vector<std::string_view>& AItems, std::size_t AIndex, std::size_t ACut = 0) {
  if (AIndex == 0 || AIndex >= AItems.size()) return {};
  const std::string_view Text = AItems[AIndex];
  return std::string(Text.substr(0, Text.size() - std::min(ACut, Text.size())));
}

// Index of the item whose text (without ACut trailing characters) is AValue, ignoring case; 0 is
// never matched, so "Default" is no value of an option.
std::optional<std::size_t> Find(const std::vector<std::string_view>& AItems, std::string_view AValue,
                                std::size_t ACut = 0) {
  for (std::size_t I = 1; I < AItems.size(); ++I)
    if (LowerAscii(Item(AItems, I, ACut)) == LowerAscii(AValue)) return I;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> BuildRunArgs(const TRunChoices& AChoices) {
  std::vector<std::string> Args;
  auto Add = [&Args](std::string_view APrefix, const std::string& AValue) {
    if (!AValue.empty()) Args.push_back(std::string(APrefix) + AValue);
  };
  Add("-", Item(RunRenderers, AChoices.Renderer));
  Add("-", Item(RunResolutions, AChoices.Resolution));
  Add("-editmididelay", Item(RunMidiDelays, AChoices.MidiDelay, 2));
  Add("-editwavevolume", Item(RunWaveVolumes, AChoices.WaveVolume, 1));
  if (AChoices.Filtering > 0 && AChoices.Filtering < RunFilterings.size())
    Args.push_back("-filtering" + std::to_string(AChoices.Filtering - 1));
  for (std::size_t I = 0; I < RunSwitchCount; ++I)
    if (AChoices.Checked[I]) Args.emplace_back(RunSwitches[I].Switch);
  return Args;
}

std::string RunQuestion(const std::vector<std::string>& AArgs) {
  if (AArgs.empty()) return "Cantovo will run with default parametrs!";
  std::string Text = "Cantovo will run with this parametrs:\n";
  for (const std::string& Arg : AArgs) Text += " " + Arg;
  return Text;
}

std::optional<TRunChoices> ParseRunOptions(const std::vector<std::string>& AOptions, std::string& AError) {
  TRunChoices Choices;
  struct TValueOption {
    std::string_view Name;
    const std::vector<std::string_view>* Items;
    std::size_t Cut;
    std::size_t TRunChoices::*Field;
  };
  const TValueOption ValueOptions[] = {
      {"--renderer", &RunRenderers, 0, &TRunChoices::Renderer},
      {"--resolution", &RunResolutions, 0, &TRunChoices::Resolution},
      {"--midi-delay", &RunMidiDelays, 2, &TRunChoices::MidiDelay},
      {"--wave-volume", &RunWaveVolumes, 1, &TRunChoices::WaveVolume},
  };
  for (std::size_t I = 0; I < AOptions.size(); ++I) {
    const std::string& Option = AOptions[I];
    const bool HasValue = I + 1 < AOptions.size();
    bool Known = false;
    for (const TValueOption& Value : ValueOptions) {
      if (Option != Value.Name) continue;
      Known = true;
      const auto Index = HasValue ? Find(*Value.Items, AOptions[I + 1], Value.Cut) : std::nullopt;
      if (!Index) {
        AError = Option + (HasValue ? ": unknown value \"" + AOptions[I + 1] + "\"" : ": value missing");
        return std::nullopt;
      }
      Choices.*Value.Field = *Index;
      ++I;
    }
    if (Known) continue;
    if (Option == "--filtering") {
      const std::string Value = HasValue ? AOptions[I + 1] : std::string();
      if (Value.size() != 1 || Value[0] < '0' || Value[0] > '4') {
        AError = "--filtering: a number 0..4 is needed";
        return std::nullopt;
      }
      Choices.Filtering = static_cast<std::size_t>(Value[0] - '0') + 1;
      ++I;
      continue;
    }
    const auto Switch = std::find_if(RunSwitches.begin(), RunSwitches.end(), [&Option](const TRunSwitch& ASwitch) {
      return LowerAscii(Option) == ASwitch.Switch;
    });
    if (Switch == RunSwitches.end()) {
      AError = "unknown option \"" + Option + "\"";
      return std::nullopt;
    }
    Choices.Checked[static_cast<std::size_t>(Switch - RunSwitches.begin())] = true;
  }
  return Choices;
}
