#pragma once
// Typed reads of one theme file. A key that is missing gives its default silently; a value that
// cannot be read (not a number, NaN, infinity) gives the default and is logged with the file,
// section and key, so a theme author can find it.
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/IniIndex.h"

// One problem found while reading, by section and key (the file is the reader's).
struct TThemeProblem {
  std::string Section, Key, Message;
};

class TThemeReader {
 public:
  TThemeReader(const TIniIndex& AIni, std::string AFileName) : FIni(AIni), FFileName(std::move(AFileName)) {}

  const TIniIndex& Ini() const { return FIni; }
  const std::string& FileName() const { return FFileName; }
  bool Has(const std::string& ASection, const char* AKey) const {
    Touch(ASection, AKey);
    return FIni.ValueExists(ASection, AKey);
  }
  bool HasSection(const std::string& ASection) const { return FIni.SectionExists(ASection); }

  std::string String(const std::string& ASection, const char* AKey, const std::string& ADefault) const;
  std::string Lower(const std::string& ASection, const char* AKey, const std::string& ADefault) const;
  float Float(const std::string& ASection, const char* AKey, float ADefault) const;
  int Integer(const std::string& ASection, const char* AKey, int ADefault) const;
  bool Bool(const std::string& ASection, const char* AKey, bool ADefault) const;
  // Reads each (key, field) as a float whose default is ATemplate's field (AOut may be ATemplate).
  template <typename TRecord>
  void Floats(const std::string& ASection, TRecord& AOut, const TRecord& ATemplate,
              std::initializer_list<std::pair<const char*, float TRecord::*>> AFields) const {
    for (const auto& [Key, Field] : AFields) AOut.*Field = Float(ASection, Key, ATemplate.*Field);
  }
  // A UTF-8 text, passed through Translate when ATranslate and Translate is set.
  std::string Text(const std::string& ASection, const char* AKey, const std::string& ADefault, bool ATranslate) const;
  // "MultiLine" 1, "Stretch" 2, "None" 0; anything else keeps ADefault.
  int WStyle(const std::string& ASection, const char* AKey, int ADefault) const;

  // Logs one problem as "<file> [<section>] <key>: <text>" and keeps it for the caller.
  void Problem(const std::string& ASection, const std::string& AKey, const std::string& AText) const;
  const std::vector<std::string>& Problems() const { return FProblems; }
  const std::vector<TThemeProblem>& ProblemRecords() const { return FProblemRecords; }

  // When on, every key asked for is remembered, so a theme checker can tell keys nothing reads.
  void RecordReads(bool AOn) { FRecordReads = AOn; }
  bool WasRead(const std::string& ASection, const std::string& AKey) const;
  // Marks a key as read by code outside the loaders (the theme list reads [Theme] Version).
  void MarkRead(const std::string& ASection, const std::string& AKey) const { Touch(ASection, AKey); }

  std::function<std::string(const std::string&)> Translate;

 private:
  const TIniIndex& FIni;
  std::string FFileName;
  void Touch(const std::string& ASection, std::string_view AKey) const;

  mutable std::vector<std::string> FProblems;
  mutable std::vector<TThemeProblem> FProblemRecords;
  bool FRecordReads = false;
  mutable std::unordered_set<std::string> FReads;
};
