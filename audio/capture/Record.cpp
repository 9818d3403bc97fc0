// TRecord, the capture and echo callbacks, and the settings source.
#include "audio/capture/Record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "app/Log.h"
#include "app/Options.h"
#include "audio/capture/RecordSpan.h"

std::unique_ptr<TRecord> Record;

namespace {

// A function-local static is built on its first call, so the source exists whatever order the
// globals start in.
TCaptureSettingsSource& SettingsSource() {
  static TCaptureSettingsSource Source;
  return Source;
}

// Singers whose recordings the echo mixes: 1..6 (player 1 always counts).
int EchoSingers() { return std::clamp(CaptureSettings().Singers, 1, TRecord::BufferCount); }

// Maps a 1-based player number to its buffer, so player 3 gives Buffer[2]. It returns null when
// there is no Record or the number lies outside 1..Buffer.size().
TBuffer* PlayerBuffer(int APlayer) {
  if (!Record || APlayer < 1 || APlayer > static_cast<int>(Record->Buffer.size())) return nullptr;
  return Record->Buffer[APlayer - 1].get();
}

}  // namespace

void SetCaptureSettingsSource(TCaptureSettingsSource ASource) { SettingsSource() = std::move(ASource); }

// The source is called on every request, so each block and each mix sees its current values. With
// no source installed, the options are used with one singer.
TCaptureSettings CaptureSettings() {
  const TCaptureSettingsSource& Source = SettingsSource();
  return Source ? Source() : OptionsCaptureSettings(1);
}

// Only six fields come from the options, and without options they keep the struct's defaults.
// Singers is always taken from ASingers.
TCaptureSettings OptionsCaptureSettings(int ASingers) {
  TCaptureSettings Result;
  if (Options) {
    const TOptionsSettings& S = Options->Settings;
    Result.Threshold = S.Threshold;
    Result.MicBoost = S.MicBoost;
    Result.Difficulty = S.Difficulty;
    Result.SavePlayback = S.SavePlayback;
    Result.Echo = S.Echo;
    Result.PitchDetector = S.PitchDetector;
  }
  Result.Singers = ASingers;
  return Result;
}

TRecord::TRecord() {
  TRecordSpan Span("TRecord.Create", ptRecord);
  Log.Info("TRecord.Create");
  Init();
}

TRecord::~TRecord() = default;

// Clearing first lets Init be called again to replace all six buffers with fresh ones; Num is the
// player number minus one.
void TRecord::Init() {
  Log.Info("TRecord.Init");
  Buffer.clear();
  for (int I = 0; I < BufferCount; ++I) {
    Buffer.push_back(std::make_unique<TBuffer>());
    Buffer.back()->Num = I;
  }
}

void TRecord::Clear() {
  Log.Info("TRecord.Clear");
  SamplePosition = 0;
  for (auto& B : Buffer)
    if (B) B->Clear();
}

// Ready is the shortest singer's recorded length less the echo position: lengths 5000 and 4200 at
// position 4000 give 200. It turns negative when a singer's recording is shorter than the
// position.
int TRecord::InputSamplesReady() {
  if (Buffer.empty() || !Buffer[0]) return 0;
  const int Singers = std::min(EchoSingers(), static_cast<int>(Buffer.size()));
  int Ready = static_cast<int>(Buffer[0]->BufferFinal().size()) - SamplePosition;
  for (int I = 1; I < Singers; ++I)
    if (Buffer[I]) Ready = std::min(Ready, static_cast<int>(Buffer[I]->BufferFinal().size()) - SamplePosition);
  return Ready;
}

// Boost is reset to 1 on each call, so each singer enters at half level: a sample of 20000 becomes
// 10000. The first singer overwrites ABuf and later ones add to it, so with zero singers ABuf
// keeps its contents.
void TRecord::GetMixedSamples(std::int16_t* ABuf, int ASamplePos, int ASamplesLen) {
  Boost = 1;
  const int Singers = std::min(std::clamp(CaptureSettings().Singers, 0, BufferCount),
                               static_cast<int>(Buffer.size()));
  for (int I = 0; I < Singers; ++I) {
    if (!Buffer[I]) continue;
    const std::vector<std::int16_t>& Final = Buffer[I]->BufferFinal();
    for (int K = 0; K < ASamplesLen; ++K) {
      // Past the end of a recording reads as silence.
      const std::size_t Source = static_cast<std::size_t>(SamplePosition) + K;
      const float S = Source < Final.size() ? Final[Source] : 0;
      const float V = std::nearbyint(std::clamp(Boost * S / 2, -32000.0f, 32000.0f));
      std::int16_t& Out = ABuf[ASamplePos + K];
      // Singers are summed with saturation: wrapping round would turn loud
      // voices into full-scale clicks.
      Out = I == 0 ? static_cast<std::int16_t>(V)
                   : static_cast<std::int16_t>(std::clamp(Out + static_cast<int>(V), -32768, 32767));
    }
  }
  // The position advances by the full length even where silence was read, which keeps every singer
  // at the same point.
  SamplePosition += ASamplesLen;
}

