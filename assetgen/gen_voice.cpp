// gen_voice: writes a voice-like test recording (44100 Hz, 16-bit WAV).
//   gen_voice OUT.wav [--midi N | --freq HZ] [--seconds S] [--notes START:LENGTH:MIDI,...]
//             [--vowel a|e|i|o|u] [--amplitude A] [--vibrato CENTS] [--vibrato-rate HZ]
//             [--drift CENTS] [--breath B] [--seed N] [--stereo]
// --notes sings a melody (MIDI numbers, seconds); otherwise one tone is held.
// --stereo puts the voice on the left channel and silence on the right.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "audio/capture/RecordWav.h"
#include "audio/synth/VoiceSynth.h"

namespace {

// Prints the reason and the usage text to standard error. Every argument error in main returns
// through here, so bad arguments always exit with code 2.
int Usage(const std::string& AMessage) {
  std::cerr << "gen_voice: " << AMessage << "\n"
            << "usage: gen_voice OUT.wav [--midi N | --freq HZ] [--seconds S] [--notes START:LENGTH:MIDI,...]\n"
               "       [--vowel a|e|i|o|u] [--amplitude A] [--vibrato CENTS] [--vibrato-rate HZ] [--drift CENTS]\n"
               "       [--breath B] [--seed N] [--stereo]\n";
  return 2;
}

// Parses the whole string as one number under the classic locale, so the decimal point is always
// '.'. Trailing text such as "3x" makes it fail, because peek must then reach the end of the
// stream.
bool ParseNumber(const std::string& AText, double& AValue) {
  std::istringstream In(AText);
  In.imbue(std::locale::classic());
  return static_cast<bool>(In >> AValue) && In.peek() == EOF;
}

// Splits the list on commas, and each item on colons, into start, length and MIDI number. It
// appends one note per item and widens AEnd to the latest note end: "0:1:60,1.5:0.5:64" gives AEnd
// 2.0. Notes appended before a bad item stay in ANotes, but main then exits.
bool ParseNotes(const std::string& AText, std::vector<TVoiceNote>& ANotes, double& AEnd) {
  std::istringstream In(AText);
  std::string Item;
  while (std::getline(In, Item, ',')) {
    double Values[3];
    std::istringstream Fields(Item);
    std::string Field;
    int Count = 0;
    // Stops after three fields, so a fourth field stays unread in the stream for the check below.
    while (Count < 3 && std::getline(Fields, Field, ':'))
      if (!ParseNumber(Field, Values[Count++])) return false;
    // Rejects an item with fewer than three fields, any leftover field, or a zero or negative
    // length. Negative starts pass.
    if (Count != 3 || Fields.rdbuf()->in_avail() > 0 || Values[1] <= 0) return false;
    ANotes.push_back({Values[0], Values[1], VoiceMidiFrequency(Values[2])});
    AEnd = std::max(AEnd, Values[0] + Values[1]);
  }
  // An empty value, or one holding only commas, adds no note and is refused.
  return !ANotes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string Out;
  TVoiceParams Params;
  double Frequency = 220, Seconds = 2, NotesEnd = 0;
  bool Stereo = false;
  std::vector<TVoiceNote> Notes;
  // Arguments are read once, left to right. A later --midi or --freq overrides an earlier one,
  // while each --notes appends to the notes already given.
  for (int I = 1; I < argc; ++I) {
    const std::string Arg = argv[I];
    double Value = 0;
    const bool HasValue = I + 1 < argc;
    const std::string Next = HasValue ? argv[I + 1] : "";
    // Reads the following argument into ATarget and consumes it only when it parses as a number.
    auto Number = [&](double& ATarget) {
      if (!HasValue || !ParseNumber(Next, ATarget)) return false;
      ++I;
      return true;
    };
    if (Arg == "--midi") {
      if (!Number(Value)) return Usage("--midi needs a number");
      Frequency = VoiceMidiFrequency(Value);
    } else if (Arg == "--freq") {
      if (!Number(Frequency) || Frequency <= 0) return Usage("--freq needs a positive number");
    } else if (Arg == "--seconds") {
      if (!Number(Seconds) || Seconds <= 0 || Seconds > 3600) return Usage("--seconds needs 0 < S <= 3600");
    } else if (Arg == "--notes") {
      if (!HasValue || !ParseNotes(Next, Notes, NotesEnd)) return Usage("--notes needs START:LENGTH:MIDI,...");
      ++I;
    } else if (Arg == "--vowel") {
      if (!HasValue || !ParseVoiceVowel(Next, Params.Vowel)) return Usage("--vowel needs a, e, i, o or u");
      ++I;
    } else if (Arg == "--amplitude") {
      if (!Number(Params.Amplitude) || Params.Amplitude < 0 || Params.Amplitude > 1)
        return Usage("--amplitude needs 0..1");
    } else if (Arg == "--vibrato") {
      if (!Number(Params.VibratoDepth)) return Usage("--vibrato needs cents");
    } else if (Arg == "--vibrato-rate") {
      if (!Number(Params.VibratoRate)) return Usage("--vibrato-rate needs Hz");
    } else if (Arg == "--drift") {
      if (!Number(Params.DriftCents)) return Usage("--drift needs cents");
    } else if (Arg == "--breath") {
      if (!Number(Params.BreathNoise) || Params.BreathNoise < 0) return Usage("--breath needs a level >= 0");
    } else if (Arg == "--seed") {
      // Negative seeds are refused. A fractional seed is truncated by the cast, so 7.9 becomes 7.
      if (!Number(Value) || Value < 0) return Usage("--seed needs a whole number");
      Params.Seed = static_cast<unsigned>(Value);
    } else if (Arg == "--stereo") {
      Stereo = true;
    } else if (!Arg.empty() && Arg[0] != '-' && Out.empty()) {
      Out = Arg;
    } else {
      return Usage("unexpected argument " + Arg);
    }
  }
  if (Out.empty()) return Usage("the output file is missing");

  // With any notes, the length comes from the latest note end, and --seconds, --freq and --midi
  // are ignored. Otherwise one tone at Frequency is held for Seconds.
  const std::vector<std::int16_t> Voice = Notes.empty() ? SynthesizeVoiceTone(Frequency, Seconds, Params)
                                                        : SynthesizeVoice(Notes, NotesEnd, Params);
  std::vector<std::int16_t> Samples;
  if (Stereo) {
    Samples.reserve(Voice.size() * 2);
    // Interleaves frames as left then right: each voice sample is followed by a silent right
    // sample.
    for (std::int16_t S : Voice) Samples.insert(Samples.end(), {S, 0});
  } else {
    Samples = Voice;
  }
  if (!WriteRecordWav(Out, Samples, Stereo ? 2 : 1, 44100)) {
    std::cerr << "gen_voice: cannot write " << Out << "\n";
    return 1;
  }
  return 0;
}
