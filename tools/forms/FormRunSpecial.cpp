/*
 * Builds the "run with parameters" dialog from the tables in RunArgs. RadioGroups drives the two
 * radio groups (resolution and filtering), and RunSwitches drives the check boxes, grouped into
 * boxes by their group names. Choices() reads the checked radio ids and the check boxes into a
 * TRunChoices. RunGame() turns that into arguments, asks for confirmation and starts the game.
 */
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

// Each entry holds a caption, a function giving the item captions, and a pointer to the
// TRunChoices field that receives the chosen index.
struct TRadioGroup {
  std::string_view Caption;
  const std::vector<std::string_view>& (*Items)();
  std::size_t TRunChoices::*Field;
};
// Entry order must match FGroups, which has two slots, and the grid columns.
const TRadioGroup RadioGroups[] = {
    {RunResolutionGroup, &RunResolutions, &TRunChoices::Resolution},
    {RunFilteringGroup, &RunFilterings, &TRunChoices::Filtering},
};

// The explicit length matters because a string_view need not end with a null character.
QString Text(std::string_view AText) { return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size())); }

}  // namespace

TFRunSpecial::TFRunSpecial(TToolsServices& AServices, QString AGame, QString AWorkDir, QWidget* AParent)
    : QDialog(AParent), FServices(AServices), FGame(std::move(AGame)), FWorkDir(std::move(AWorkDir)) {
  setWindowTitle("Run Cantovo with parameters");
  auto* Layout = new QVBoxLayout(this);
  auto* Grid = new QGridLayout;
  Layout->addLayout(Grid);
  for (std::size_t G = 0; G < std::size(RadioGroups); ++G) {
    auto* Box = new QGroupBox(Text(RadioGroups[G].Caption));
    auto* BoxLayout = new QVBoxLayout(Box);
    FGroups[G] = new QButtonGroup(this);
    const std::vector<std::string_view>& Items = RadioGroups[G].Items();
    for (std::size_t I = 0; I < Items.size(); ++I) {
      auto* Radio = new QRadioButton(Text(Items[I]));
      // The first item starts checked, and each button's id is its item index.
      Radio->setChecked(I == 0);
      FGroups[G]->addButton(Radio, static_cast<int>(I));
      BoxLayout->addWidget(Radio);
    }
    BoxLayout->addStretch();
    Grid->addWidget(Box, 0, static_cast<int>(G));
  }
  auto* Switches = new QHBoxLayout;
  Layout->addLayout(Switches);
  QGroupBox* Box = nullptr;
  for (const TRunSwitch& Switch : RunSwitches()) {
    // A new box starts whenever the group name differs from the previous box's title, so only
    // consecutive switches share a box: groups A, A, B, A make three boxes.
    if (!Box || Box->title() != Text(Switch.Group)) {
      Box = new QGroupBox(Text(Switch.Group));
      (new QVBoxLayout(Box))->setAlignment(Qt::AlignTop);
      Switches->addWidget(Box);
    }
    FSwitches.push_back(new QCheckBox(Text(Switch.Caption)));
    // The tooltip shows the switch's own text.
    FSwitches.back()->setToolTip(Text(Switch.Switch));
    Box->layout()->addWidget(FSwitches.back());
  }
  Layout->addLayout(ButtonRow(this, {{"Run Cantovo", [this] { RunGame(); }}, {"Cancel", [this] { reject(); }}}));
}

TRunChoices TFRunSpecial::Choices() const {
  TRunChoices Choices;
  for (std::size_t G = 0; G < std::size(RadioGroups); ++G)
    Choices.*RadioGroups[G].Field = static_cast<std::size_t>(std::max(0, FGroups[G]->checkedId()));
  // Checked is filled by position, the order in which the switches were built.
  for (std::size_t I = 0; I < FSwitches.size(); ++I) Choices.Checked[I] = FSwitches[I]->isChecked();
  return Choices;
}

void TFRunSpecial::RunGame() {
  const std::vector<std::string> Args = BuildRunArgs(Choices());
  // Answering No keeps the dialog open to change the choices.
  if (!FServices.Prompter->Ask(piInformation, QString::fromStdString(RunQuestion(Args)), pbYesNo)) return;
  QStringList List;
  for (const std::string& Arg : Args) List << QString::fromStdString(Arg);
  // A failed start is reported, but the dialog is accepted in either case.
  if (!FServices.Launcher->Start(FGame, List, FWorkDir)) FServices.Prompter->Show(piError, "Cannot start " + FGame);
  accept();
}
