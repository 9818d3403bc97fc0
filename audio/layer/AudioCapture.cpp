/*
 * Runs one SDL2 recording device for a TCaptureChannel. Start opens the device with this object as
 * callback userdata, SDL calls Callback on its audio thread, and Feed regroups the bytes into
 * blocks of FBlockFrames frames for the record procedure. Once the procedure returns false,
 * FDelivering stays off, later bytes are ignored and Active reports false. Stop closes the device
 * and is also run by the destructor.
 */
#include "audio/layer/AudioCapture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

// Block length is APeriodMs at AudioRate, with 100 ms when APeriodMs is not positive, and at least
// 1 frame. For example, 20 ms at 44100 Hz gives 882 frames, so a stereo FBlock is 882 * 2 * 2 =
// 3528 bytes.
TCaptureChannel::TCaptureChannel(TAudioHandle AHandle, int AChannels, int APeriodMs, TRecordProc AProc, void* AUser)
    : FHandle(AHandle), FChannels(AChannels),
      FBlockFrames(std::max(1, (APeriodMs > 0 ? APeriodMs : 100) * AudioRate / 1000)), FProc(AProc), FUser(AUser),
      FBlock(static_cast<std::size_t>(FBlockFrames) * AChannels * 2) {}

TCaptureChannel::~TCaptureChannel() { Stop(); }

int TCaptureChannel::Start(const char* ADeviceName) {
  SDL_AudioSpec Want{};
  Want.freq = AudioRate;
  Want.format = AUDIO_S16SYS;
  Want.channels = static_cast<Uint8>(FChannels);
  Want.samples = static_cast<Uint16>(FBlockFrames);
  Want.callback = &TCaptureChannel::Callback;
  Want.userdata = this;
  SDL_AudioSpec Have{};
  // SDL converts from the device's own format; the callback always sees ours.
  FDevice = SDL_OpenAudioDevice(ADeviceName, 1, &Want, &Have, 0);
  // A zero device id means SDL could not open the device, so FDevice stays 0 and Stop does
  // nothing.
  if (FDevice == 0) return aeDriver;
  // The device is opened paused; no callback runs before this unpause.
  SDL_PauseAudioDevice(FDevice, 0);
  return aeOk;
}

void TCaptureChannel::Stop() {
  // This check makes Stop safe to repeat, including the second run from the destructor.
  if (FDevice == 0) return;
  SDL_CloseAudioDevice(FDevice);
  FDevice = 0;
}

bool TCaptureChannel::Active() const {
  return FDevice != 0 && FDelivering.load() && SDL_GetAudioDeviceStatus(FDevice) == SDL_AUDIO_PLAYING;
}

void SDLCALL TCaptureChannel::Callback(void* AUser, Uint8* AStream, int ALength) {
  static_cast<TCaptureChannel*>(AUser)->Feed(AStream, ALength);
}

void TCaptureChannel::Feed(const std::uint8_t* AData, int ALength) {
  std::size_t Offset = 0;
  const std::size_t Length = static_cast<std::size_t>(std::max(0, ALength));
  while (Offset < Length && FDelivering.load(std::memory_order_relaxed)) {
    // Example with a 1764-byte block, FFill 1000 and ALength 2000: the first Piece is 764 and
    // completes the block, then 1236 bytes stay as a partial block.
    const std::size_t Piece = std::min(Length - Offset, FBlock.size() - FFill);
    std::memcpy(FBlock.data() + FFill, AData + Offset, Piece);
    FFill += Piece;
    Offset += Piece;
    // A partial block waits in FBlock/FFill for the next callback.
    if (FFill < FBlock.size()) break;
    FFill = 0;
    if (FProc && !FProc(FHandle, FBlock.data(), static_cast<std::uint32_t>(FBlock.size()), FUser))
      FDelivering.store(false);
  }
}
