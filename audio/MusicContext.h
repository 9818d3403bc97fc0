#pragma once
// What the audio engine needs from the rest of the game: a few settings, the
// number of singers and the capture buffers. Start-up installs an
// implementation on top of the options, the game mode and the capture buffers;
// the defaults describe a game without settings and without singers.
#include <string>
#include <vector>

#include "audio/MusicSoundCards.h"
#include "audio/layer/AudioTypes.h"

class TMusicContext {
 public:
  virtual ~TMusicContext() = default;
  // The "Buffer" setting of section "Sound": its index (0 = "Auto") and ini name.
  virtual int BufferSettingIndex() const { return 0; }
  virtual std::string BufferSettingIniName() const { return "Auto"; }
  // The "Echo" setting is 1.
  virtual bool EchoOn() const { return false; }
  // The configured sound-card list, in device order.
  virtual std::vector<TMusicCardRouting> CardList() const { return {}; }
  // The number of singers of the current game.
  virtual int Singers() const { return 0; }
  // Empties the capture buffers before capture starts.
  virtual void ClearCaptureBuffers() {}
};

// The callbacks capture hands samples to (they run on the audio threads).
struct TMusicCaptureProcs {
  TRecordProc ProcessInput = nullptr;  // each ~20 ms block of a recording device
  TStreamProc EchoOutput = nullptr;    // fills the echo stream
};
