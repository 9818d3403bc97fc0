#pragma once
// A text: record mode (from a theme text, drawn by its screen with ViewOld and animated by its
// select progress) or element mode (from element data). Wrap style 0 prints one line, 1 wraps at
// blanks into the box, 2 squeezes the line into the box.
#include <string>
#include <vector>

#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"

class TMenuText : public TElement {
 public:
  TMenuText();
  TMenuText(float AX, float AY, const std::string& AText);
  TMenuText(const std::string& AText, float ASelectX, float ASelectXS, float ASelectY, float AZ, float ASelectAlpha,
            float ADeselectX, float ADeselectXS, float ADeselectY, float AW, float ADeselectAlpha, float AScaleRes,
            int AWStyle, int AStyle, float ASize, float AColR, float AColG, float AColB, float AAlign,
            float AReflection, float AReflectionSpacing);
  explicit TMenuText(const TThemeText& AThemeText);

  void Initialize() override;
  void SetText(const std::string& AValue);
  void SetTextOld(const std::string& AValue);
  void SetSelected(bool AValue) { FSelectBool = AValue; }
  bool Selected() const { return FSelectBool; }
  bool Visible() const { return FThemeText.Visible; }
  void SetVisibleOld(bool AValue) { FThemeText.Visible = AValue; }
  void ViewOld(float AX, float AY);
  // ViewOld at a progress given from outside (a text inside a button follows the button).
  void ViewOldProgress(float AX, float AY, float AProgress);
  float GetTextWidth() const;
  TRecS DisplayRect() const override;
  const std::vector<std::string>& Lines() const { return FTextLine; }
  const std::string& TextFull() const { return FTextFull; }

  float FSelectProgress = 0;
  TThemeText FThemeText;

 protected:
  void ViewSelf(float AX, float AY) override;

 private:
  void Layout(const std::string& AText, int AWStyle, int AFont, float ASize, float AW, float AWS);
  // Prints the lines; AElementMode picks the element's colour rules.
  void PrintLines(float AX, float AY, bool AElementMode);

  bool FSelectBool = false;
  std::string FTextFull;
  std::vector<std::string> FTextLine;
  // The text the lines were made from, so an unchanged text is not laid out again.
  std::string FLaidOut;
  bool FHasLayout = false;
};
