#pragma once
// TMusic: the audio engine as the rest of the game uses it. It owns the
// initialisation state and may initialise the engine on a thread of its own.
#include <SDL2/SDL_thread.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "audio/MusicBass.h"
#include "audio/MusicContext.h"

enum TMusicState { msNone, msInitializing, msInitialized };

class TMusic {
 public:
  TMusic();
  ~TMusic();
  TMusic(const TMusic&) = delete;
  TMusic& operator=(const TMusic&) = delete;

  // What the engine reads from the game; a default one until start-up sets it.
  void SetContext(std::shared_ptr<TMusicContext> AContext);
  // The capture callbacks; handed to the engine when it is created.
  void SetCaptureProcs(const TMusicCaptureProcs& AProcs);

  std::string SoundsPath() const { return FSoundsPath; }
  void SetSoundsPath(const std::string& APath) { FSoundsPath = APath; }
  TMusicState State() const;

  bool InitSync(bool AInitPlayback, bool AInitRecord);
  void InitAsync(bool AInitPlayback, bool AInitRecord);

  int GetSoundCardCount();
  std::string GetSoundCardDescription(int ADeviceNum);
  int GetSoundCardInputCount(int ADeviceNum);
  std::string GetSoundCardInputName(int ADeviceNum, int AInputNum);
  void SetBufferSize(int ABufferSize);
  void SetMusicVolume(double AVolume);

  bool OpenMusic(const std::string& AFileName, bool APrecise);
  void MoveTo(double ATime);
  void Play();
  void Stop();
  void Close();
  bool Finished();
  double GetMusicLength();
  double Position();
  std::string FileName();

  void PlayClick();
  void PlayStart();
  void PlayBack();
  void PlayChange();
  void PlayOption() {}  // the option sound is loaded but never played

  void StartRecord();
  void CaptureStop();
  int TestForProperConfiguration(int& ASC1, int& ASC2, int& APlayer);

  // The engine once initialisation has finished, else nullptr.
  TMusicBass* Engine();

 private:
  bool WaitForInit();
  void SetState(TMusicState AState);
  // False when the sound system cannot start.
  bool InitPlayback();
  void InitRecord();
  void SetSoundBuffer();
  void StopRecordSoundCard(int ADeviceNum);

  mutable std::mutex FCriticalSection;  // guards FState
  TMusicState FState = msNone;
  std::string FSoundsPath;
  std::unique_ptr<TMusicBass> FEngine;
  std::shared_ptr<TMusicContext> FContext;
  TMusicCaptureProcs FCaptureProcs;
  static int SDLCALL InitThread(void* AMusic);
  SDL_Thread* FInitThread = nullptr;  // "Music init thread"
  // Taken on the calling thread before the init thread starts; released after the engine.
  std::unique_ptr<TSdlAudioHold> FAudioHold;
  bool FInitPlayback = true;
  bool FInitRecord = true;
};

extern std::unique_ptr<TMusic> Music;

// The "Buffer" setting as a length for SetBufferSize: -1 for "Auto" (index 0),
// else the choice's number in ms.
int BufferSettingToMs(int AIndex, const std::string& AIniName);
