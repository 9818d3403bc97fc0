#pragma once
// Runs a parsed script against the game, one command per pass of the main loop; wait and
// waitscreen hold the script while the game runs on. Input goes into SDL's event queue, so it
// takes the same road as a person's keys and mouse.
#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include "main/Script.h"

class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
  virtual double GameTime() = 0;
  // The current screen's theme type, empty without a screen.
  virtual std::string CurrentScreenType() = 0;
  virtual bool Fading() = 0;
  virtual void PushEvent(const SDL_Event& AEvent) = 0;
  // The frame drawn in this pass is written to AFile as PNG before the swap.
  virtual void RequestCapture(const std::string& AFile) = 0;
  virtual bool Dump(const std::string& AFile, std::string& AError) = 0;
  virtual bool ArmVoice(int APlayer, const std::string& AFile, std::string& AError) = 0;
  // Selects the song file AFile (loading it when the library lacks it) and opens the sing screen.
  virtual bool OpenSong(const std::string& AFile, std::string& AError) = 0;
  virtual void Log(const std::string& AText) = 0;
  // A microphone delay calibration is measuring on the current screen.
  virtual bool CalibrationRunning() { return false; }
};

class TScriptRunner {
 public:
  TScriptRunner(std::vector<TScriptCommand> ACommands, IScriptHost& AHost);

  // One pass of the main loop.
  void Pass();
  bool Finished() const { return FNext >= FCommands.size() || FExitCode >= 0; }
  // -1 while the script runs or after it ended well; 2 script error, 3 waitscreen timeout.
  int ExitCode() const { return FExitCode; }
  const std::string& Error() const { return FError; }

 private:
  void Start(const TScriptCommand& C);
  void Fail(int ACode, const std::string& AText);
  void Key(std::int32_t AKey, std::uint16_t AModifiers, std::uint32_t AChar);
  void MouseButton(Uint32 AType, const TScriptCommand& C);

  std::vector<TScriptCommand> FCommands;
  IScriptHost& FHost;
  std::size_t FNext = 0;
  bool FHolding = false;  // the current wait or waitscreen has started
  double FHoldStart = 0;
  int FExitCode = -1;
  std::string FError;
};

// The key that types ACode on a plain keyboard, with Shift when it needs it; 0 when none does.
std::int32_t KeyForCharacter(std::uint32_t ACode, bool& AShift);
