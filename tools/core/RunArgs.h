#pragma once
// The choices of the "run with parameters" form and the argument list the game is started with.
// Every choice is an index into its item list; index 0 is "Default" and adds nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TRunSwitch {
  std::string_view Group;    // the box the check box sits in
  std::string_view Caption;  // the check box
  std::string_view Switch;   // what it adds to the game's command line
};

// The item lists of the radio groups, "Default" first.
extern const std::vector<std::string_view> RunRenderers;
extern const std::vector<std::string_view> RunResolutions;
extern const std::vector<std::string_view> RunFilterings;
extern const std::vector<std::string_view> RunMidiDelays;
extern const std::vector<std::string_view> RunWaveVolumes;
// The check boxes in the order their switches are appended.
constexpr std::size_t RunSwitchCount = 14;
extern const std::array<TRunSwitch, RunSwitchCount> RunSwitches;

struct TRunChoices {
  std::size_t Renderer = 0;
  std::size_t Resolution = 0;
  std::size_t Filtering = 0;
  std::size_t MidiDelay = 0;
  std::size_t WaveVolume = 0;
  std::array<bool, RunSwitchCount> Checked{};
  bool operator==(const TRunChoices&) const = default;
};

// The game's arguments for the choices: renderer, resolution, midi delay, wave volume, filtering,
// then every checked switch in table order. Indexes outside their list count as "Default".
std::vector<std::string> BuildRunArgs(const TRunChoices& AChoices);

// The question asked before the game starts with AArgs.
std::string RunQuestion(const std::vector<std::string>& AArgs);

// Reads the options of "--print-args": --renderer NAME, --resolution WxH, --midi-delay MS,
// --wave-volume PCT, --filtering 0..4 and -SWITCH (one of RunSwitches). Names compare without
// regard to case. On error AError names the bad argument and std::nullopt is returned.
std::optional<TRunChoices> ParseRunOptions(const std::vector<std::string>& AOptions, std::string& AError);
