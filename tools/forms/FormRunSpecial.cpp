#include "tools/forms/FormRunSpecial.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tools/forms/Widgets.h"

namespace {

struct TRadioGroup {
  const char* Caption;
  const std::vector<std::string_view>* Items;
  std::size_t TRunChoices::*Field;
};
const TRadioGroup RadioGroups[] = {
    {"Renderer", &RunRenderers, &TRunChoices::Renderer},
    {"Resolution", &RunResolutions, &TRunChoices::Resolution},
    {"Texture filtering", &RunFilterings, &TRunChoices::Filtering},
    {"Edit Mode - Midi delay", &RunMidiDelays, &TRunChoices::MidiDelay},
    {"Edit Mode - Wave volume", &RunWaveVolumes, &TRunChoices::WaveVolume},
};

QString Text(std::string_view AText) { return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size())); }

}  // namespace

TFRunSpecial::TFRunSpecial(TToolsServices& AServices, QString AGame, QString AWorkDir, QWidget* AParent)
    : QDialog(AParent), FServices(AServices), FGame(std::move(AGame)), FWorkDir(std::move(AWorkDir)) {
  setWindowTitle("Run Cantovo with parameters");
  auto* Layout = new QVBoxLayout(this);
  auto* Grid = new QGridLayout;
  Layout->addLayout(Grid);
  // The long resolution list gets a column of its own; the other four share two columns.
  const int Cells[][3] = {{0, 1, 1}, {0, 0, 2}, {1, 1, 1}, {0, 2, 1}, {1, 2, 1}};  // row, column, rows
  for (std::size_t G = 0; G < std::size(RadioGroups); ++G) {
    auto* Box = new QGroupBox(RadioGroups[G].Caption);
    auto* BoxLayout = new QVBoxLayout(Box);
    FGroups[G] = new QButtonGroup(this);
    for (std::size_t I = 0; I < RadioGroups[G].Items->size(); ++I) {
      auto* Radio = new QRadioButton(Text((*RadioGroups[G].Items)[I]));
      Radio->setChecked(I == 0);
      FGroups[G]->addButton(Radio, static_cast<int>(I));
      BoxLayout->addWidget(Radio);
    }
    BoxLayout->addStretch();
    Grid->addWidget(Box, Cells[G][0], Cells[G][1], Cells[G][2], 1);
  }
  auto* Switches = new QHBoxLayout;
  Layout->addLayout(Switches);
  QGroupBox* Box = nullptr;
  for (std::size_t I = 0; I < RunSwitchCount; ++I) {
    if (!Box || Box->title() != Text(RunSwitches[I].Group)) {
      Box = new QGroupBox(Text(RunSwitches[I].Group));
      (new QVBoxLayout(Box))->setAlignment(Qt::AlignTop);
      Switches->addWidget(Box);
    }
    FSwitches[I] = new QCheckBox(Text(RunSwitches[I].Caption));
    FSwitches[I]->setToolTip(Text(RunSwitches[I].Switch));
    Box->layout()->addWidget(FSwitches[I]);
  }
  Layout->addLayout(ButtonRow(this, {{"Run Cantovo", [this] { RunGame(); }}, {"Cancel", [this] { reject(); }}}));
}

TRunChoices TFRunSpecial::Choices() const {
  TRunChoices Choices;
  for (std::size_t G = 0; G < std::size(RadioGroups); ++G)
    Choices.*RadioGroups[G].Field = static_cast<std::size_t>(std::max(0, FGroups[G]->checkedId()));
  for (std::size_t I = 0; I < RunSwitchCount; ++I) Choices.Checked[I] = FSwitches[I]->isChecked();
  return Choices;
}

void TFRunSpecial::RunGame() {
  const std::vector<std::string> Args = BuildRunArgs(Choices());
  if (!FServices.Prompter->Ask(piInformation, QString::fromStdString(RunQuestion(Args)), pbYesNo)) return;
  QStringList List;
  for (const std::string& Arg : Args) List << QString::fromStdString(Arg);
  if (!FServices.Launcher->Start(FGame, List, FWorkDir)) FServices.Prompter->Show(piError, "Cannot start " + FGame);
  accept();
}