void TRecord::LockBuffers() {
  // Acts only with more than five buffers and a non-null first one, and locks the six in index
  // order.
  if (Buffer.size() <= 5 || !Buffer[0]) return;
  for (int I = 0; I < BufferCount; ++I) Buffer[I]->Lock();
}

void TRecord::UnlockBuffers() {
  if (Buffer.size() <= 5 || !Buffer[0]) return;
  for (int I = 0; I < BufferCount; ++I) Buffer[I]->Unlock();
}

bool MusicBassProcessInput(std::uint32_t, const void* AInput, std::uint32_t ALength, void* AUser) {
  const int Frames = static_cast<int>(ALength / 4);
  TRecordSpan Span("MusicBassProcessInput", ptRecord, Frames);
  std::optional<TMainLockGuard> Lock;
  {
    // The wait gets its own span so it shows apart from the work, and the optional keeps the lock
    // held until the callback returns.
    TRecordSpan Wait("MusicBassProcessInput.WaitingForMutex", ptRecord);
    Lock.emplace();
  }
  const std::uint32_t Cell = AUser ? *static_cast<const std::uint32_t*>(AUser) : 0;
  // The cell packs the left player in its low byte and the right player above it: 0x0203 routes
  // left to player 3 and right to player 2.
  const int Left = static_cast<int>(Cell & 0xFF);
  const int Right = static_cast<int>(Cell >> 8);
  // Samples are copied with memcpy: the block need not be 2-byte aligned.
  const auto* Bytes = static_cast<const std::uint8_t*>(AInput);
  // Frame F's sample for channel C sits at byte 4F + 2C. Feed replaces BufferNew with that channel
  // and passes it to the buffer's window.
  auto Feed = [&](TBuffer* ATarget, int AChannel, int AFrames) {
    ATarget->BufferNew.clear();
    for (int F = 0; F < AFrames; ++F) {
      std::int16_t Sample;
      std::memcpy(&Sample, Bytes + 4 * F + 2 * AChannel, 2);
      ATarget->BufferNew.push_back(Sample);
    }
    ATarget->ProcessNewBuffer();
  };
  if (AInput) {
    if (TBuffer* LeftBuffer = Left >= 1 && Left <= 6 ? PlayerBuffer(Left) : nullptr)
      Feed(LeftBuffer, 0, std::min(Frames, 8000));
    // Cells come from outside the capture code: a right player beyond the six
    // buffers is ignored rather than indexed.
    if (TBuffer* RightBuffer = Right >= 1 ? PlayerBuffer(Right) : nullptr) Feed(RightBuffer, 1, Frames);
  }
  return true;
}

std::uint32_t MusicBassEchoOutput(std::uint32_t, void* AOutput, std::uint32_t ALength, void*) {
  TMainLockGuard Guard;
  // Zeroing the block first makes every sample the mix leaves unwritten play as silence; the
  // returned length is rounded down to whole 16-bit samples.
  std::memset(AOutput, 0, ALength);
  if (!Record) return ALength & ~1u;
  auto* Samples = static_cast<std::int16_t*>(AOutput);
  const int Wanted = static_cast<int>(ALength / 2);
  // A singer who joined later may have less than was already played: nothing is ready then.
  const int Ready = std::max(0, Record->InputSamplesReady());
  // With too little input, the ready samples go at the block's end after leading silence: Wanted
  // 512 and Ready 100 fill samples 412..511.
  if (Ready < Wanted)
    Record->GetMixedSamples(Samples, Wanted - Ready, Ready);
  else
    Record->GetMixedSamples(Samples, 0, Wanted);
  return ALength & ~1u;
}
