// The capture callback behind a real SDL capture device: the disk driver reads
// the "microphone" from a raw file at real-time pace.
#include <numbers>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tests/audio/RecordFixture.h"

namespace {


class RecordSdlCapture : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    Input = Dir / "microphone.raw";
    // Left 220 Hz (A), right 165 Hz (E), 16-bit stereo, 0.6 s.
    std::ofstream Out(Input, std::ios::binary);
    for (int F = 0; F < 26460; ++F) {
      const std::int16_t Frame[2] = {static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * std::numbers::pi * 220 * F / 44100))),
                                     static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 165 * F / 44100)))};
      Out.write(reinterpret_cast<const char*>(Frame), sizeof Frame);
      Left.push_back(Frame[0]);
    }
    Out.close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", Input.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", (Dir / "speaker.raw").c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  }
  void TearDown() override {
    if (Device) SDL_CloseAudioDevice(Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    RecordFixture::TearDown();
  }

  static void Callback(void* AUser, Uint8* AStream, int ALength) {
    MusicBassProcessInput(0, AStream, static_cast<std::uint32_t>(ALength), AUser);
  }

  std::filesystem::path Input;
  std::vector<std::int16_t> Left;
  SDL_AudioDeviceID Device = 0;
  std::uint32_t Cell = 0x0201;  // player 1 left, player 2 right
};

TEST_F(RecordSdlCapture, DeviceBlocksReachThePlayersAndTheirPitch) {
  Settings.SavePlayback = 1;
  SDL_AudioSpec Want{}, Have{};
  Want.freq = 44100;
  Want.format = AUDIO_S16LSB;
  Want.channels = 2;
  Want.samples = 882;  // about 20 ms
  Want.callback = Callback;
  Want.userdata = &Cell;
  Device = SDL_OpenAudioDevice(nullptr, 1, &Want, &Have, 0);
  ASSERT_NE(Device, 0u) << SDL_GetError();
  ASSERT_EQ(Have.format, AUDIO_S16LSB);
  ASSERT_EQ(Have.channels, 2);
  SDL_PauseAudioDevice(Device, 0);
  // The callback appends on the audio thread under the buffer's lock.
  const auto Captured = [this] {
    TBuffer& Buffer = *Record->Buffer[1];
    Buffer.Lock();
    const std::size_t Size = Buffer.BufferFinal().size();
    Buffer.Unlock();
    return Size;
  };
  for (int Wait = 0; Wait < 500 && Captured() < 13230; ++Wait) SDL_Delay(10);
  SDL_CloseAudioDevice(Device);
  Device = 0;

  const auto& Final = Player(1).BufferFinal();
  ASSERT_GE(Final.size(), 13230u);
  ASSERT_LE(Final.size(), Left.size() + 8820);
  // The left channel arrives whole and in order.
  for (std::size_t I = 0; I < std::min(Final.size(), Left.size()); ++I) ASSERT_EQ(Final[I], Left[I]) << I;
  EXPECT_EQ(Player(2).BufferFinal().size(), Final.size());
  EXPECT_TRUE(Player(3).BufferFinal().empty());

  // Analyse the windows as they were at the end of the sound (the driver pads with silence after it).
  if (Final.size() > Left.size()) GTEST_SKIP() << "capture ran past the end of the input";
  Settings.Threshold = 3;  // 15 %: both channels are louder
  Player(1).AnalyzeBuffer();
  Player(2).AnalyzeBuffer();
  EXPECT_TRUE(Player(1).SzczytJest);
  EXPECT_EQ(Player(1).Ton, 9);
  EXPECT_TRUE(Player(2).SzczytJest);
  EXPECT_EQ(Player(2).Ton, 4);
}

}  // namespace
