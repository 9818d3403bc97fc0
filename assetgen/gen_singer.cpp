// gen_singer: renders a synthetic singer for a song as a 44100 Hz 16-bit mono
// WAV file whose sample 0 is music time 0, so it lines up with the song's music.
//
//   gen_singer SONG.txt OUT.wav [--semitones N] [--octave N] [--offset-ms N] [--noise X] [--seed N] [--part N]
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "assetgen/songsynth/Voice.h"
#include "audio/capture/RecordWav.h"

using namespace cantovo::songsynth;

namespace {

// Printed to stdout for --help and to stderr after every command-line error, which Fail marks with
// code 2.
const char* const Usage =
    "usage: gen_singer SONG.txt OUT.wav [--semitones N] [--octave N] [--offset-ms N] [--noise X] [--seed N] "
    "[--part N]\n"
    "  --semitones N  sing N semitones off (may be fractional or negative)\n"
    "  --octave N     sing N octaves higher (negative: lower)\n"
    "  --offset-ms N  sing N milliseconds late (negative: early)\n"
    "  --noise X      add white noise with an RMS of X times full scale (0..1)\n"
    "  --seed N       seed of the singer's random variations (default 1)\n"
    "  --part N       the singing part to sing: 1 (default) or a duet's 2\n";

// The whole text must be consumed, so "12x" fails; from_chars also rejects a leading '+' and
// values outside the range of T.
template <typename T>
bool ParseNumber(std::string_view AText, T& AValue) {
  const char* End = AText.data() + AText.size();
  const auto Result = std::from_chars(AText.data(), End, AValue);
  return Result.ec == std::errc() && Result.ptr == End;
}

// Code 2 means a command-line error and appends the usage; code 1 means loading or writing failed.
int Fail(const std::string& AMessage, int ACode) {
  std::fprintf(stderr, "gen_singer: %s\n", AMessage.c_str());
  if (ACode == 2) std::fputs(Usage, stderr);
  return ACode;
}

}  // namespace

int main(int argc, char** argv) {
  std::string SongFile, OutFile;
  TSingerOptions Options;
  int Part = 1;
  // Options may come anywhere; the first two other arguments are the song and the output, and a
  // repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view Arg = argv[i];
    if (Arg == "--help" || Arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    // The next argument is always taken as the value, even if it starts with "--", so "--seed
    // --part 2" fails on "--part" as a seed.
    if (Arg.starts_with("--")) {
      if (i + 1 >= argc) return Fail(std::string(Arg) + " needs a value", 2);
      const std::string_view Value = argv[++i];
      bool Ok = false;
      // Only parsed here; the -48..48 range is checked after the loop.
      if (Arg == "--semitones") Ok = ParseNumber(Value, Options.Semitones);
      else if (Arg == "--octave") Ok = ParseNumber(Value, Options.Octave) && Options.Octave >= -4 && Options.Octave <= 4;
      else if (Arg == "--offset-ms") Ok = ParseNumber(Value, Options.OffsetMs) && Options.OffsetMs > -600000 && Options.OffsetMs < 600000;
      else if (Arg == "--noise") Ok = ParseNumber(Value, Options.Noise) && Options.Noise >= 0 && Options.Noise <= 1;
      else if (Arg == "--seed") Ok = ParseNumber(Value, Options.Seed);
      else if (Arg == "--part") Ok = ParseNumber(Value, Part) && (Part == 1 || Part == 2);
      else return Fail("unknown option " + std::string(Arg), 2);
      if (!Ok) return Fail("bad value for " + std::string(Arg) + ": " + std::string(Value), 2);
    } else if (SongFile.empty()) {
      SongFile = Arg;
    } else if (OutFile.empty()) {
      OutFile = Arg;
    } else {
      return Fail("too many arguments", 2);
    }
  }
  if (SongFile.empty() || OutFile.empty()) return Fail("a song file and an output file are needed", 2);
  if (Options.Semitones < -48 || Options.Semitones > 48) return Fail("--semitones must lie within -48..48", 2);

  TMelody Melody;
  std::string Error;
  // The tool counts parts from 1 while LoadMelody takes a 0-based index, so --part 2 asks for
  // index 1; LoadMelody's own message is reported with exit code 1.
  if (!LoadMelody(SongFile, Melody, Error, Part - 1)) return Fail(Error, 1);
  const auto Samples = RenderSinger(Melody, Options);
  // One channel at SampleRate, matching the mono WAV promised in the usage.
  if (!WriteRecordWav(OutFile, Samples, 1, SampleRate)) return Fail("cannot write " + OutFile, 1);
  return 0;
}
