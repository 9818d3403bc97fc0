#pragma once
// "Maintenance": clears the game's temporary folder and covers cache.
#include <QDialog>
#include <string>

#include "tools/forms/Services.h"

class QCheckBox;

class TFMaintenance : public QDialog {
  Q_OBJECT

 public:
  TFMaintenance(TToolsServices& AServices, std::string AInstallDir, QWidget* AParent = nullptr);

 private:
  void Clear();

  TToolsServices& FServices;
  std::string FInstallDir;
  QCheckBox* FTemp = nullptr;
  QCheckBox* FCovers = nullptr;
};
