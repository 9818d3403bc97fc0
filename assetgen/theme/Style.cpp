/*
 * Writes theme sections into the model with fixed key sets for texts, statics, buttons, screen
 * frames and key legends. Each helper gets or makes a section through AModel.Section and chains
 * Set calls on it. Picture names pass through AModel.Tex before being stored. Parts are named as
 * owner plus "Static" or "Text" and a number from 1, the scheme the screen mock uses to draw them
 * relative to their owner.
 */
#include "assetgen/theme/Style.h"

TIniOutSection& AddText(TThemeModel& AModel, const std::string& ASection, float AX, float AY, float ASize,
                        const std::string& AColor, const std::string& AText, int AAlign, int AFont) {
  TIniOutSection& S = AModel.Section(ASection);
  S.Set("X", AX).Set("Y", AY).Set("Size", ASize).Set("Font", AFont).Set("Align", AAlign).Set("Color", AColor);
  // An empty text is left unset rather than stored empty.
  if (!AText.empty()) S.Set("Text", AText);
  return S;
}

TIniOutSection& AddStatic(TThemeModel& AModel, const std::string& ASection, const std::string& ATex, float AX, float AY,
                          float AW, float AH, const std::string& AColor, float AAlpha) {
  TIniOutSection& S = AModel.Section(ASection);
  S.Set("Tex", AModel.Tex(ATex)).Set("TexType", "RGBA").Set("X", AX).Set("Y", AY).Set("W", AW).Set("H", AH);
  S.Set("Color", AColor);
  // Alpha is written only when it differs from 1, which is the default the screen mock assumes for
  // a missing key.
  if (AAlpha != 1) S.Set("Alpha", AAlpha);
  return S;
}

TIniOutSection& AddButton(TThemeModel& AModel, const std::string& ASection, const std::string& ATex, float AX, float AY,
                          float AW, float AH, const std::string& ALabel) {
  TIniOutSection& S = AModel.Section(ASection);
  S.Set("Tex", AModel.Tex(ATex)).Set("TexType", "RGBA").Set("X", AX).Set("Y", AY).Set("W", AW).Set("H", AH);
  // Selected: the accent colour at full strength; otherwise the deep accent, a little see-through.
  S.Set("SColor", Style::Accent).Set("DColor", Style::AccentDeep).Set("SInt", 1).Set("DInt", 1);
  S.Set("SAlpha", 1).Set("DAlpha", 0.85);
  if (!ALabel.empty()) {
    TIniOutSection& T = AModel.Section(ASection + "Text1");
    // The label is centred on the button: for a 200 x 50 button it sits at X 100, Y 13, relative
    // to the button.
    T.Set("X", AW / 2).Set("Y", AH / 2 - 12).Set("Size", Style::Label).Set("Align", 1).Set("Font", Style::FontBold);
    T.Set("Color", Style::TextMain).Set("Text", ALabel);
  }
  return S;
}

void AddButtonIcon(TThemeModel& AModel, const std::string& AButton, int AIndex, const std::string& ATex, float AX,
                   float AY, float ASize) {
  // Icons are square, ASize on each side, and drawn in the main text colour. AIndex must not
  // collide with other statics of the same button.
  AddStatic(AModel, AButton + "Static" + std::to_string(AIndex), ATex, AX, AY, ASize, ASize, Style::TextMain);
}

void AddScreenFrame(TThemeModel& AModel, const std::string& APrefix, const std::string& ABackground,
                    const std::string& ATitle) {
  TIniOutSection& B = AModel.Section(APrefix + "Background", "screen " + APrefix);
  // Without a picture the background section keeps only its colour.
  if (!ABackground.empty()) B.Set("Tex", AModel.Tex(ABackground)).Set("TexType", "Plain");
  B.Set("Color", "White");
  // The header bar is 72 high, and the accent line at Y 70 overlaps its last 2 pixels.
  AddStatic(AModel, APrefix + "Static1", "HeaderBar", 0, 0, 800, 72, Style::AccentDeep, 0.9);
  AddStatic(AModel, APrefix + "Static2", "HeaderLine", 0, 70, 800, 4, Style::Accent);
  if (!ATitle.empty())
    AddText(AModel, APrefix + "Text1", Style::Margin, Style::HeaderY, Style::Heading, Style::TextMain, ATitle, 0,
            Style::FontBold);
}

void AddLegend(TThemeModel& AModel, const std::string& APrefix, bool ANavigate) {
  TIniOutSection& C = AModel.Section(APrefix + "CollectionLegend");
  C.Set("X", 0).Set("Y", Style::LegendY).Set("Z", 0);
  AddStatic(AModel, APrefix + "CollectionLegendStatic1", "LegendBar", 0, 0, 800, 40, Style::Ink, 0.85);
  int N = 1;
  float X = Style::Margin;
  // Each key takes the next Text number and moves X right by its width. Without navigation the
  // keys start at Margin, Margin + 160 and Margin + 320; with it at Margin, +160, +360 and +520.
  auto Key = [&](const char* AKey, float AWidth) {
    AddText(AModel, APrefix + "CollectionLegendText" + std::to_string(N++), X, 10, Style::Caption, Style::TextDim,
            AKey);
    X += AWidth;
  };
  Key("SING_LEGEND_SELECT", 160);
  if (ANavigate) Key("SING_LEGEND_NAVIGATE", 200);
  Key("SING_LEGEND_ESC", 160);
  Key("SING_LEGEND_HELP", 160);
}
