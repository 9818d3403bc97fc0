/*
 * Implements the typed reads of one theme file over an ini index. Each read first notes the
 * section and key in a set when read recording is on, then looks the key up and falls back to the
 * caller's default when it is absent. A float, integer or bool that the index reports as bad keeps
 * the default and becomes a problem, which goes to the error log and to two parallel lists the
 * caller can inspect.
 */
#include "ui/theme/ThemeReader.h"

#include "app/FileUtil.h"
#include "app/Log.h"

namespace {

// Both names are lowercased, so "[Main] X" and "[main] x" count as one read; the newline keeps
// section and key apart in the joined name.
std::string ReadName(std::string_view ASection, std::string_view AKey) {
  return LowerAscii(std::string(ASection)) + '\n' + LowerAscii(std::string(AKey));
}

}  // namespace

// A const method that still fills FReads, which is mutable; with recording off, nothing is kept.
void TThemeReader::Touch(const std::string& ASection, std::string_view AKey) const {
  if (FRecordReads) FReads.insert(ReadName(ASection, AKey));
}

// Gives false for every key if recording was never switched on before the reads.
bool TThemeReader::WasRead(const std::string& ASection, const std::string& AKey) const {
  return FReads.count(ReadName(ASection, AKey)) > 0;
}

std::string TThemeReader::String(const std::string& ASection, const char* AKey, const std::string& ADefault) const {
  // The key counts as read even when it is missing, so a checker knows it was asked for.
  Touch(ASection, AKey);
  const TIniKey* Key = FIni.FindKey(ASection, AKey);
  return Key ? Key->Value : ADefault;
}

std::string TThemeReader::Lower(const std::string& ASection, const char* AKey, const std::string& ADefault) const {
  return LowerAscii(String(ASection, AKey, ADefault));
}

float TThemeReader::Float(const std::string& ASection, const char* AKey, float ADefault) const {
  Touch(ASection, AKey);
  float Value = ADefault;
  if (FIni.ReadFloat(ASection, AKey, Value) == irBad) {
    // The raw value is fetched again through String only to quote it in the message.
    Problem(ASection, AKey, "not a finite number: \"" + String(ASection, AKey, "") + "\"");
    return ADefault;
  }
  return Value;
}

int TThemeReader::Integer(const std::string& ASection, const char* AKey, int ADefault) const {
  Touch(ASection, AKey);
  int Value = ADefault;
  if (FIni.ReadInteger(ASection, AKey, Value) == irBad) {
    Problem(ASection, AKey, "not a whole number: \"" + String(ASection, AKey, "") + "\"");
    return ADefault;
  }
  return Value;
}

bool TThemeReader::Bool(const std::string& ASection, const char* AKey, bool ADefault) const {
  Touch(ASection, AKey);
  bool Value = ADefault;
  if (FIni.ReadBool(ASection, AKey, Value) == irBad) {
    Problem(ASection, AKey, "not 0 or 1: \"" + String(ASection, AKey, "") + "\"");
    return ADefault;
  }
  return Value;
}

std::string TThemeReader::Text(const std::string& ASection, const char* AKey, const std::string& ADefault,
                               bool ATranslate) const {
  Touch(ASection, AKey);
  const TIniKey* Key = FIni.FindKey(ASection, AKey);
  if (!Key) return ADefault;
  // Both the flag and a non-empty Translate function are needed; otherwise the stored value is
  // returned as it is.
  return ATranslate && Translate ? Translate(Key->Value) : Key->Value;
}

int TThemeReader::WStyle(const std::string& ASection, const char* AKey, int ADefault) const {
  // A missing key reads as "", which matches none of the names and so keeps ADefault; for example
  // "Stretch" gives 2, while "Wide" gives ADefault.
  const std::string Value = String(ASection, AKey, "");
  if (SameIniName(Value, "MultiLine")) return 1;
  if (SameIniName(Value, "Stretch")) return 2;
  if (SameIniName(Value, "None")) return 0;
  return ADefault;
}

void TThemeReader::Problem(const std::string& ASection, const std::string& AKey, const std::string& AText) const {
  // For example: theme.ini [MainText1] X: not a finite number: "abc".
  const std::string Line = FFileName + " [" + ASection + "] " + AKey + ": " + AText;
  Log.Error("TThemes.LoadTheme: " + Line);
  // Both lists grow together, so index i of Problems and ProblemRecords is the same problem.
  FProblems.push_back(Line);
  FProblemRecords.push_back({ASection, AKey, AText});
}
