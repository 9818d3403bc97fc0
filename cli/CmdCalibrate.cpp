// cantovo-cli calibrate: measures the microphone path's delay with a series of clicks and prints
// it as JSON.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "audio/MusicOptionsContext.h"
#include "audio/calibrate/CalibrationRun.h"
#include "audio/layer/AudioLayer.h"
#include "cli/Command.h"

namespace {

// The usage message of --clicks spells these bounds out as 3 and 100, so that text must change
// with them.
constexpr int MinClicks = 3;
constexpr int MaxClicks = 100;

// The recording devices as the game names them (trimmed, duplicates numbered).
std::vector<std::string> DeviceNames(TAudioLayer& ALayer) {
  // Cards grows inside the loop, so each DeviceDescription call sees only the devices listed
  // before the current one.
  std::vector<TMusicBassSoundCard> Cards;
  TAudioDeviceInfo Info;
  for (int I = 0; ALayer.RecordGetDeviceInfo(I, Info); ++I)
    Cards.push_back(TMusicBassSoundCard{DeviceDescription(Cards, Info.Name), {}, 0, 0});
  std::vector<std::string> Names;
  for (const TMusicBassSoundCard& Card : Cards) Names.push_back(Card.Description);
  return Names;
}

// The first singer's device and channel as config.ini in AConfigDir sets them up, with the
// devices of this machine (as the game matches them at start-up).
TCapturePath ConfiguredPath(const std::string& AConfigDir, const std::vector<std::string>& ANames) {
  TOptions Config;
  // Appending an empty component gives the folder a trailing separator, e.g. "." becomes "./",
  // before it is handed to SetPath.
  Config.SetPath((std::filesystem::path(AConfigDir) / "").string());
  // The card list is filled from this machine's names before LoadSoundCards reads the ini, and the
  // ini is closed before the routings are derived from the loaded settings.
  Config.FillSoundCards(ANames);
  Config.LoadSoundCards();
  Config.CloseIni();
  return FirstSingerPath(CardRoutings(Config));
}

int RunCalibrate(const std::vector<std::string>& AArgs) {
  std::string Device, ConfigDir = ".";
  bool DeviceGiven = false;
  TClickSeries Series;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    // An option with no value after it falls through to the unknown-or-incomplete error.
    const bool HasValue = I + 1 < AArgs.size();
    if (Arg == "--device" && HasValue) {
      Device = AArgs[++I];
      DeviceGiven = true;
    } else if (Arg == "--clicks" && HasValue) {
      // "--clicks 2" and "--clicks x" are refused; "--clicks 100" is accepted.
      if (!CliParseNumber(AArgs[++I], Series.Clicks) || Series.Clicks < MinClicks || Series.Clicks > MaxClicks)
        return CliUsageError("calibrate: --clicks must be a whole number from 3 to 100");
    } else if (Arg == "--config" && HasValue) {
      ConfigDir = AArgs[++I];
    } else {
      return CliUsageError("calibrate: unknown or incomplete option " + Arg);
    }
  }

  Log.SetLevel(llError);
  TAudioLayer Layer;
  // A failure here returns before any recording device is listed, since DeviceNames needs the
  // started layer.
  if (!Layer.Init(1, AudioRate, 0)) {
    std::cerr << "cantovo-cli: calibrate: the output device cannot start\n";
    return ceFailure;
  }
  const std::vector<std::string> Names = DeviceNames(Layer);
  if (Names.empty()) {
    std::cerr << "cantovo-cli: calibrate: no recording device found\n";
    return ceFailure;
  }
  TCapturePath Path = ConfiguredPath(ConfigDir, Names);
  // A named device replaces the configured one: if it is the configured device, that device's
  // channel is kept, otherwise channel 0 of the named device is used.
  if (DeviceGiven) {
    const auto Found = std::find(Names.begin(), Names.end(), Device);
    if (Found == Names.end()) {
      std::cerr << "cantovo-cli: calibrate: no recording device named \"" << Device << "\"\n";
      return ceFailure;
    }
    // Valid as a device number because the names are in device order.
    const int Index = static_cast<int>(Found - Names.begin());
    if (Index != Path.Device) Path = {Index, 0};
  }

  TCalibrationRun Run(Layer, Series, Path);
  std::string Problem;
  if (!Run.Start(Problem)) {
    std::cerr << "cantovo-cli: calibrate: " << Problem << "\n";
    return ceFailure;
  }
  // Stop runs whether or not the series completed, and an incomplete run still goes on to print
  // what was measured.
  const bool Complete = Run.WaitUntilComplete();
  Run.Stop();
  if (!Complete) std::cerr << "cantovo-cli: calibrate: the recording device stopped delivering\n";

  // The JSON is printed even when the measurement fails; the failure shows only in Reason on
  // stderr and in the exit code.
  const TCalibrationResult Result = Run.Calibration().Result();
  nlohmann::ordered_json Out;
  Out["delay_ms"] = RoundToTenth(Result.DelayMs);
  Out["spread_ms"] = RoundToTenth(Result.SpreadMs);
  Out["onsets"] = Result.Onsets;
  Out["clicks"] = Result.Clicks;
  std::cout << Out.dump() << "\n";
  std::cout.flush();
  if (!Result.Ok) std::cerr << "cantovo-cli: calibrate: " << Result.Reason << "\n";
  // The exit code also reports failure when writing or flushing stdout failed.
  return Result.Ok && std::cout ? ceOk : ceFailure;
}

const TCliRegistration CalibrateRegistration({
    "calibrate",
    "calibrate [--device NAME] [--clicks N] [--config DIR]",
    "Plays a series of clicks, finds them in the first singer's capture (as DIR/config.ini, by default the "
    "current folder's, sets it up) and prints the microphone delay as JSON; exit 1 when the measurement fails.",
    RunCalibrate,
});

}  // namespace
