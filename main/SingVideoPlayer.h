#pragma once
// The game's video player as the sing screen sees it.
#include "screens/sing/SingVideo.h"

class TVideo;

class TSingVideoPlayer final : public ISingVideo {
 public:
  explicit TSingVideoPlayer(TVideo& AVideo) : FVideo(AVideo) {}
  std::string Find(const TSong& ASong) override;
  bool Open(const std::string& APath) override;
  bool Seek(double ASeconds) override;
  void Update(double ASeconds) override;
  void View() override;
  void Pause() override;
  void Close() override;
  bool Loaded() const override;

 private:
  TVideo& FVideo;
};
