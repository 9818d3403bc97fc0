/*
 * Constructing the backend installs it as the global widget backend, and destroying it removes it.
 * A test therefore creates it before any widget and keeps it alive while widgets draw.
 * GetDrawObject returns the file name, the PictureW by PictureH pixel size (0 by 0 unless set) and
 * a scale of 1. The public vectors and counters keep the calls so tests can check them afterwards.
 */
#pragma once
// A widget backend that records what widgets ask for and draw: every texture name resolves to
// "<name>.png" except those listed as missing, and every character is 10 units wide.
#include <set>
#include <string>
#include <vector>

#include "ui/widgets/WidgetBackend.h"

class TRecordingBackend : public IWidgetBackend {
 public:
  // Only one may exist at a time: destroying any instance clears the global backend, even if
  // another was installed later.
  TRecordingBackend() { SetWidgetBackend(this); }
  ~TRecordingBackend() override { SetWidgetBackend(nullptr); }

  std::string TextureFile(const std::string& ATex) override {
    // An empty name is treated like a missing one and gives the empty string, which widgets take
    // as unresolved.
    return ATex.empty() || Missing.count(ATex) ? std::string() : ATex + ".png";
  }
  TDrawObject GetDrawObject(const std::string& AFile, const std::string& AType, bool, int, float) override {
    TDrawObject D;
    D.Name = AFile;
    D.Slice = AType;
    D.TexWPix = PictureW;
    D.TexHPix = PictureH;
    D.ScaleW = D.ScaleH = 1;
    return D;
  }
  void ReloadTexture(const std::string&, float) override {}
  // Keeps a copy of the object, so later changes by the widget do not alter what was recorded.
  void Draw(TDrawObject& AObject, float AX, float AY) override { Drawn.push_back({AObject, AX, AY}); }
  void DrawRectAlpha(float, float, float, float, const TRGBA&) override { ++Rects; }
  // Each call adds to Measures, which lets tests detect that text was wrapped again.
  float TextWidth(std::string_view AText, int, float) override {
    ++Measures;
    return 10.0f * static_cast<float>(AText.size());
  }
  void Print(const TWidgetText& AText) override {
    Printed.push_back(
        {std::string(AText.Text), AText.X, AText.Y, AText.ScaleW, AText.Color, AText.Shader, AText.Align});
  }
  void ScreenPass(const std::string& AShader, float) override { Passes.push_back(AShader); }
  int Quality() override { return QualityLevel; }

  struct TDraw {
    TDrawObject Object;
    float X, Y;
  };
  struct TPrint {
    std::string Text;
    float X, Y, ScaleW;
    TRGBA Color;
    std::string Shader;
    float Align;
  };
  std::set<std::string> Missing;
  std::vector<TDraw> Drawn;
  std::vector<TPrint> Printed;
  std::vector<std::string> Passes;
  int Rects = 0;
  int Measures = 0;
  int QualityLevel = 0;
  int PictureW = 0, PictureH = 0;
};
