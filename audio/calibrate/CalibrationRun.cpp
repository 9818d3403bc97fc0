#include "audio/calibrate/CalibrationRun.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "audio/layer/AudioLayer.h"

namespace {

constexpr std::uint32_t BlockMs = 20;  // capture blocks, as the game's capture uses

// The click track the output stream plays. The layer may still be inside the stream procedure
// when the stream is freed, so the procedure reads this process-wide state rather than the run,
// which may be gone by then; one calibration runs at a time.
struct TClickFeed {
  std::mutex Lock;
  TClickSeries Series;
  std::int64_t Played = 0;
};

TClickFeed& ClickFeed() {
  static TClickFeed Feed;
  return Feed;
}

std::uint32_t ClickStreamProc(TAudioHandle, void* ABuffer, std::uint32_t ALength, void*) {
  TClickFeed& Feed = ClickFeed();
  std::lock_guard<std::mutex> Guard(Feed.Lock);
  auto* Out = static_cast<std::int16_t*>(ABuffer);
  const std::uint32_t Frames = ALength / AudioFrameBytes;
  for (std::uint32_t F = 0; F < Frames; ++F, ++Feed.Played)
    Out[2 * F] = Out[2 * F + 1] = ClickSampleAt(Feed.Series, Feed.Played);
  return Frames * AudioFrameBytes;
}

}  // namespace

TCapturePath FirstSingerPath(const std::vector<TMusicCardRouting>& ACards) {
  for (std::size_t I = 0; I < ACards.size(); ++I) {
    if (!ACards[I].Present) continue;
    if (ACards[I].ChannelL == 1) return {static_cast<int>(I), 0};
    if (ACards[I].ChannelR == 1) return {static_cast<int>(I), 1};
  }
  return {};
}

TCalibrationRun::TCalibrationRun(TAudioLayer& ALayer, const TClickSeries& ASeries, TCapturePath APath)
    : FLayer(ALayer), FCalibration(ASeries), FPath(APath) {}

TCalibrationRun::~TCalibrationRun() { Stop(); }

bool TCalibrationRun::Start(std::string& AError) {
  FOriginNs = TAudioLayer::ClockNs();
  {
    TClickFeed& Feed = ClickFeed();
    std::lock_guard<std::mutex> Guard(Feed.Lock);
    Feed.Series = FCalibration.Series();
    Feed.Played = 0;
  }
  FStream = FLayer.StreamCreate(AudioRate, AudioChannels, 0, &ClickStreamProc, nullptr);
  if (FStream == 0) {
    AError = "the output device cannot play (error " + std::to_string(FLayer.ErrorGetCode()) + ")";
    return false;
  }
  // The game may hold the device already (its capture is idle outside the sing screen).
  FOwnRecordInit = FLayer.RecordInit(FPath.Device);
  if (!FOwnRecordInit && (FLayer.ErrorGetCode() != aeAlready || !FLayer.RecordSetDevice(FPath.Device))) {
    AError = "the recording device cannot start (error " + std::to_string(FLayer.ErrorGetCode()) + ")";
    Stop();
    return false;
  }
  // The clicks are timed as the output hands them over, whenever that starts.
  FLayer.SetOutputObserver(FStream, [this](const std::int16_t*, int AFrames, int, std::int64_t AHeardNs) {
    std::lock_guard<std::mutex> Guard(FLock);
    FPending.push_back({{}, AFrames, SinceOrigin(AHeardNs)});
  });
  FLayer.ChannelPlay(FStream, true);
  FCapture = FLayer.RecordStart(AudioRate, AudioChannels, BlockMs << 16, &RecordProc, this);
  if (FCapture == 0) {
    AError = "the recording device cannot start (error " + std::to_string(FLayer.ErrorGetCode()) + ")";
    Stop();
    return false;
  }
  return true;
}

void TCalibrationRun::Stop() {
  if (FCapture) FLayer.ChannelStop(FCapture);
  FCapture = 0;
  if (FOwnRecordInit && FLayer.RecordSetDevice(FPath.Device)) FLayer.RecordFree();
  FOwnRecordInit = false;
  if (FStream) {
    FLayer.SetOutputObserver(FStream, {});
    FLayer.StreamFree(FStream);
  }
  FStream = 0;
}

bool TCalibrationRun::Poll() {
  std::vector<TPendingBlock> Blocks;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    Blocks.swap(FPending);
  }
  for (const TPendingBlock& Block : Blocks) {
    if (Block.Frames > 0) FCalibration.FeedOutput(Block.Frames, Block.Ms);
    if (!Block.Samples.empty()) FCalibration.FeedCapture(Block.Samples.data(), Block.Samples.size(), Block.Ms);
  }
  return FCalibration.Complete();
}

bool TCalibrationRun::WaitUntilComplete(int AExtraMs) {
  const TClickSeries& Series = FCalibration.Series();
  const Uint64 Deadline =
      SDL_GetTicks64() + static_cast<Uint64>(ClickTimeMs(Series, Series.Clicks)) + static_cast<Uint64>(AExtraMs);
  while (!Poll()) {
    if (SDL_GetTicks64() >= Deadline) return false;
    SDL_Delay(10);
  }
  return true;
}

bool TCalibrationRun::RecordProc(TAudioHandle, const void* ABuffer, std::uint32_t ALength, void* AUser) {
  // The block's last sample is the newest sound: it arrived now, as the sing clock's capture sees it.
  const std::int64_t Arrived = TAudioLayer::ClockNs();
  auto& Self = *static_cast<TCalibrationRun*>(AUser);
  const auto* In = static_cast<const std::int16_t*>(ABuffer);
  const std::uint32_t Frames = ALength / AudioFrameBytes;
  TPendingBlock Block{std::vector<std::int16_t>(Frames), 0, Self.SinceOrigin(Arrived)};
  for (std::uint32_t F = 0; F < Frames; ++F)
    Block.Samples[F] = In[2 * F + static_cast<std::uint32_t>(Self.FPath.Channel)];
  std::lock_guard<std::mutex> Guard(Self.FLock);
  Self.FPending.push_back(std::move(Block));
  return true;
}
