#pragma once
// Button layouts of the set-up chain: a layout is named by a string ("1To4", "1To6No5", ...) and
// gives a number of buttons, their labels, their places and how the arrow keys move between them.
#include <memory>
#include <string>
#include <string_view>

// Geometry and navigation of one button; keys are interaction indices (-1 = none).
struct TButtonData {
  float XS = 0;
  float Y = 0;
  float WS = 0;
  std::string Text;
  int KeyLeft = -1;
  int KeyUp = -1;
  int KeyRight = -1;
  int KeyDown = -1;
};

// Stateless; one global instance for the screens that build buttons at each show.
class THelper {
 public:
  // 0 for an unknown layout; names compare exactly (letter case counts).
  int GetButtonCount(std::string_view Typ) const;
  // The label of button ButtonNumber, "" when the layout has no such button.
  std::string GetButtonLabel(std::string_view Typ, int ButtonNumber) const;
  // One row of buttons: fills XS, Y, WS, the label and the keys (the rest of AData stays).
  void GetButtonData1Line(std::string_view Typ, int ButtonNumber, TButtonData& AData) const;
  // Up to two rows (no width).
  void GetButtonData2Lines(std::string_view Typ, int ButtonNumber, TButtonData& AData) const;
  // The smallest power of two not below Number (1 for Number <= 1).
  static int NearestUp2(int Number);
};

// Pure per-count geometry (c = button count, n = button number).
void GetButtonGeometry1Line(int ACount, int ButtonNumber, TButtonData& AData);
void GetButtonGeometry2Lines(int ACount, int ButtonNumber, TButtonData& AData);

extern std::unique_ptr<THelper> Helper;
