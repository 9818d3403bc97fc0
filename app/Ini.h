#pragma once
// config.ini with separate read and write modes. Reading loads the whole file at open; writing
// collects the changes and replaces the file atomically when it is closed, keeping every other
// section, key and line as it was.
#include <string>
#include <utility>
#include <vector>

#include "app/IniDocument.h"
#include "app/IniIndex.h"

class TIni {
 public:
  enum TMode { imClosed = 0, imRead = 1, imWrite = 2 };

  TIni();
  ~TIni();
  TIni(const TIni&) = delete;
  TIni& operator=(const TIni&) = delete;

  // Folder (ending with '/') and name of the file.
  std::string GetPath() const { return FPath; }
  void SetPath(const std::string& APath);
  std::string GetFileName() const { return FFileName; }
  void SetFileName(const std::string& AFileName) { FFileName = AFileName; }
  std::string FullName() const { return FPath + FFileName; }
  TMode Mode() const { return FIniFileMode; }

  // Each fails, doing nothing, while the file is open in any mode. A missing file reads as empty.
  bool OpenIniFileRead();
  // Also fails when the file exists but cannot be read: writing would lose its other lines.
  bool OpenIniFileWrite();
  // False when closed. In write mode the file is replaced now; false (and a log line) when that
  // fails, and the old file stays as it was.
  bool CloseIniFile();

  // Read mode only; otherwise false and AValue unchanged. AValue is the default and the result.
  bool ValueExists(const std::string& ASection, const std::string& AKey) const;
  bool SectionExists(const std::string& ASection) const;
  bool ReadInteger(const std::string& ASection, const std::string& AKey, int& AValue) const;
  bool ReadFloat(const std::string& ASection, const std::string& AKey, double& AValue) const;
  bool ReadString(const std::string& ASection, const std::string& AKey, std::string& AValue) const;

  // Write mode only; otherwise false and nothing written.
  bool WriteInteger(const std::string& ASection, const std::string& AKey, int AValue);
  bool WriteFloat(const std::string& ASection, const std::string& AKey, double AValue);
  bool WriteString(const std::string& ASection, const std::string& AKey, const std::string& AValue);
  bool DeleteKey(const std::string& ASection, const std::string& AKey);
  // Every key=value of the section as the file stands (read mode) or will be written (write mode).
  std::vector<std::pair<std::string, std::string>> SectionValues(const std::string& ASection) const;

 private:
  bool Flush();

  std::string FPath;
  std::string FFileName = "config.ini";
  TMode FIniFileMode = imClosed;
  TIniDocument FDocument;
  bool FChanged = false;
};
