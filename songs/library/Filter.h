#pragma once
// The text typed to filter the song selection.
#include <string>

class TFilter {
 public:
  const std::string& Text() const { return FText; }
  void SetText(std::string AText) { FText = std::move(AText); }
  void Clear() { FText.clear(); }
  // Appends the character (UTF-8); the letters A-Z are stored in lower case.
  void AddCharacter(const std::string& ACharacter);
  // Removes the last character (a whole UTF-8 sequence).
  void RemoveLastCharacter();
  bool Empty() const { return FText.empty(); }

 private:
  std::string FText;
};
