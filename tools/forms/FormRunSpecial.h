#pragma once
// "Run Cantovo with parameters": radio groups and switch boxes that make the game's arguments.
#include <QDialog>
#include <array>
#include <vector>

#include "tools/core/RunArgs.h"
#include "tools/forms/Services.h"

class QButtonGroup;
class QCheckBox;

class TFRunSpecial : public QDialog {
  Q_OBJECT

 public:
  TFRunSpecial(TToolsServices& AServices, QString AGame, QString AWorkDir, QWidget* AParent = nullptr);

  // What the radio buttons and check boxes say now.
  TRunChoices Choices() const;

 private:
  void RunGame();

  TToolsServices& FServices;
  QString FGame, FWorkDir;
  // Resolution, filtering.
  std::array<QButtonGroup*, 2> FGroups{};
  std::vector<QCheckBox*> FSwitches;  // in the order of RunSwitches()
};
