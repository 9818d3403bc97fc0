#pragma once
// The script's view of the running game: the display and screens, SDL's event queue, the frame
// capture before the swap, the state dump and the voices armed for the sing screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "main/ScriptRunner.h"

class TDisplay;
class TScreen;

// The state dump of the display and its screens.
nlohmann::json DumpDisplayState(const TDisplay& ADisplay, const TScreen* APopup, const TScreen* AHelp);

// A voice for one player: 44100 Hz, 16-bit mono samples, used once by the next start of the sing
// screen's music.
struct TArmedVoice {
  int Player = 0;
  std::vector<std::int16_t> Samples;
};
// Reads a WAV file of that format; false with the reason otherwise.
bool ReadVoiceWav(const std::string& AFile, std::vector<std::int16_t>& ASamples, std::string& AError);
// The voices armed by "sing" and not yet taken (the sing screen takes them when its music starts).
std::vector<TArmedVoice>& ArmedVoices();

class TGameScriptHost final : public IScriptHost {
 public:
  double GameTime() override;
  std::string CurrentScreenType() override;
  bool Fading() override;
  void PushEvent(const SDL_Event& AEvent) override;
  void RequestCapture(const std::string& AFile) override { FCaptures.push_back(AFile); }
  bool Dump(const std::string& AFile, std::string& AError) override;
  bool ArmVoice(int APlayer, const std::string& AFile, std::string& AError) override;
  bool OpenSong(const std::string& AFile, std::string& AError) override;
  void Log(const std::string& AText) override;
  bool CalibrationRunning() override;

  // Writes the captures asked for in this pass (the display calls it before the swap); false
  // with the reason when one cannot be written.
  bool WriteCaptures(std::string& AError);

 private:
  std::vector<std::string> FCaptures;
};
