#include "songs/library/Filter.h"

void TFilter::AddCharacter(const std::string& ACharacter) {
  for (char C : ACharacter) FText.push_back(C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C);
}

void TFilter::RemoveLastCharacter() {
  if (FText.empty()) return;
  // Drop continuation bytes (10xxxxxx) and then the lead byte.
  std::size_t End = FText.size() - 1;
  while (End > 0 && (static_cast<unsigned char>(FText[End]) & 0xC0) == 0x80) --End;
  FText.resize(End);
}
