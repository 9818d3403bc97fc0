/*
 * Builds, reads and writes 16-bit PCM WAV files. WavHeader lays out the 44-byte header byte by
 * byte in little-endian order, and both RecordWavHeader (mono at 44100 Hz, for saved voices) and
 * WriteRecordWav use it. ParseRecordWav walks the RIFF chunks of a whole file held in memory and
 * needs a format chunk before the data chunk. It returns either the samples or an error text.
 * ReadRecordWav loads a file and hands its bytes to ParseRecordWav.
 */
#include "audio/capture/RecordWav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void PutU32(std::uint8_t* AOut, std::uint32_t AValue) {
  for (int I = 0; I < 4; ++I) AOut[I] = static_cast<std::uint8_t>(AValue >> (8 * I));
}
void PutU16(std::uint8_t* AOut, std::uint16_t AValue) {
  AOut[0] = static_cast<std::uint8_t>(AValue);
  AOut[1] = static_cast<std::uint8_t>(AValue >> 8);
}
// The top byte is widened to 32 bits before the shift by 24, because a byte promoted to int and
// shifted that far could overflow.
std::uint32_t GetU32(const std::uint8_t* AIn) {
  return AIn[0] | AIn[1] << 8 | AIn[2] << 16 | static_cast<std::uint32_t>(AIn[3]) << 24;
}
std::uint16_t GetU16(const std::uint8_t* AIn) { return static_cast<std::uint16_t>(AIn[0] | AIn[1] << 8); }

// Example: one second of mono 44100 Hz audio is 88200 data bytes. The RIFF size is then 88236 (the
// file less its first 8 bytes), the byte rate is 88200 and the block is 2 bytes.
std::array<std::uint8_t, 44> WavHeader(std::uint32_t ADataSize, int AChannels, int ASampleRate) {
  std::array<std::uint8_t, 44> H{};
  std::memcpy(&H[0], "RIFF", 4);
  PutU32(&H[4], ADataSize + 36);
  std::memcpy(&H[8], "WAVE", 4);
  std::memcpy(&H[12], "fmt ", 4);
  PutU32(&H[16], 16);
  PutU16(&H[20], 1);
  PutU16(&H[22], static_cast<std::uint16_t>(AChannels));
  PutU32(&H[24], static_cast<std::uint32_t>(ASampleRate));
  PutU32(&H[28], static_cast<std::uint32_t>(ASampleRate * AChannels * 2));
  PutU16(&H[32], static_cast<std::uint16_t>(AChannels * 2));
  PutU16(&H[34], 16);
  std::memcpy(&H[36], "data", 4);
  PutU32(&H[40], ADataSize);
  return H;
}

TRecordWav Fail(const std::string& AError) {
  TRecordWav Result;
  Result.Error = AError;
  return Result;
}

}  // namespace

std::array<std::uint8_t, 44> RecordWavHeader(std::uint32_t ADataSize) { return WavHeader(ADataSize, 1, 44100); }

TRecordWav ParseRecordWav(const std::vector<std::uint8_t>& AData) {
  if (AData.size() < 12 || std::memcmp(AData.data(), "RIFF", 4) != 0 || std::memcmp(AData.data() + 8, "WAVE", 4) != 0)
    return Fail("not a RIFF/WAVE file");
  TRecordWav Result;
  bool HaveFormat = false;
  std::size_t Pos = 12;
  while (Pos + 8 <= AData.size()) {
    const std::uint8_t* Chunk = AData.data() + Pos;
    const std::size_t Available = AData.size() - Pos - 8;
    // Streamed files may announce more data than they hold; read what is there.
    const std::size_t Size = std::min<std::size_t>(GetU32(Chunk + 4), Available);
    const std::uint8_t* Body = Chunk + 8;
    if (std::memcmp(Chunk, "fmt ", 4) == 0) {
      if (Size < 16) return Fail("format chunk too short");
      std::uint16_t Tag = GetU16(Body);
      if (Tag == 0xFFFE && Size >= 26) Tag = GetU16(Body + 24);  // extensible: the sub-format's first word
      if (Tag != 1) return Fail("not PCM (format tag " + std::to_string(Tag) + ")");
      Result.Channels = GetU16(Body + 2);
      Result.SampleRate = static_cast<int>(GetU32(Body + 4));
      const int Bits = GetU16(Body + 14);
      if (Bits != 16) return Fail("not 16-bit PCM (" + std::to_string(Bits) + " bits per sample)");
      if (Result.Channels < 1) return Fail("no channels");
      HaveFormat = true;
    } else if (std::memcmp(Chunk, "data", 4) == 0) {
      if (!HaveFormat) return Fail("data before the format chunk");
      // A trailing partial frame is dropped: 10 bytes of stereo give 2 frames, which is 4 samples.
      const std::size_t Frames = Size / (2 * static_cast<std::size_t>(Result.Channels));
      Result.Samples.resize(Frames * Result.Channels);
      for (std::size_t I = 0; I < Result.Samples.size(); ++I)
        Result.Samples[I] = static_cast<std::int16_t>(GetU16(Body + 2 * I));
      return Result;
    }
    // Chunks are padded to an even size, so an odd size skips one extra byte.
    Pos += 8 + Size + (Size & 1);
  }
  return Fail(HaveFormat ? "no data chunk" : "no format chunk");
}

TRecordWav ReadRecordWav(const std::string& AFileName) {
  std::ifstream In(AFileName, std::ios::binary);
  if (!In) return Fail("cannot open \"" + AFileName + "\"");
  std::vector<std::uint8_t> Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (In.bad()) return Fail("cannot read \"" + AFileName + "\"");
  return ParseRecordWav(Data);
}

bool WriteRecordWav(const std::string& AFileName, const std::vector<std::int16_t>& ASamples, int AChannels,
                    int ASampleRate) {
  std::ofstream Out(AFileName, std::ios::binary | std::ios::trunc);
  if (!Out) return false;
  const auto Header = WavHeader(static_cast<std::uint32_t>(ASamples.size() * 2), AChannels, ASampleRate);
  Out.write(reinterpret_cast<const char*>(Header.data()), Header.size());
  // Each sample is written low byte first, so the file is little-endian whatever the host's byte
  // order.
  for (std::int16_t S : ASamples) {
    const char Bytes[2] = {static_cast<char>(S & 0xFF), static_cast<char>((S >> 8) & 0xFF)};
    Out.write(Bytes, 2);
  }
  // The flush result also reports any earlier failed write, because the stream's state keeps
  // failures.
  return static_cast<bool>(Out.flush());
}
