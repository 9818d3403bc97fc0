/*
 * Button layouts for the set-up screens. Each named layout in Layouts gives a button count and the
 * label of its first button. GetButtonCount and GetButtonLabel look the name up. The geometry
 * functions place buttons by count only: either in one row centred on XS = 0 at Y = 400, or in two
 * rows 70 apart. SetRing then chains the arrow keys around the buttons. GetButtonData1Line and
 * GetButtonData2Lines join the geometry for the layout's count with its label; an unknown layout
 * has count 0.
 */
#include "screens/setup/Helper.h"

#include <array>

std::unique_ptr<THelper> Helper;

namespace {

struct TLayout {
  std::string_view Name;
  int Count;
  int First;  // label of button 0; the others count up from it
};

// Each entry holds its name, its button count and its first label; for example "2To5" is four
// buttons labelled 2 to 5.
constexpr std::array<TLayout, 19> Layouts{{
    {"1", 1, 1},    {"2", 1, 2},    {"3", 1, 3},    {"4", 1, 4},    {"5", 1, 5},       {"6", 1, 6},    {"1To2", 2, 1},
    {"1To3", 3, 1}, {"1To4", 4, 1}, {"1To5", 5, 1}, {"1To6", 6, 1}, {"1To6No5", 5, 1}, {"2To3", 2, 2}, {"2To4", 3, 2},
    {"2To5", 4, 2}, {"2To6", 5, 2}, {"3To6", 4, 3}, {"4To6", 3, 4}, {"5To6", 2, 5},
}};

// A linear exact match over the 19 names; nullptr when none matches.
const TLayout* FindLayout(std::string_view Typ) {
  for (const TLayout& L : Layouts)
    if (L.Name == Typ) return &L;
  return nullptr;
}

// Mod that stays non-negative for the button numbers callers may pass.
int Mod(int A, int B) { return ((A % B) + B) % B; }

// Left and Up go to the previous button and Right and Down to the next, wrapping around; with four
// buttons, button 0 gets 3 and 1.
void SetRing(int ACount, int ButtonNumber, TButtonData& AData) {
  const int Prev = Mod(ButtonNumber - 1, ACount);
  const int Next = Mod(ButtonNumber + 1, ACount);
  AData.KeyLeft = AData.KeyUp = Prev;
  AData.KeyRight = AData.KeyDown = Next;
}

}  // namespace

int THelper::GetButtonCount(std::string_view Typ) const {
  const TLayout* L = FindLayout(Typ);
  return L ? L->Count : 0;
}

std::string THelper::GetButtonLabel(std::string_view Typ, int ButtonNumber) const {
  const TLayout* L = FindLayout(Typ);
  if (!L || ButtonNumber < 0 || ButtonNumber >= L->Count) return {};
  // The one layout with a gap: five buttons for 1, 2, 3, 4 and 6 microphones.
  if (Typ == "1To6No5" && ButtonNumber == 4) return "6";
  // For example, "2To4" button 1 gives 2 + 1 = "3".
  return std::to_string(L->First + ButtonNumber);
}

void GetButtonGeometry1Line(int ACount, int ButtonNumber, TButtonData& AData) {
  const int N = ButtonNumber;
  AData.Y = 400.0f;
  switch (ACount) {
    case 1:
      AData.XS = 0;
      AData.WS = 160.0f;
      // A single button has no neighbours, so every key is -1.
      AData.KeyLeft = AData.KeyUp = AData.KeyRight = AData.KeyDown = -1;
      return;
    case 2:
      AData.XS = (N - 0.5f) * 220.0f;
      AData.WS = 160.0f;
      // With two buttons, each key of button 0 leads to 1 and each key of button 1 leads to 0; XS
      // is -110 and 110.
      AData.KeyLeft = AData.KeyUp = AData.KeyRight = AData.KeyDown = 1 - Mod(N, 2);
      return;
    case 3:
      AData.XS = Mod(N, 3) * 220.0f - 220.0f;
      AData.WS = 160.0f;
      break;
    case 4:
      // For four buttons, button 0 is at (0 - 1.5) * 180 = -270 and button 3 at 270, so the row
      // stays centred.
      AData.XS = (Mod(N, 4) - 1.5f) * 180.0f;
      AData.WS = 130.0f;
      break;
    case 5:
      AData.XS = Mod(N, 5) * 150.0f - 300.0f;
      AData.WS = 115.0f;
      break;
    case 6:
      AData.XS = (Mod(N, 6) - 2.5f) * 130.0f;
      AData.WS = 105.0f;
      break;
    default:
      // A count outside 1..6 returns after setting Y only, with XS, WS and the keys left as they
      // were.
      return;
  }
  SetRing(ACount, N, AData);
}

void GetButtonGeometry2Lines(int ACount, int ButtonNumber, TButtonData& AData) {
  const int N = ButtonNumber;
  if (ACount <= 3) {
    // Up to three buttons fit one row: the one-line places, without touching the width.
    const float WS = AData.WS;
    GetButtonGeometry1Line(ACount, N, AData);
    AData.WS = WS;
    return;
  }
  AData.Y = 400.0f;
  switch (ACount) {
    case 4:
      AData.XS = (Mod(N, 2) - 0.5f) * 220.0f;
      // For four buttons, integer division puts buttons 0 and 1 at Y 400 and buttons 2 and 3 at Y
      // 470, each pair at -110 and 110.
      AData.Y = (N / 2) * 70.0f + 400.0f;
      break;
    case 5:
      // Three above, two centred below.
      AData.XS = N <= 2 ? Mod(N, 3) * 220.0f - 220.0f : (Mod(N, 3) - 0.5f) * 220.0f;
      AData.Y = (N / 3) * 70.0f + 400.0f;
      break;
    case 6:
      AData.XS = Mod(N, 3) * 220.0f - 220.0f;
      AData.Y = (N / 3) * 70.0f + 400.0f;
      break;
    default:
      return;
  }
  SetRing(ACount, N, AData);
}

void THelper::GetButtonData1Line(std::string_view Typ, int ButtonNumber, TButtonData& AData) const {
  GetButtonGeometry1Line(GetButtonCount(Typ), ButtonNumber, AData);
  AData.Text = GetButtonLabel(Typ, ButtonNumber);
}

void THelper::GetButtonData2Lines(std::string_view Typ, int ButtonNumber, TButtonData& AData) const {
  GetButtonGeometry2Lines(GetButtonCount(Typ), ButtonNumber, AData);
  AData.Text = GetButtonLabel(Typ, ButtonNumber);
}

// Doubles from 1 until it reaches Number; for example 5 goes 1, 2, 4, 8 and gives 8.
int THelper::NearestUp2(int Number) {
  int Result = 1;
  while (Result < Number) Result *= 2;
  return Result;
}
