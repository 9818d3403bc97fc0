#pragma once
// "Configure": the few settings of config.ini the tools edit.
#include <QDialog>
#include <filesystem>

#include "tools/core/ConfigEdit.h"
#include "tools/forms/Services.h"

class QLabel;
class QListWidget;
class QLineEdit;
class QRadioButton;

class TFConfigure : public QDialog {
  Q_OBJECT

 public:
  // The resolution edits start with the desktop size (ADesktop, or the primary screen's).
  // ADefaultSongFolders: the game's song folders while the file lists none (its demo songs and
  // the player's own Songs folder), shown so the player can add to them.
  TFConfigure(TToolsServices& AServices, std::filesystem::path AConfigFile, QWidget* AParent = nullptr,
              QSize ADesktop = {}, std::vector<std::string> ADefaultSongFolders = {});

  // The values the form shows now.
  TToolsConfig Values() const;
  // Checks a resolution edit; a bad value is reported and replaced by the one from the file.
  bool CheckResolution(QLineEdit* AEdit, const std::string& AFromFile);

 private:
  void Save();
  void Reset();
  void AddSongFolder();
  void RemoveSongFolder();

  TToolsServices& FServices;
  std::filesystem::path FFile;
  TToolsConfig FLoaded;
  QRadioButton* FScreens[2]{};
  QRadioButton* FFullScreen[2]{};  // On, Off
  QRadioButton* FChannel[3]{};
  QLineEdit* FResW = nullptr;
  QLineEdit* FResH = nullptr;
  QLabel* FSongsDir = nullptr;
  QListWidget* FSongFolders = nullptr;
  std::vector<std::string> FListedSongFolders;  // as first shown
  bool FChecking = false;
};
