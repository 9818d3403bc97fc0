#pragma once
// The sing screen's view of a video player. The screen asks for one when it shows a song and
// draws nothing of a video without it.
#include <string>

class TSong;

class ISingVideo {
 public:
  virtual ~ISingVideo() = default;
  // The video file of ASong (a full path), empty when it has none.
  virtual std::string Find(const TSong& ASong) = 0;
  virtual bool Open(const std::string& APath) = 0;
  virtual bool Seek(double ASeconds) = 0;
  virtual void Update(double ASeconds) = 0;
  virtual void View() = 0;
  virtual void Pause() = 0;
  virtual void Close() = 0;
  virtual bool Loaded() const = 0;
};
