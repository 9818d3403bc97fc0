#pragma once
// The choices of the "run with parameters" form and the argument list the game is started with.
// Everything offered comes from the game's own switch table, so every choice reaches the game.
// Every radio choice is an index into its item list; index 0 is "Default" and adds nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TRunSwitch {
  std::string_view Group;    // the box the check box sits in
  std::string_view Caption;  // the check box
  std::string_view Switch;   // what it adds to the game's command line
  bool FirstOnly = false;    // the game reads it only as the first argument
};

inline constexpr std::string_view RunResolutionGroup = "Resolution";
inline constexpr std::string_view RunFilteringGroup = "Texture filtering";

// The item lists of the radio groups, "Default" first.
const std::vector<std::string_view>& RunResolutions();
const std::vector<std::string_view>& RunFilterings();
// The check boxes, group by group ("Log", "Graphics debug", "Other", "Optimizations").
const std::vector<TRunSwitch>& RunSwitches();

struct TRunChoices {
  std::size_t Resolution = 0;
  std::size_t Filtering = 0;
  std::vector<bool> Checked = std::vector<bool>(RunSwitches().size());
  bool operator==(const TRunChoices&) const = default;
};

// The game's arguments for the choices: a switch the game reads only as the first argument, then
// resolution, filtering and every other checked switch in box order. Indexes outside their list
// count as "Default".
std::vector<std::string> BuildRunArgs(const TRunChoices& AChoices);

// The question asked before the game starts with AArgs.
std::string RunQuestion(const std::vector<std::string>& AArgs);

// Reads the options of "--print-args": --resolution WxH, --filtering 0..4 and -SWITCH (one of
// RunSwitches). Names compare without regard to case. On error AError names the bad argument and
// std::nullopt is returned.
std::optional<TRunChoices> ParseRunOptions(const std::vector<std::string>& AOptions, std::string& AError);
