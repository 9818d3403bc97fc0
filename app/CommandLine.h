#pragma once
// Command-line switches of the game.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TCommandLineSettings {
  bool OpenGL = false;
  bool Direct3D = false;
  bool Resolution320x240 = false;
  bool Resolution512x386 = false;
  bool Resolution640x480 = false;
  bool Resolution800x600 = false;
  bool Resolution1024x768 = false;
  bool Resolution1024x600 = false;
  bool Resolution1024x300 = false;
  bool Resolution1280x720 = false;
  bool Resolution1280x1024 = false;
  bool Resolution1440x900 = false;
  bool Resolution1920x1080 = false;
  bool FilteringVeryLow = false;
  bool FilteringLow = false;
  bool FilteringMedium = false;
  bool FilteringHigh = false;
  bool FilteringVeryHigh = false;
  bool NewProcessor = false;
  bool NoBGMusic = false;
  bool EditWaveVolume25 = false;
  bool EditWaveVolume33 = false;
  bool EditWaveVolume50 = false;
  bool EditWaveVolume75 = false;
  bool EditWaveVolume85 = false;
  bool EditMidiDelay50 = false;
  bool EditMidiDelay100 = false;
  bool EditMidiDelay150 = false;
  bool EditMidiDelay250 = false;
  bool EditMidiDelay500 = false;
  bool MusicAsync = false;
  bool MouseOff = false;
  bool Random = false;  // no switch sets it; scoring tests read it
  bool Morvane8 = false;
  bool Tarlo = false;
  bool ThemeDebug = false;
  bool NoErrors = false;
  bool DrawBGOff = false;
  bool DrawFGOff = false;
  bool DrawEffectsOff = false;
  bool ForceClearBackground = false;
  float AnimationSpeed = 1.0f;
  bool LogSongErrors = false;
  bool LogSongWarnings = false;
  bool LogSpeed = false;
  // Records the profiler trace (Trace/trace.json) for the whole run.
  bool Profile = false;
  // "-script FILE": the script that drives the game (the name as given, case kept).
  std::string ScriptFile;
  // "-fixedstep S": every pass of the main loop advances the game clock by exactly S seconds
  // (0: real time).
  double FixedStep = 0;
  // Why "-script" or "-fixedstep" cannot be used (a missing or bad value); empty when they can.
  std::string SwitchError;
};

// One switch without a value. The Tools program builds its "run with parameters" form from the
// switches that carry a group and caption, so it offers only what this parser reads and the game
// acts on.
struct TCommandLineSwitch {
  std::string_view Text;                       // lower case, as compared
  bool TCommandLineSettings::*Field = nullptr;  // nullptr: only an exact first parameter counts
  std::string_view ToolsGroup = {};            // empty: not offered by the Tools program
  std::string_view ToolsCaption = {};
};

// Every switch without a value, in table order.
std::span<const TCommandLineSwitch> CommandLineSwitches();

class TCommandLine {
 public:
  // AParams are the parameters without the program name (argv[1..]).
  explicit TCommandLine(std::vector<std::string> AParams);
  TCommandLine(int argc, char** argv);

  TCommandLineSettings Settings;

  // The parameters as given, for the checks that compare the first one exactly.
  const std::vector<std::string>& Params() const { return FParams; }
  // Exact, case-sensitive comparison with the first parameter only.
  bool FirstParamIs(const std::string& AText) const;

  // Every switch text the parser knows, in table order (for --help texts).
  static std::vector<std::string> SwitchTexts();

 private:
  void Parse();
  std::vector<std::string> FParams;
};

extern std::unique_ptr<TCommandLine> CommandLine;
