#pragma once
// "Configure": the few settings of config.ini the tools edit.
#include <QDialog>
#include <filesystem>

#include "tools/core/ConfigEdit.h"
#include "tools/forms/Services.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TFConfigure : public QDialog {
  Q_OBJECT

 public:
  // The resolution edits start with the desktop size (ADesktop, or the primary screen's).
  TFConfigure(TToolsServices& AServices, std::filesystem::path AConfigFile, QWidget* AParent = nullptr,
              QSize ADesktop = {});

  // The values the form shows now.
  TToolsConfig Values() const;
  // Checks a resolution edit; a bad value is reported and replaced by the one from the file.
  bool CheckResolution(QLineEdit* AEdit, const std::string& AFromFile);

 private:
  void Save();
  void Reset();

  TToolsServices& FServices;
  std::filesystem::path FFile;
  TToolsConfig FLoaded;
  QRadioButton* FScreens[2]{};
  QRadioButton* FFullScreen[2]{};  // On, Off
  QRadioButton* FChannel[3]{};
  QLineEdit* FResW = nullptr;
  QLineEdit* FResH = nullptr;
  QLabel* FSongsDir = nullptr;
  bool FChecking = false;
};
