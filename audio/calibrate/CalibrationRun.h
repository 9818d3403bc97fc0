#pragma once
// A calibration on the audio layer: the click track plays on the output device while one channel
// of a recording device is captured. Each click is timed when the output hands it over and each
// capture block when it arrives, on the layer's clock, so neither device's start matters.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "audio/MusicSoundCards.h"
#include "audio/calibrate/Calibration.h"
#include "audio/layer/AudioTypes.h"

class TAudioLayer;

// The recording device and channel (0 left, 1 right) of the first singer in a card list in
// device order; device 0's left channel when nobody is configured.
struct TCapturePath {
  int Device = 0;
  int Channel = 0;
};
TCapturePath FirstSingerPath(const std::vector<TMusicCardRouting>& ACards);

class TCalibrationRun {
 public:
  // ALayer must have its output initialised and outlive the run.
  TCalibrationRun(TAudioLayer& ALayer, const TClickSeries& ASeries, TCapturePath APath);
  ~TCalibrationRun();
  TCalibrationRun(const TCalibrationRun&) = delete;
  TCalibrationRun& operator=(const TCalibrationRun&) = delete;

  // Starts the clicks and the capture; false with AError set when a device cannot start.
  bool Start(std::string& AError);
  // Stops both (also done on destruction).
  void Stop();
  // Hands what the capture delivered so far to the measurement; true once it is complete.
  bool Poll();
  // Polls until the measurement is complete (true), or until AExtraMs past the series' own length
  // have gone by without (a capture that stopped delivering must not hang the caller).
  bool WaitUntilComplete(int AExtraMs = 10000);
  const TCalibration& Calibration() const { return FCalibration; }

 private:
  static bool RecordProc(TAudioHandle AHandle, const void* ABuffer, std::uint32_t ALength, void* AUser);

  TAudioLayer& FLayer;
  TCalibration FCalibration;
  TCapturePath FPath;
  TAudioHandle FStream = 0;
  TAudioHandle FCapture = 0;
  bool FOwnRecordInit = false;
  struct TPendingBlock {
    std::vector<std::int16_t> Samples;  // the capture (empty for output)
    std::int64_t Frames = 0;            // click track frames handed over (output)
    double Ms = 0;                      // heard (output) or arrived (capture), from FOriginNs
  };
  double SinceOrigin(std::int64_t ANs) const { return static_cast<double>(ANs - FOriginNs) / 1e6; }

  std::int64_t FOriginNs = 0;
  std::mutex FLock;  // FPending, between the device threads and Poll
  std::vector<TPendingBlock> FPending;
};
