#pragma once
// A widget backend that draws nothing (it counts the pictures) and measures text as 8 units a
// character, for benchmarks of the CPU side of drawing.
#include <string>
#include <string_view>

#include "ui/widgets/WidgetBackend.h"

class TNullBackend : public IWidgetBackend {
 public:
  std::string TextureFile(const std::string& ATex) override { return ATex; }
  TDrawObject GetDrawObject(const std::string& AFile, const std::string&, bool, int, float) override {
    TDrawObject D;
    D.Name = AFile;
    return D;
  }
  void ReloadTexture(const std::string&, float) override {}
  void Draw(TDrawObject&, float, float) override { ++Drawn; }
  void DrawRectAlpha(float, float, float, float, const TRGBA&) override {}
  float TextWidth(std::string_view AText, int, float) override { return 8.0f * static_cast<float>(AText.size()); }
  void Print(const TWidgetText&) override {}
  void ScreenPass(const std::string&, float) override {}
  int Quality() override { return 0; }

  long Drawn = 0;
};
