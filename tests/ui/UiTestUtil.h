#pragma once
// Shared pieces of the ui tests: a theme built from text, a hand-stepped frame clock and a
// canvas that records what elements draw.
#include <memory>
#include <string>
#include <vector>

#include "app/IniIndex.h"
#include "app/Time.h"
#include "graphics/colors/Colors.h"
#include "ui/element/Element.h"
#include "ui/theme/Theme.h"

// An INI text read as a theme's tree view (with its origins).
struct TTextTheme {
  explicit TTextTheme(const std::string& AText) : Ini(AText), Reader(Ini, "test.ini"), Theme(Reader) {
    Theme.ReadTheme();
  }
  TIniIndex Ini;
  TThemeReader Reader;
  TTheme Theme;
};

// Frame times come from a manual clock source through the game's frame clock.
class TSteppedClock {
 public:
  TSteppedClock() : FSource(std::make_shared<TManualClockSource>()) {
    TCVTime::SetSource(FSource);
    FClock.FirstFrame();
  }
  ~TSteppedClock() { TCVTime::SetSource(nullptr); }
  // Advances by ASeconds and returns the frame time the clock measures.
  float Step(double ASeconds) {
    FSource->Advance(ASeconds);
    return FClock.NextFrame();
  }
  // Models AElement for AFrames frames of ASeconds each.
  void Run(TElement& AElement, double ASeconds, int AFrames = 1) {
    for (int I = 0; I < AFrames; ++I) AElement.Model(Step(ASeconds));
  }

 private:
  std::shared_ptr<TManualClockSource> FSource;
  TCVTime FClock;
};

// Installs a colour table for the test's lifetime.
struct TColorsScope {
  TColorsScope() { Colors = std::make_unique<TColors>(); }
  ~TColorsScope() { Colors.reset(); }
};

struct TRecordingCanvas : IElementCanvas {
  struct TCall {
    float X, Y, W, H;
  };
  void Rect(float AX, float AY, float AW, float AH, float, float, float) override { Calls.push_back({AX, AY, AW, AH}); }
  std::vector<TCall> Calls;
};
