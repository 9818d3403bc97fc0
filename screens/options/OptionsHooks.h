#pragma once
// What the options screens reach outside the screens: sounds, the popups, the shader quality,
// the audio buffer, skins and colours, the capture devices. The game installs these; unset ones
// do nothing (tests install stand-ins).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCalibrationRun;
class TScreen;
#include "ui/display/ScreenId.h"

struct TOptionsHooks {
  std::function<void()> PlayStart, PlayBack, PlayOption;
  // The screen of a theme type ("screenoptions"), or nullptr while it does not exist.
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  std::function<void()> ShowRestartPopup, ShowNoPixelShader;
  std::function<void(int AQuality)> ShowQualityReduced;
  // Tells the player that config.ini could not be written.
  std::function<void()> ShowSaveFailed;
  std::function<bool()> PixelShaderAvailable;
  // The highest shader quality from AQuality down that the machine runs (it is then in use).
  std::function<int(int AQuality)> SetQualityAutoLow;
  // The audio buffer length in ms, -1 for automatic.
  std::function<void(int AMilliseconds)> SetBufferSize;
  // Starts a microphone delay measurement on the first singer's capture path; nullptr with
  // AError set when the devices cannot start.
  std::function<std::unique_ptr<TCalibrationRun>(std::string& AError)> StartCalibration;
  // The names of the skins made for the theme AThemeName.
  std::function<std::vector<std::string>(const std::string& AThemeName)> SkinsOfTheme;
  // Shows the colour Options->Settings.Color on AScreen only (the preview), or everywhere.
  std::function<void(TScreen& AScreen)> PreviewColor;
  std::function<void()> ApplyColor;
  // The capture devices' names and the input names of one of them.
  std::function<std::vector<std::string>()> SoundCards;
  std::function<std::vector<std::string>(int ACard)> SoundCardInputs;
  // The capture configuration check: 0 fine, 1 one device's two channels record the same
  // player, 2 two devices do; ACard1/ACard2 are CardList indices, APlayer the player.
  std::function<int(int& ACard1, int& ACard2, int& APlayer)> TestRecordConfiguration;
};
TOptionsHooks& OptionsHooks();

// Runs a hook when it is set; gives the result type's default otherwise.
template <typename TFn, typename... TArgs>
auto CallHook(const TFn& AFn, TArgs&&... AArgs) {
  return AFn ? AFn(std::forward<TArgs>(AArgs)...) : decltype(AFn(std::forward<TArgs>(AArgs)...))();
}

// Saves config.ini. A failed write is logged and shown to the player, never taken as saved.
bool SaveOptions();
