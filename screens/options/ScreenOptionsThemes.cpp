/*
 * Runs the theme, skin and colour options page, whose three selects edit ThemeI, SkinNo and Color
 * in Options->Settings. Choosing a theme resets the skin to the first one and refills the skin
 * list from the SkinsOfTheme hook, and choosing a colour calls the PreviewColor hook. On leaving,
 * a changed colour is applied through ApplyColor, and a changed theme or skin shows the restart
 * popup. Reverting restores the theme and skin from OldSettings and rebuilds the skin list only
 * when the theme differed.
 */
#include "screens/options/ScreenOptionsThemes.h"

#include "app/Options.h"
#include "screens/options/OptionsHooks.h"

TScreenOptionsThemes::TScreenOptionsThemes(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsThemes", "OptionsThemes") {
  using S = TOptionsSettings;
  // ReloadSkins passes the same (4, 0) pair to GetSettingIniName to name the chosen theme.
  AddOptionSelects({{"Theme", &S::ThemeI, 4, 0}, {"Skin", &S::SkinNo, 4, 1}, {"Color", &S::Color, 4, 2}});
}

// Colour is not counted here: Leave applies it through ApplyColor without a restart.
bool TScreenOptionsThemes::RestartPending() const {
  if (!Options) return false;
  const TOptionsSettings& S = Options->Settings;
  return S.SkinNo != Options->OldSettings.SkinNo || S.ThemeI != Options->OldSettings.ThemeI;
}

// Assumes Options is set. Each skin name is added as both its value and its label.
void TScreenOptionsThemes::ReloadSkins() {
  TOptionsSettings& S = Options->Settings;
  const std::string Theme = Options->GetSettingIniName(4, 0, S.ThemeI);
  Options->ClearSettings("Themes", "Skin");
  for (const std::string& Name : CallHook(OptionsHooks().SkinsOfTheme, Theme))
    Options->AddSetting("Themes", "Skin", Name, Name);
  // The select is told the list changed before SkinNo is set, so the index applies to the new
  // list.
  TSelect& Skin = *Selects[static_cast<std::size_t>(FSelectSkin)];
  Skin.UpdateSelectedOptions();
  Skin.SetSelectOpt(S.SkinNo);
}

void TScreenOptionsThemes::SelectChanged(int ASelect) {
  if (ASelect == FSelectTheme) {
    // Set before ReloadSkins, which shows SkinNo, so the first skin of the new theme is chosen.
    Options->Settings.SkinNo = 0;
    ReloadSkins();
  } else if (ASelect == FSelectColor && OptionsHooks().PreviewColor) {
    OptionsHooks().PreviewColor(*this);
  }
  // The base handler runs last, after SkinNo and the skin list are already updated.
  TScreenOptionsPage::SelectChanged(ASelect);
}

void TScreenOptionsThemes::Leave() {
  // The colour is applied whether or not a restart is pending.
  if (Options->Settings.Color != Options->OldSettings.Color) CallHook(OptionsHooks().ApplyColor);
  if (RestartPending()) {
    CallHook(OptionsHooks().PlayBack);
    CallHook(OptionsHooks().ShowRestartPopup);
    // The base Leave is not called while a restart is pending.
    return;
  }
  TScreenOptionsPage::Leave();
}

void TScreenOptionsThemes::ActionRevertChanges() {
  TOptionsSettings& S = Options->Settings;
  // Read before the theme select is reset, while Settings still holds the changed theme.
  const bool ThemeChanged = S.ThemeI != Options->OldSettings.ThemeI;
  Selects[static_cast<std::size_t>(FSelectTheme)]->SetSelectOpt(Options->OldSettings.ThemeI);
  // Restored before ReloadSkins, which selects S.SkinNo in the rebuilt list.
  S.SkinNo = Options->OldSettings.SkinNo;
  // The skin list belongs to the theme: the old theme brings its own list back.
  if (ThemeChanged)
    ReloadSkins();
  else
    Selects[static_cast<std::size_t>(FSelectSkin)]->SetSelectOpt(S.SkinNo);
  UpdateRestartHint();
  ReturnToMenu();
}
