/*
 * Writes mono 16-bit samples as a PCM WAVE file with the usual 44-byte header. Header and data are
 * built as little-endian byte strings whatever the host, then written with one binary write each.
 */
#include "assetgen/songsynth/WavFile.h"

#include <fstream>

namespace cantovo::songsynth {
namespace {

void Put32(std::string& AOut, std::uint32_t AValue) {
  for (int i = 0; i < 4; ++i) AOut.push_back(static_cast<char>((AValue >> (8 * i)) & 0xFF));
}
void Put16(std::string& AOut, std::uint16_t AValue) {
  AOut.push_back(static_cast<char>(AValue & 0xFF));
  AOut.push_back(static_cast<char>(AValue >> 8));
}

}  // namespace

bool WriteWav(const std::string& AFileName, const std::vector<std::int16_t>& ASamples, int ASampleRate) {
  // Example: 1000 samples give 2000 data bytes and a RIFF size of 2036, which is the file length
  // less the 8-byte RIFF tag and size.
  const std::uint32_t DataBytes = static_cast<std::uint32_t>(ASamples.size() * 2);
  std::string Head = "RIFF";
  Put32(Head, 36 + DataBytes);
  Head += "WAVEfmt ";
  Put32(Head, 16);
  Put16(Head, 1);  // PCM
  Put16(Head, 1);  // mono
  Put32(Head, static_cast<std::uint32_t>(ASampleRate));
  // The byte rate and the block align below both count 2 bytes per mono 16-bit sample.
  Put32(Head, static_cast<std::uint32_t>(ASampleRate) * 2);
  Put16(Head, 2);
  Put16(Head, 16);
  Head += "data";
  Put32(Head, DataBytes);
  std::string Data;
  Data.reserve(DataBytes);
  for (std::int16_t S : ASamples) Put16(Data, static_cast<std::uint16_t>(S));
  std::ofstream File(AFileName, std::ios::binary | std::ios::trunc);
  File.write(Head.data(), static_cast<std::streamsize>(Head.size()));
  File.write(Data.data(), static_cast<std::streamsize>(Data.size()));
  // The state of the flushed stream also carries any earlier failure to open or write the file.
  return static_cast<bool>(File.flush());
}

}  // namespace cantovo::songsynth
