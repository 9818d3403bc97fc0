#pragma once
// "Maintenance": clears the game's temporary folder and covers cache.
#include <QDialog>
#include <string>

#include "tools/forms/Services.h"

class QCheckBox;

class TFMaintenance : public QDialog {
  Q_OBJECT

 public:
  TFMaintenance(TToolsServices& AServices, std::string ACacheDir, QWidget* AParent = nullptr);

 private:
  void Clear();

  TToolsServices& FServices;
  std::string FCacheDir;
  QCheckBox* FTemp = nullptr;
  QCheckBox* FCovers = nullptr;
};
