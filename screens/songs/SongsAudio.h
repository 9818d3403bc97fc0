#pragma once
// What the song selection plays through: the music engine in the game, a recorder in tests.
#include <string>

class ISongsAudio {
 public:
  virtual ~ISongsAudio() = default;
  // Opens AFile for the music stream (whatever was open is closed first); false when it fails.
  virtual bool Open(const std::string& AFile) = 0;
  virtual void Close() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual double Length() = 0;
  virtual void MoveTo(double ASeconds) = 0;
  virtual double Position() = 0;
  // 0..1
  virtual void SetVolume(double AVolume) = 0;
  // Menu sounds and the system beep.
  virtual void PlayChange() = 0;
  virtual void PlayBack() = 0;
  virtual void Beep() = 0;
};
