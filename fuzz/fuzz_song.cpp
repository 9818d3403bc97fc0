// Song file reader: both passes, both beat modes, then the derived values and beat queries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/TextEncoding.h"
#include "songs/model/SimFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string Bytes(reinterpret_cast<const char*>(AData), ASize);
  TSimFile SimFile;
  bool Error = false;
  // Header pass; Error is ignored, because the checks below must hold either way.
  const TSongHeader Header = SimFile.LoadHeaderFromBuffer(Bytes, Error);
  // Parts are read in both beat modes, absolute and relative.
  for (const bool Relative : {false, true}) {
    auto Part = SimFile.LoadPartsFromBuffer(Bytes, Relative);
    // Fills ExtData, whose first and last beats the probes below depend on.
    Part->RefreshExtData();
    for (const TSentence& Sentence : Part->Sentences) {
      // No sentence may come out empty.
      if (Sentence.Notes.empty()) __builtin_trap();
      for (const TNote& Note : Sentence.Notes)
        if (!IsValidUtf8(Note.Text)) __builtin_trap();
    }
    // Probes sit just before, at and just after the note span, plus beat 0. The +1 is skipped at
    // INT_MAX so the probe cannot overflow.
    const int Probes[] = {Part->ExtData.FirstBeat - 1, Part->ExtData.FirstBeat, Part->ExtData.LastBeat,
                          Part->ExtData.LastBeat + (Part->ExtData.LastBeat < 0x7fffffff ? 1 : 0), 0};
    for (const int Beat : Probes) {
      // Results are discarded: these calls only have to run without crashing.
      Part->GetSentenceNumAtBeat(Beat);
      Part->GetNotePitchAtBeat(Beat);
      Part->GetBeatValueAtBeat(Beat);
      Part->IsGoldenAtBeat(Beat);
      Part->IsFreeStyleAtBeat(Beat);
    }
  }
  // Properties the rest of the game relies on.
  if (Header.Resolution < 1) __builtin_trap();
  // Each header text must be valid UTF-8.
  for (const std::string* Text : {&Header.Artist, &Header.Title, &Header.Album, &Header.Genre, &Header.Language})
    if (!IsValidUtf8(*Text)) __builtin_trap();
  return 0;
}
