/*
 * Turns the program's parameters into a TCommandLineSettings record, once, in the constructor.
 * Parse walks the parameters in order and lower-cases each one. It matches it against the two
 * switches that take a value, then the BoolSwitches table of flags, then the SpeedSwitches table
 * of animation speeds; parameters that match nothing are ignored. The same tables feed
 * CommandLineSwitches and SwitchTexts, so the lists handed out are the texts the parser reads. The
 * raw parameters are kept for FirstParamIs, which compares the first one exactly.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/FileUtil.h"

#include <algorithm>
#include <cstddef>

// The program-wide instance; it holds nothing until a TCommandLine is assigned to it.
std::unique_ptr<TCommandLine> CommandLine;

namespace {

using S = TCommandLineSettings;

// Every exact match sets its field. Switches the game does not act on (renderers, the edit-mode
// values, mouse, effects and log switches) are still parsed so that old shortcuts keep starting
// the game, but the Tools program does not offer them.
const TCommandLineSwitch BoolSwitches[] = {
    {"-opengl", &S::OpenGL},
    {"-direct3d", &S::Direct3D},
    {"-320x240", &S::Resolution320x240, "Resolution", "320x240"},
    {"-512x386", &S::Resolution512x386, "Resolution", "512x386"},
    {"-640x480", &S::Resolution640x480, "Resolution", "640x480"},
    {"-800x600", &S::Resolution800x600, "Resolution", "800x600"},
    {"-1024x768", &S::Resolution1024x768, "Resolution", "1024x768"},
    {"-1024x600", &S::Resolution1024x600, "Resolution", "1024x600"},
    {"-1024x300", &S::Resolution1024x300, "Resolution", "1024x300"},
    {"-1280x720", &S::Resolution1280x720, "Resolution", "1280x720"},
    {"-720", &S::Resolution1280x720},
    {"-720p", &S::Resolution1280x720},
    {"-1280x1024", &S::Resolution1280x1024, "Resolution", "1280x1024"},
    {"-1440x900", &S::Resolution1440x900, "Resolution", "1440x900"},
    {"-1920x1080", &S::Resolution1920x1080, "Resolution", "1920x1080"},
    {"-filteringverylow", &S::FilteringVeryLow},
    {"-filtering0", &S::FilteringVeryLow, "Texture filtering", "Very Low"},
    {"-filteringlow", &S::FilteringLow},
    {"-filtering1", &S::FilteringLow, "Texture filtering", "Low"},
    {"-filteringmedium", &S::FilteringMedium},
    {"-filtering2", &S::FilteringMedium, "Texture filtering", "Medium"},
    {"-filteringhigh", &S::FilteringHigh},
    {"-filtering3", &S::FilteringHigh, "Texture filtering", "High"},
    {"-filteringveryhigh", &S::FilteringVeryHigh},
    {"-filtering4", &S::FilteringVeryHigh, "Texture filtering", "Very High"},
    {"-newprocessor", &S::NewProcessor, "Optimizations", "New processor"},
    {"-nobgmusic", &S::NoBGMusic, "Other", "No BG music"},
    {"-editwavevolume25", &S::EditWaveVolume25},
    {"-editwavevolume33", &S::EditWaveVolume33},
    {"-editwavevolume50", &S::EditWaveVolume50},
    {"-editwavevolume75", &S::EditWaveVolume75},
    {"-editwavevolume585", &S::EditWaveVolume85},
    {"-editmididelay50", &S::EditMidiDelay50},
    {"-editmididelay100", &S::EditMidiDelay100},
    {"-editmididelay150", &S::EditMidiDelay150},
    {"-editmididelay250", &S::EditMidiDelay250},
    {"-editmididelay500", &S::EditMidiDelay500},
    {"-musicasync", &S::MusicAsync, "Optimizations", "Music async"},
    {"-mouseoff", &S::MouseOff},
    {"-morvane8", &S::Morvane8},
    {"-tarlo", &S::Tarlo},
    {"-themedebug", &S::ThemeDebug},
    {"-noerrors", &S::NoErrors, "Log", "No errors"},
    {"-drawbgoff", &S::DrawBGOff, "Graphics debug", "Don't draw BG"},
    {"-drawfgoff", &S::DrawFGOff, "Graphics debug", "Don't draw FG"},
    {"-draweffectsoff", &S::DrawEffectsOff},
    {"-forceclearbackground", &S::ForceClearBackground},
    {"-logsongerrors", &S::LogSongErrors},
    {"-logsongwarnings", &S::LogSongWarnings},
    {"-logspeed", &S::LogSpeed},
    {"-profile", &S::Profile, "Other", "Profiler trace"},
    // Compared with the first parameter alone, case kept.
    {"-debug", nullptr, "Other", "Debug"},
    {"-fsblack"},
    {"-export"},
};

// Pairs a lower-case switch text with the animation speed it sets.
struct TSpeedSwitch {
  const char* Text;
  float Speed;
};

// Within one parameter at most one of these matches; across parameters the last wins.
const TSpeedSwitch SpeedSwitches[] = {
    {"-animationspeed05", 0.5f}, {"-animationspeed04", 0.4f}, {"-animationspeed03", 0.3f},
    {"-animationspeed02", 0.2f}, {"-slowanimations", 0.2f},   {"-slowanimation", 0.2f},
};

}  // namespace

// Returns a view of the static table itself, so the span stays valid for the whole run; entries
// without a Field, such as -debug, are included.
std::span<const TCommandLineSwitch> CommandLineSwitches() { return BoolSwitches; }

// Parsing happens at construction, so Settings is complete before the constructor returns.
TCommandLine::TCommandLine(std::vector<std::string> AParams) : FParams(std::move(AParams)) { Parse(); }

// Skips argv[0], the program name; std::min turns argc 0 into an empty range instead of a reversed
// one.
TCommandLine::TCommandLine(int argc, char** argv)
    : TCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)) {}

void TCommandLine::Parse() {
  // Resets to the defaults, so every field reflects only the stored parameters.
  Settings = TCommandLineSettings{};
  for (std::size_t I = 0; I < FParams.size(); ++I) {
    const std::string& Param = FParams[I];
    // Matching is case-insensitive: "-OpenGL" and "-opengl" set the same field, while the values
    // read below keep the case as typed.
    const std::string Lower = LowerAscii(Param);
    // The two switches with a value take the next parameter.
    if ((Lower == "-script" || Lower == "-fixedstep") && I + 1 < FParams.size()) {
      // The value is consumed here, so it is never also matched as a switch: in "-script -opengl",
      // "-opengl" becomes the script name.
      const std::string& Value = FParams[++I];
      if (Lower == "-script") {
        Settings.ScriptFile = Value;
      } else {
        double Step = 0;
        // from_chars must consume the whole value and the number must lie in (0, 10]: "0.02" gives
        // 0.02, while "0.02s" stops early and "0" fails the range; both leave FixedStep 0 and set
        // SwitchError.
        const auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Step);
        const bool Valid = Error == std::errc() && End == Value.data() + Value.size() && Step > 0 && Step <= 10;
        // A later valid -fixedstep overwrites FixedStep but does not clear an earlier SwitchError.
        Settings.FixedStep = Valid ? Step : 0;
        if (!Valid) Settings.SwitchError = "-fixedstep needs a number of seconds above 0 and at most 10";
      }
      continue;
    }
    // Reached only when the switch is the last parameter, since the branch above handles every
    // other case; Param keeps the typed case in the message.
    if (Lower == "-fixedstep" || Lower == "-script") Settings.SwitchError = Param + " needs a value";
    // Every entry is checked, so aliases such as -720 and -1280x720 set the same field; entries
    // with a null Field never set anything here.
    for (const TCommandLineSwitch& Switch : BoolSwitches)
      if (Switch.Field && Lower == Switch.Text) Settings.*(Switch.Field) = true;
    for (const TSpeedSwitch& Switch : SpeedSwitches)
      if (Lower == Switch.Text) Settings.AnimationSpeed = Switch.Speed;
  }
}

// Case-sensitive and bound to position: "-debug" as the second parameter, or "-DEBUG" as the
// first, returns false.
bool TCommandLine::FirstParamIs(const std::string& AText) const {
  return !FParams.empty() && FParams.front() == AText;
}

// Order: the flag table including its null-Field entries, then the speed switches, then the two
// value switches.
std::vector<std::string> TCommandLine::SwitchTexts() {
  std::vector<std::string> Texts;
  for (const TCommandLineSwitch& Switch : BoolSwitches) Texts.emplace_back(Switch.Text);
  for (const TSpeedSwitch& Switch : SpeedSwitches) Texts.emplace_back(Switch.Text);
  Texts.emplace_back("-script");
  Texts.emplace_back("-fixedstep");
  return Texts;
}
