#pragma once
// The main window: where the game is, and the buttons that open the tools.
#include <QWidget>
#include <filesystem>

#include "app/PathLayout.h"
#include "tools/core/Install.h"
#include "tools/forms/Services.h"

class QLabel;
class QPushButton;

// The tools' icon for a program in AOwnDir (installed or portable).
std::filesystem::path ToolsIconFile(const std::filesystem::path& AOwnDir);

class TFormMain : public QWidget {
  Q_OBJECT

 public:
  // AOwnDir: the tools' folder; ARecordFile: install.ini.
  TFormMain(TToolsServices& AServices, std::filesystem::path AOwnDir, std::filesystem::path ARecordFile,
            QWidget* AParent = nullptr);

  QString InstallDir() const { return FromPath(FInstall.InstallDir); }
  // Shows the start-up error, when there is one (after the window is shown).
  void ReportStartupError();
  // The game's layout: its config.ini, profiles and caches follow the game's own rule.
  TPathLayout GameLayout() const;

 private:
  void ProfileManager();
  void Configuration();
  void Maintenance();
  void RunSpecial();
  void Run();
  void About();
  void Exit();
  void ChangeDirectory();
  QPushButton* AddTool(class QLayout* ALayout, const QString& ACaption, void (TFormMain::*ASlot)());

  TToolsServices& FServices;
  std::filesystem::path FOwnDir, FRecordFile;
  TInstallState FInstall;
  QLabel* FVersion = nullptr;
  QLabel* FDefaultDir = nullptr;
  QPushButton* FChangeDir = nullptr;
};
