#pragma once
// The calibration overlay of the sound options: runs a microphone delay measurement and shows it
// in an element made from the theme's "calibration" sample, added to the screen while it shows:
// each click and each onset heard is marked along the track as it arrives, then the result or why
// there is none.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "audio/calibrate/CalibrationRun.h"

class TElement;
class TThemeElement;

class TCalibrationOverlay {
 public:
  enum class TState { Idle, Running, Done, Failed };

  // AScreen shows the overlay made from ANode (nullptr: the theme has none, the measurement then
  // runs unseen).
  TCalibrationOverlay(TElement& AScreen, const TThemeElement* ANode);
  ~TCalibrationOverlay();
  TCalibrationOverlay(const TCalibrationOverlay&) = delete;
  TCalibrationOverlay& operator=(const TCalibrationOverlay&) = delete;

  // Shows the overlay with ARun measuring, or with AError when there is no run.
  void Start(std::unique_ptr<TCalibrationRun> ARun, const std::string& AError);
  // Once a frame: takes in what was heard, marks it, and finishes when the series is over.
  void Model();
  // Stops a running measurement and hides the overlay.
  void Close();

  TState State() const { return FState; }
  bool Active() const { return FState != TState::Idle; }
  // The measurement's outcome once Done or Failed.
  const TCalibrationResult& Result() const { return FResult; }
  void Dump(nlohmann::json& AState) const;

 private:
  void Mark(const char* ASample, double AMs);
  void SetStatus(const std::string& AText);
  void SetText(const char* AName, const std::string& AText);
  void Finish();

  TElement& FScreen;
  const TThemeElement* FNode;
  TElement* FElement = nullptr;  // the overlay while it shows (owned by the screen)
  std::unique_ptr<TCalibrationRun> FRun;
  TState FState = TState::Idle;
  TCalibrationResult FResult;
  int FClicksShown = 0;
  std::size_t FOnsetsShown = 0;
  double FTotalMs = 1;
  // The marks' nodes: an element keeps pointing at the node it was made from.
  std::vector<std::unique_ptr<TThemeElement>> FMarkNodes;
};
