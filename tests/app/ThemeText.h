#pragma once
// Theme files edited for tests: the shipped theme with some sections renamed away, as a theme
// that leaves out those buttons.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

// AThemeFile's text with each section ("[ModeButtonNormal]") renamed; empty when one is missing.
inline std::string ThemeWithout(const std::filesystem::path& AThemeFile, std::initializer_list<std::string> ASections) {
  std::ifstream In(AThemeFile);
  std::string Theme((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  for (const std::string& Section : ASections) {
    const std::size_t At = Theme.find(Section);
    if (At == std::string::npos) return {};
    Theme.replace(At, Section.size(), "[Gone" + Section.substr(1));
  }
  return Theme;
}
