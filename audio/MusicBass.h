#pragma once
// The audio engine: every call into the audio layer is made here. One
// instance, created by TMusic during initialisation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicContext.h"
#include "audio/MusicSoundCards.h"
#include "audio/layer/AudioLayer.h"

// The routing cell of recording device ADevice: its address is the capture
// callback's user data, so it lives for the whole run.
std::uint32_t* CaptureRoutingCell(int ADevice);

class TMusicBass {
 public:
  explicit TMusicBass(bool ASubsystemUp = false);
  ~TMusicBass();
  TMusicBass(const TMusicBass&) = delete;
  TMusicBass& operator=(const TMusicBass&) = delete;

  bool InitBassAll();
  bool SetBufferSize(int ABufferSize);
  bool LoadSounds();
  bool LoadSoundFromFile(TAudioHandle& AHandle, const std::string& AFileName);

  bool OpenMusic(const std::string& AFileName, bool APrecise);
  void SetMusicVolume(double AVolume);
  std::string GetMusicFileName() const { return FBassFileName; }
  double GetMusicLength();
  void MusicSkipTo(double ATime);
  double GetMusicPosition();
  void MusicPlay();
  bool Finished();
  void Stop();
  void Close();

  void PlayClick();
  void PlayStart();
  void PlayBack();
  void PlayChange();

  bool InitRecord();
  const std::vector<TMusicBassSoundCard>& GetSoundCards() const { return FSoundCards; }
  bool StartRecord(int ADeviceNum, std::uint8_t APlayerLeft, std::uint8_t APlayerRight);
  bool StopRecord(int ADeviceNum);
  bool StartEcho(int ADeviceNum);
  bool StopEcho(int ADeviceNum);

  void SetCaptureProcs(const TMusicCaptureProcs& AProcs) { FCaptureProcs = AProcs; }
  std::string FSoundsPath;

  // For tests and diagnostics.
  TAudioLayer& Layer() { return *FLayer; }
  bool Loaded() const { return FLoaded; }
  TAudioHandle MusicHandle() const { return FBass; }
  TAudioHandle SoundHandle(int AIndex) const;  // 0 Start, 1 Back, 2 Change, 3 Option, 4 Click
  const TAudioInfo& Info() const { return FBassInfo; }

 private:
  bool InitBass();
  void PlaySound(TAudioHandle AHandle);

  std::unique_ptr<TAudioLayer> FLayer;
  TAudioHandle FBass = 0;
  TAudioHandle FBassClick = 0;
  TAudioHandle FBassStart = 0;
  TAudioHandle FBassBack = 0;
  TAudioHandle FBassChange = 0;
  TAudioHandle FBassOption = 0;
  TAudioInfo FBassInfo;
  std::uint32_t FUpdatePeriod = 0;
  std::vector<TMusicBassSoundCard> FSoundCards;
  std::string FBassFileName;
  bool FLoaded = false;
  TMusicCaptureProcs FCaptureProcs;
};
