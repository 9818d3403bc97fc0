#pragma once
// The option row of the options screens: a caption, a strip of option names with the chosen one
// highlighted and two arrows. Bound to one setting, which every change writes at once.
#include <memory>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "ui/element/ElementData.h"
#include "ui/select/SelectLayout.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuText.h"

class TSelect {
 public:
  TSelect();
  // ASelectedData is the bound setting; it must outlive the select.
  TSelect(const TThemeSelect& AThemeSelect, int* ASelectedData, int ACategoryNum, int AOptionNum);
  ~TSelect();

  void LoadOptions();
  void AddOption(const std::string& AName);
  void RemoveOptions();
  void UpdateSelectedOptions();
  void SetSelectedData(int* ASelectedData);
  void SetSelectOpt(int AValue);
  int SelectedOption() const { return SelectOptInt; }
  void SetSelect(bool AValue);
  bool Selected() const { return FSelectBool; }
  void Refresh();
  void Recolor();
  void SelectNextOption();
  void SelectPrevOption();
  void Draw();
  TRecS DisplayRect() const;
  void ParseMouseOver(int AX, int AY);
  bool ParseMouseLeftClick(int AX, int AY);
  void ParseMouseScroll(bool AUp);

  // The texts of the options the row shows, and which of them is highlighted (-1 none).
  std::vector<std::string> ShownOptions() const;
  int HighlightedShown() const;
  // The number of options the row knows.
  int OptionCount() const;

  float X() const { return Texture.X; }
  float Y() const { return Texture.Y; }
  float W() const { return Texture.W; }
  float H() const { return Texture.H; }

  std::unique_ptr<TMenuText> TextMain;
  std::vector<std::unique_ptr<TMenuText>> TextOpt;
  std::unique_ptr<TMenuButton> ButtonLeft, ButtonRight;
  TDrawObject Texture;
  TDrawObject TextureSBG;
  std::vector<std::string> TextOptT;
  int SelectOptInt = 0;
  int* PData = nullptr;
  float SelectProgress = 0;
  TThemeSelect FThemeSelect;

 private:
  TSelectMode Mode() const;
  void AddOptionText();
  // True when (AX, AY) lies strictly inside AArrow's draw object.
  static bool ArrowHit(const TMenuButton& AArrow, float AX, float AY);

  bool FSelectBool = false;
  int FCategoryNum = 0, FOptionNum = 0;
};
