#pragma once
// The common part of the seven options screens: a column of selects bound to settings, the exit
// button after them, the keys they share, the restart hint and saving when the screen is left.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/screen/Screen.h"

#include "app/Options.h"

// One select of a screen: its theme name, its setting and its place in the option registry.
struct TOptionSelect {
  const char* Name;
  int TOptionsSettings::*Field;
  int Category, Option;
};

class TScreenOptionsPage : public TScreen {
 public:
  // AClassName names the screen in the log and profile ("TScreenOptionsGame"), APrefix its theme
  // sections ("OptionsGame").
  TScreenOptionsPage(const TThemeElement* AThemeElement, const char* AClassName, const std::string& APrefix);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouseLeftClick(int AI, float AX, float AY) override;
  void ParseMouseScroll(int AI, bool AUp) override;
  void DumpState(nlohmann::json& AState) const override;
  // The theme-tree children (the restart hint) are drawn over the background and the rows.
  void View(float AX, float AY) override;

  // Whether a change of this screen waits for a restart (language, resolution, theme, ...).
  virtual bool RestartPending() const { return false; }
  // Puts back what would need the restart; the restart question calls it when declined.
  virtual void ActionRevertChanges() {}
  // What Escape, Backspace and Return on the exit button do.
  virtual void Leave();
  bool RestartHintShown() const;

 protected:
  void ShowSelf(bool AFast) override;
  void ViewChildren(float, float) override {}
  // Adds the theme select "<Prefix>Select<AName>" bound to AData (a plain select when the theme
  // lacks it); returns its index in Selects.
  int AddOptionSelect(const std::string& AName, int* AData, int ACategoryNum, int AOptionNum);
  // The selects of a screen that binds plain settings, in order.
  void AddOptionSelectRows(std::initializer_list<TOptionSelect> ASelects);
  // The same, then the exit button.
  void AddOptionSelects(std::initializer_list<TOptionSelect> ASelects);
  // The theme button "<Prefix><AName>" (an empty placeholder when the theme lacks it); returns its
  // index in Button.
  int AddPageButton(const std::string& AName);
  // The exit button, then the focus on the first select.
  void AddExitButton();
  // Left/Right on the focused select; the Graphics screen checks the quality first.
  virtual void StepSelect(int ASelect, bool AIncrease);
  // After the value of select ASelect changed (keyboard or mouse).
  virtual void SelectChanged(int ASelect);
  // Index in Selects of the focused interaction, -1 when it is no select.
  int FocusedSelect() const;
  // Shows or removes the restart hint after RestartPending.
  void UpdateRestartHint();
  // The back sound and the fade to the options menu.
  void ReturnToMenu();

  const char* FClassName;
  std::string FPrefix;

 private:
  const TThemeElement* FSamples = nullptr;
};
