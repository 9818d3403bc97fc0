/*
 * Runs one microphone delay measurement at a time and mirrors it in an element built from the
 * theme. Start closes any earlier run, adds the element, and enters Running, or Failed when there
 * is no run. Model, called once a frame, polls the run, adds one mark per new click and onset, and
 * calls Finish when the run completes. Close stops the run and removes the element and its marks.
 * Marks sit along the track at their time over the series' total length. Dump reports the state
 * and, after an outcome, its figures.
 */
#include "screens/options/CalibrationOverlay.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "screens/Translate.h"
#include "ui/element/Element.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/MenuText.h"

namespace {

constexpr float DefaultTrackWidth = 600;
constexpr const char* OverlayName = "calibration";

const char* StateName(TCalibrationOverlay::TState AState) {
  switch (AState) {
    case TCalibrationOverlay::TState::Running:
      return "running";
    case TCalibrationOverlay::TState::Done:
      return "done";
    case TCalibrationOverlay::TState::Failed:
      return "failed";
    default:
      return "idle";
  }
}

// Formats with one decimal, so 12.34 becomes "12.3".
std::string OneDecimal(double AValue) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.1f", AValue);
  return Text;
}

}  // namespace

TCalibrationOverlay::TCalibrationOverlay(TElement& AScreen, const TThemeElement* ANode)
    : FScreen(AScreen), FNode(ANode) {}

TCalibrationOverlay::~TCalibrationOverlay() = default;

void TCalibrationOverlay::Start(std::unique_ptr<TCalibrationRun> ARun, const std::string& AError) {
  // Any earlier run is stopped, and its element and marks are removed, before the new one starts.
  Close();
  FRun = std::move(ARun);
  FResult = {};
  FClicksShown = 0;
  FOnsetsShown = 0;
  if (FNode) {
    auto Element = TElementFactory::CreateFromThemeElement(*FNode);
    // A raw pointer is kept, while ownership passes to the screen on AddElement.
    FElement = Element.get();
    FElement->Show(true);
    FScreen.AddElement(std::move(Element));
  }
  // Without a run the state is Failed, with AError as the reason, and the overlay still shows when
  // the theme has one.
  if (!FRun) {
    FState = TState::Failed;
    FResult.Reason = AError;
    SetStatus(Tr("SING_OPTIONS_SOUND_CALIBRATION_NO_DEVICE"));
    return;
  }
  const TClickSeries& Series = FRun->Calibration().Series();
  // The time of click index Clicks is taken as the series' end, which maps to the full track
  // width.
  FTotalMs = ClickTimeMs(Series, Series.Clicks);
  FState = TState::Running;
  SetStatus(Tr("SING_OPTIONS_SOUND_CALIBRATION_LISTENING"));
}

void TCalibrationOverlay::Model() {
  if (FState != TState::Running || !FRun) return;
  const bool Complete = FRun->Poll();
  const TCalibration& C = FRun->Calibration();
  // Catches up with every click played since the last frame. FClicksShown counts the clicks
  // already marked, and FOnsetsShown does the same for onsets.
  for (; FClicksShown < C.ClicksPlayed(); ++FClicksShown) Mark("staticclick", ClickTimeMs(C.Series(), FClicksShown));
  for (; FOnsetsShown < C.Onsets().size(); ++FOnsetsShown) Mark("staticonset", C.Onsets()[FOnsetsShown]);
  if (Complete) Finish();
}

void TCalibrationOverlay::Finish() {
  FRun->Stop();
  FResult = FRun->Calibration().Result();
  // The run is released once its result has been copied. Later Model calls return early because
  // the state is no longer Running.
  FRun.reset();
  if (FResult.Ok) {
    FState = TState::Done;
    SetStatus(Tr("SING_OPTIONS_SOUND_CALIBRATION_RESULT") + " " + OneDecimal(FResult.DelayMs) + ", " +
              Tr("SING_OPTIONS_SOUND_CALIBRATION_SETTING") + " " + std::to_string(FResult.SettingMs));
    SetText("textaction", Tr("SING_OPTIONS_SOUND_CALIBRATION_ACCEPT"));
  } else {
    FState = TState::Failed;
    // The failure text depends on whether too few onsets were heard or they did not agree.
    SetStatus(Tr(FResult.TooFewOnsets() ? "SING_OPTIONS_SOUND_CALIBRATION_TOO_FEW"
                                        : "SING_OPTIONS_SOUND_CALIBRATION_DISAGREE"));
  }
}

void TCalibrationOverlay::Close() {
  if (FRun) FRun->Stop();
  FRun.reset();
  FState = TState::Idle;
  // Removes the screen's element named "calibration", and only when one was added.
  if (FElement) FScreen.RemoveElementByName(OverlayName);
  FElement = nullptr;
  // The mark nodes are dropped only after the element is gone, since the marks point at them.
  FMarkNodes.clear();
}

void TCalibrationOverlay::Mark(const char* ASample, double AMs) {
  if (!FElement) return;
  // FNode is non-null here, because FElement is only set when FNode exists.
  const TThemeElement* Samples = FNode->Elements.GetByName("samples");
  const TThemeElement* Template = Samples ? Samples->Elements.GetByName(ASample) : nullptr;
  TElement* Marks = FElement->GetElement("marks");
  if (!Template || !Marks) return;
  const TElement* Track = FElement->GetElement("statictrack");
  const float Width = Track ? Track->ElementData.W : DefaultTrackWidth;
  auto Node = Template->Clone(false);
  // Offsets X by track width times time fraction. With a width of 600, 1500 ms of 3000 ms adds
  // 300. The clamp puts out-of-range times at the track's ends.
  Node->Data.X += Width * static_cast<float>(std::clamp(AMs / FTotalMs, 0.0, 1.0));
  auto Element = TElementFactory::CreateFromThemeElement(*Node);
  Element->Show(true);
  Marks->AddElement(std::move(Element));
  // The node is kept alive for as long as its element can point at it.
  FMarkNodes.push_back(std::move(Node));
}

void TCalibrationOverlay::SetStatus(const std::string& AText) { SetText("textstatus", AText); }

void TCalibrationOverlay::SetText(const char* AName, const std::string& AText) {
  // The text is set only when the element named AName exists and is a TMenuText.
  if (auto* Text = dynamic_cast<TMenuText*>(FElement ? FElement->GetElement(AName) : nullptr)) Text->SetText(AText);
}

void TCalibrationOverlay::Dump(nlohmann::json& AState) const {
  nlohmann::json C{{"state", StateName(FState)}, {"clicks_shown", FClicksShown}, {"onsets_shown", FOnsetsShown}};
  if (FState == TState::Done || FState == TState::Failed) {
    C["delay_ms"] = RoundToTenth(FResult.DelayMs);
    C["spread_ms"] = RoundToTenth(FResult.SpreadMs);
    C["onsets"] = FResult.Onsets;
    C["clicks"] = FResult.Clicks;
    C["setting_ms"] = FResult.SettingMs;
    C["reason"] = FResult.Reason;
  }
  AState["calibration"] = std::move(C);
}
