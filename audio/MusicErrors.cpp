/*
 * Turns audio-layer error codes into log texts. Each function keeps its own code table, and all of
 * them share one lookup that falls back to the code's decimal digits.
 */
#include "audio/MusicErrors.h"

#include <map>

namespace {
// A code missing from ATexts yields its number as text, so an unlisted code 7 logs as "7" instead
// of an empty string.
std::string Lookup(const std::map<int, const char*>& ATexts, int ACode) {
  auto It = ATexts.find(ACode);
  return It == ATexts.end() ? std::to_string(ACode) : std::string(It->second);
}
}  // namespace

std::string RecordInitErrorText(int ACode) {
  // Each table is a function-local static built on its first call. Its codes belong to one kind of
  // failing call, so look a code up with the function for that call.
  static const std::map<int, const char*> Texts = {
      {3, "There is no available device driver"},
      {14, "The device has already been initialized"},
      {23, "The device number specified is invalid"},
      {39, "No DX5"},
  };
  return Lookup(Texts, ACode);
}

std::string EchoPlayErrorText(int ACode) {
  static const std::map<int, const char*> Texts = {
      {4, "BASS_ERROR_BUFLOST: Should not happen... check that a valid window handle was used with BASS_Init."},
      {5, "BASS_ERROR_HANDLE: Handle is not a valid channel"},
      {9, "BASS_ERROR_START: The output is paused/stopped, use BASS_Start to start it."},
      {29, "BASS_ERROR_NOHW: No hardware voices are available (HCHANNEL only)."},
      {38, "BASS_ERROR_DECODE: The channel is not playable, its a decoding channel."},
  };
  return Lookup(Texts, ACode);
}

std::string EchoCreateErrorText(int ACode) {
  // -1 is listed here, so it logs a text instead of "-1".
  static const std::map<int, const char*> Texts = {
      {1, "BASS_ERROR_MEM: There is insufficent memory."},
      {6, "BASS_ERROR_FORMAT: The specified format is not supported."},
      {8, "BASS_ERROR_INIT: BASS_RecordInit has not been successfully called."},
      {21, "BASS_ERROR_NO3D: The device has no 3D support!"},
      {25, "BASS_ERROR_FREQ: Freq is out of range."},
      {37, "BASS_ERROR_NOTAVAIL: Only decoding streams (BASS_STREAM_DECODE) are allowed when using the \"no sound\" "
           "device."},
      {42, "BASS_ERROR_SPEAKER: The device/drivers do not support the requested speaker(s), or you are attempting to "
           "assign a stereo stream to a mono speaker."},
      {-1, "BASS_ERROR_UNKNOWN: Some other mystery problem!"},
  };
  return Lookup(Texts, ACode);
}
