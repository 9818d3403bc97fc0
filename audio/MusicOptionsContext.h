#pragma once
// The engine's view of the game on top of the options. The number of singers
// and the capture buffers belong to higher parts of the game: start-up hands
// them in as functions.
#include <functional>

#include "audio/MusicContext.h"

class TOptions;

// The recording devices' channel routing as AOptions sets it up, in device order.
std::vector<TMusicCardRouting> CardRoutings(const TOptions& AOptions);

class TMusicOptionsContext final : public TMusicContext {
 public:
  std::function<int()> SingerCount;         // the game mode's singers
  std::function<void()> ClearBuffers;       // the capture buffers' Clear

  int BufferSettingIndex() const override;
  std::string BufferSettingIniName() const override;
  bool EchoOn() const override;
  std::vector<TMusicCardRouting> CardList() const override;
  int Singers() const override { return SingerCount ? SingerCount() : 0; }
  void ClearCaptureBuffers() override {
    if (ClearBuffers) ClearBuffers();
  }
};
