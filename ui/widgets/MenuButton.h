#pragma once
// A button: record mode (from a theme button, with its own statics and texts, animated between
// its deselect and select geometry) or element mode (drawn by its children).
#include <memory>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

class TMenuButton : public TElement {
 public:
  TMenuButton();
  explicit TMenuButton(const TDrawObject& ADrawObject);
  // Throws EWidgetError when the skin cannot resolve the button's texture.
  explicit TMenuButton(const TThemeButton& AThemeButton);

  void SetSelect(bool AValue);
  bool Selected() const { return SelectBool; }
  void ViewOld(float AX, float AY);
  void RecolorOld();
  TRecS DisplayRectOld() const;
  TRecS DisplayRect() const override;
  bool Visible() const { return FThemeButton.Visible; }

  void SetX(float AValue) {
    if (DrawObject.X != AValue) DrawObject.X = AValue;
  }
  void SetY(float AValue) {
    if (DrawObject.Y != AValue) DrawObject.Y = AValue;
  }
  void SetZ(float AValue) {
    if (DrawObject.Z != AValue) DrawObject.Z = AValue;
  }

  bool SelectBool = false;
  std::vector<std::unique_ptr<TMenuStatic>> Static;
  std::vector<std::unique_ptr<TMenuText>> Text;
  TDrawObject DrawObject;
  TDrawObject DrawObject2;
  int DeselectType = 0;
  bool Selectable = true;
  float SelectProgress = 0;
  TThemeButton FThemeButton;

 protected:
  void ViewSelf(float, float) override {}

 private:
  bool HasSecondImage() const { return !FThemeButton.Tex2.empty(); }
};
