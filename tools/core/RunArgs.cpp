/*
 * Builds the "run with parameters" form's choices and the game's argument list from the game's
 * command-line switch table. Each group is filled by filtering the table by its tools group, in
 * table order. The item lists are built once on first use and then shared. BuildRunArgs turns
 * TRunChoices into switches. ParseRunOptions builds the same TRunChoices from the command line of
 * --print-args.
 */
#include "tools/core/RunArgs.h"

#include <algorithm>
#include <array>

#include "app/CommandLine.h"
#include "app/FileUtil.h"

namespace {

// The check-box groups in the order the form shows them.
constexpr std::array<std::string_view, 4> BoxGroups = {"Log", "Graphics debug", "Other", "Optimizations"};

// "Default" and the captions of the game's switches in AGroup, in table order.
std::vector<std::string_view> RadioItems(std::string_view AGroup) {
  std::vector<std::string_view> Items = {"Default"};
  for (const TCommandLineSwitch& Switch : CommandLineSwitches())
    if (Switch.ToolsGroup == AGroup) Items.push_back(Switch.ToolsCaption);
  return Items;
}

// The switch behind item AIndex of a radio group; empty for "Default" or a bad index.
std::string RadioSwitch(std::string_view AGroup, std::size_t AIndex) {
  std::size_t Index = 0;
  for (const TCommandLineSwitch& Switch : CommandLineSwitches())
    if (Switch.ToolsGroup == AGroup && ++Index == AIndex) return std::string(Switch.Text);
  return {};
}

// Index of the item AValue (ignoring case); 0 is never matched, so "Default" is no value.
std::optional<std::size_t> FindItem(const std::vector<std::string_view>& AItems, std::string_view AValue) {
  for (std::size_t I = 1; I < AItems.size(); ++I)
    if (LowerAscii(AItems[I]) == LowerAscii(AValue)) return I;
  return std::nullopt;
}

}  // namespace

const std::vector<std::string_view>& RunResolutions() {
  // Built on the first call and kept for the program's life; the returned reference stays valid.
  static const std::vector<std::string_view> Items = RadioItems(RunResolutionGroup);
  return Items;
}

const std::vector<std::string_view>& RunFilterings() {
  static const std::vector<std::string_view> Items = RadioItems(RunFilteringGroup);
  return Items;
}

const std::vector<TRunSwitch>& RunSwitches() {
  static const std::vector<TRunSwitch> Boxes = [] {
    std::vector<TRunSwitch> List;
    for (std::string_view Group : BoxGroups)
      for (const TCommandLineSwitch& Switch : CommandLineSwitches())
        if (Switch.ToolsGroup == Group)
          List.push_back({Switch.ToolsGroup, Switch.ToolsCaption, Switch.Text, Switch.Field == nullptr});
    return List;
  }();
  return Boxes;
}

std::vector<std::string> BuildRunArgs(const TRunChoices& AChoices) {
  std::vector<std::string> Args;
  const std::vector<TRunSwitch>& Boxes = RunSwitches();
  // A Checked vector shorter than the switch list counts the missing entries as unchecked.
  auto Checked = [&AChoices](std::size_t I) { return I < AChoices.Checked.size() && AChoices.Checked[I]; };
  for (std::size_t I = 0; I < Boxes.size(); ++I)
    if (Boxes[I].FirstOnly && Checked(I)) Args.emplace_back(Boxes[I].Switch);
  for (const std::string& Radio :
       {RadioSwitch(RunResolutionGroup, AChoices.Resolution), RadioSwitch(RunFilteringGroup, AChoices.Filtering)})
    if (!Radio.empty()) Args.push_back(Radio);
  for (std::size_t I = 0; I < Boxes.size(); ++I)
    if (!Boxes[I].FirstOnly && Checked(I)) Args.emplace_back(Boxes[I].Switch);
  return Args;
}

std::string RunQuestion(const std::vector<std::string>& AArgs) {
  if (AArgs.empty()) return "Cantovo will run with default parameters!";
  std::string Text = "Cantovo will run with these parameters:\n";
  for (const std::string& Arg : AArgs) Text += " " + Arg;
  return Text;
}

std::optional<TRunChoices> ParseRunOptions(const std::vector<std::string>& AOptions, std::string& AError) {
  TRunChoices Choices;
  const std::vector<TRunSwitch>& Boxes = RunSwitches();
  for (std::size_t I = 0; I < AOptions.size(); ++I) {
    const std::string& Option = AOptions[I];
    const bool HasValue = I + 1 < AOptions.size();
    if (Option == "--resolution") {
      // The value is matched against the resolution captions, ignoring case; "Default" is never
      // accepted.
      const auto Index = HasValue ? FindItem(RunResolutions(), AOptions[I + 1]) : std::nullopt;
      if (!Index) {
        AError = Option + (HasValue ? ": unknown value \"" + AOptions[I + 1] + "\"" : ": value missing");
        return std::nullopt;
      }
      Choices.Resolution = *Index;
      ++I;
      continue;
    }
    if (Option == "--filtering") {
      const std::string Value = HasValue ? AOptions[I + 1] : std::string();
      // Levels excludes the "Default" item. For example, with five items Levels is 4 and the
      // digits "0" to "3" are accepted.
      const std::size_t Levels = RunFilterings().size() - 1;
      // Only a single digit is accepted, so a value with two digits is rejected.
      if (Value.size() != 1 || Value[0] < '0' || static_cast<std::size_t>(Value[0] - '0') >= Levels) {
        AError = "--filtering: a number 0.." + std::to_string(Levels - 1) + " is needed";
        return std::nullopt;
      }
      // The digit is shifted by one past "Default", so "0" selects item 1.
      Choices.Filtering = static_cast<std::size_t>(Value[0] - '0') + 1;
      ++I;
      continue;
    }
    const auto Box = std::find_if(Boxes.begin(), Boxes.end(),
                                  [&Option](const TRunSwitch& ASwitch) { return LowerAscii(Option) == ASwitch.Switch; });
    if (Box == Boxes.end()) {
      AError = "unknown option \"" + Option + "\"";
      return std::nullopt;
    }
    // Naming the same switch twice just sets the same box again.
    Choices.Checked[static_cast<std::size_t>(Box - Boxes.begin())] = true;
  }
  return Choices;
}
