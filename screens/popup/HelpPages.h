#pragma once
// The help pages: for each screen that asks for help, its lines of description and key icons.
#include <string>
#include <vector>

struct THelpLine {
  std::string Descr, Icon1, Icon2, Icon3;
};
using THelpScreen = std::vector<THelpLine>;

// Page 0 and 4 are empty; 1 is the main menu, 2 the song selection, 3 the song selection in
// party mode.
const std::vector<THelpScreen>& HelpPages();
