// TBuffer.SaveToFile: the player's whole recording as VoiceNNNN.raw and .wav.
#include <bit>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Log.h"
#include "app/Path.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSpan.h"
#include "audio/capture/RecordWav.h"

namespace {

// The deleter closes a file that is still owned when a function returns early.
struct TFileCloser {
  void operator()(std::FILE* AFile) const { std::fclose(AFile); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// Creates AName only when it does not exist yet ("x": never replaces a file).
TFile CreateNew(const std::string& AName) { return TFile(std::fopen(AName.c_str(), "wbx")); }

// A zero size succeeds without calling fwrite, so an empty recording writes nothing.
bool WriteAll(std::FILE* AFile, const void* AData, std::size_t ASize) {
  return ASize == 0 || std::fwrite(AData, 1, ASize, AFile) == ASize;
}

// Dir is joined by plain concatenation, so it must end in a separator; number 7 gives Voice0007
// followed by the extension.
std::string VoiceName(const std::string& ADir, int ANumber, const char* AExtension) {
  char Digits[8];
  std::snprintf(Digits, sizeof Digits, "%04d", ANumber);
  return ADir + "Voice" + Digits + AExtension;
}

}  // namespace

// The buffer's lock is held throughout, so the recording cannot grow while it is written, and
// every return path unlocks it.
void TBuffer::SaveToFile(const std::string&) {
  TRecordSpan Span("Buffer.SaveToFile", ptRecord);
  Log.Info("TBuffer.SaveToFile");
  const std::string Dir = Path ? Path->LogPath : std::string("./");

  Lock();
  const std::size_t DataSize = FBufferFinal.size() * sizeof(std::int16_t);
  // Samples are stored little-endian, as this machine holds them.
  static_assert(std::endian::native == std::endian::little);
  std::string RawName, WavName;
  TFile Raw;
  // Takes the first number whose .raw and .wav are both absent. A failing existence check counts
  // as absent, but the exclusive create still refuses an existing file, and that ends the save
  // rather than trying the next number.
  for (int I = 1; I <= 9999 && !Raw; ++I) {
    RawName = VoiceName(Dir, I, ".raw");
    WavName = VoiceName(Dir, I, ".wav");
    std::error_code Error;
    if (std::filesystem::exists(RawName, Error) || std::filesystem::exists(WavName, Error)) continue;
    Raw = CreateNew(RawName);
    if (!Raw) {
      Log.Error("TBuffer.SaveToFile", "Cannot create \"" + RawName + "\"");
      Unlock();
      return;
    }
  }
  if (!Raw) {
    Unlock();
    Log.Error("TBuffer.SaveToFile", "No free voice file name left in \"" + Dir + "\" (Voice0001 to Voice9999 exist)");
    return;
  }
  bool Ok = WriteAll(Raw.get(), FBufferFinal.data(), DataSize);
  // Releasing before fclose lets its result be checked without the deleter closing the file again;
  // a failed raw write does not stop the .wav.
  Ok = std::fclose(Raw.release()) == 0 && Ok;
  if (!Ok) Log.Error("TBuffer.SaveToFile", "Cannot write \"" + RawName + "\"");

  TFile Wav = CreateNew(WavName);
  if (!Wav) {
    Log.Error("TBuffer.SaveToFile", "Cannot create \"" + WavName + "\"");
    Unlock();
    return;
  }
  // The .wav holds the same samples behind a 44-byte mono 44100 Hz header.
  const auto Header = RecordWavHeader(static_cast<std::uint32_t>(DataSize));
  Ok = WriteAll(Wav.get(), Header.data(), Header.size()) && WriteAll(Wav.get(), FBufferFinal.data(), DataSize);
  Ok = std::fclose(Wav.release()) == 0 && Ok;
  if (!Ok) Log.Error("TBuffer.SaveToFile", "Cannot write \"" + WavName + "\"");
  Unlock();
}
