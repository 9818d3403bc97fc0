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
  // Renderer, resolution, filtering, midi delay, wave volume.
  std::array<QButtonGroup*, 5> FGroups{};
  std::array<QCheckBox*, RunSwitchCount> FSwitches{};
};
