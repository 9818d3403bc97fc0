/*
 * Shows the help overlay. The constructor builds the screen's children from its theme node and
 * starts hidden. ShowHelp empties the "lines" container and adds four items per help line: three
 * icon columns, then the description. Each item is cloned from the "staticicon" or
 * "textdescription" template under "samples", depending on the IsTexture hook. Return, Escape,
 * keypad Enter or a mouse click hides it.
 */
#include "screens/popup/ScreenHelp.h"

#include "screens/Translate.h"
#include "app/Log.h"
#include "app/platform/KeyCodes.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"

// Empty by default; while it is empty, every name shows as text.
std::function<bool(const std::string&)> TScreenHelp::IsTexture;

// FHelpScreens binds to the static table from HelpPages(), so the reference never dangles.
TScreenHelp::TScreenHelp(const TThemeElement* AThemeElement) : FHelpScreens(HelpPages()) {
  // The pages first, then the screen itself.
  if (AThemeElement) {
    ThemeElement = AThemeElement;
    ElementData.Name = ElementDataOrig.Name = AThemeElement->Data.Name;
    ThemeType = AThemeElement->Data.Typ;
    for (const auto& Child : AThemeElement->Elements) AddElement(TElementFactory::CreateFromThemeElement(*Child));
  }
  // Starts hidden in both the current and the original data.
  ElementData.Visible = ElementDataOrig.Visible = false;
}

void TScreenHelp::ShowHelp(int APage) {
  TElement* Lines = GetElement("lines");
  // The line elements are removed before FItemNodes is cleared, because the elements point at
  // those nodes.
  if (Lines) Lines->RemoveAllElements();
  FItemNodes.clear();
  // An out-of-range page adds no lines but the overlay is still shown.
  if (APage >= 0 && APage < static_cast<int>(FHelpScreens.size())) {
    const THelpScreen& Page = FHelpScreens[static_cast<std::size_t>(APage)];
    for (std::size_t Row = 0; Row < Page.size(); ++Row) {
      const THelpLine& L = Page[Row];
      const int R = static_cast<int>(Row);
      AddHelpItem(0, R, L.Icon1);
      AddHelpItem(1, R, L.Icon2);
      AddHelpItem(2, R, L.Icon3);
      AddHelpItem(3, R, L.Descr);
    }
  }
  Show(true);
}

void TScreenHelp::AddHelpItem(int AColumn, int ARow, const std::string& AName) {
  // Without a "samples" template or a "lines" container, nothing is added.
  const TThemeElement* Samples = ThemeElement ? ThemeElement->Elements.GetByName("samples") : nullptr;
  TElement* Lines = GetElement("lines");
  if (!Samples || !Lines) return;
  const bool Icon = !AName.empty() && IsTexture && IsTexture(AName);
  const TThemeElement* Template = Samples->Elements.GetByName(Icon ? "staticicon" : "textdescription");
  if (!Template) return;
  auto Node = Template->Clone(false);
  if (Icon) {
    Node->Data.Tex = AName;
    Node->Data.AlignH = 0;
  } else {
    Node->Data.Text = AName.empty() ? AName : Tr(AName);
  }
  // Example: column 3, row 2 moves the item 210 right and 80 down from the template position.
  Node->Data.X += 70.0f * static_cast<float>(AColumn);
  Node->Data.Y += 40.0f * static_cast<float>(ARow);
  Lines->AddElement(TElementFactory::CreateFromThemeElement(*Node));
  // The element keeps pointing at its node, so the node lives as long as the line.
  FItemNodes.push_back(std::move(Node));
}

bool TScreenHelp::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases are ignored but still reported as handled.
  if (!APressedDown) return true;
  if (AKey == Keys::Return || AKey == Keys::Escape || AKey == Keys::KPEnter) Hide(true);
  // Alt+F4 is the only key that returns false.
  if (IsAltF4(AKey, AModifiers)) return false;
  return true;
}

bool TScreenHelp::ParseMouse(int AAction, int, int) {
  // A click closes the help, so the screen below is never left without input.
  if (AAction == maLeftDown || AAction == maRightDown) Hide(true);
  return true;
}

// Calls TElement::View directly, not TScreen's View.
void TScreenHelp::View(float AX, float AY) { TElement::View(AX, AY); }

TScreenHelp::~TScreenHelp() = default;
