#pragma once
// The options screens whose selects only change their settings: lyrics and network.
#include "screens/options/OptionsPage.h"

class TScreenOptionsLyrics : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsLyrics(const TThemeElement* AThemeElement);
};

class TScreenOptionsNetwork : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsNetwork(const TThemeElement* AThemeElement);
};
