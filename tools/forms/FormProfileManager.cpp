/*
 * Manages the game's profile folders. TToolsProfileStore lists, loads, saves, adds and deletes
 * them, and FListed mirrors the list widget row by row so a row maps back to its folder. Add,
 * Modify and Delete open a TFProfile or a question, pass the result to the store, and report any
 * message. Each then calls Relist, which reads the folders again and restores a selection.
 */
#include "tools/forms/FormProfileManager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/forms/FormProfile.h"

TFProfileManager::TFProfileManager(TToolsServices& AServices, std::filesystem::path AProfilesDir, QWidget* AParent)
    : QDialog(AParent), FServices(AServices), FStore(std::move(AProfilesDir)) {
  setWindowTitle("Profile Manager");
  auto* Layout = new QHBoxLayout(this);
  auto* ListBox = new QGroupBox("Profile list");
  auto* ListLayout = new QVBoxLayout(ListBox);
  FList = new QListWidget;
  FList->setObjectName("lbProfiles");
  FList->installEventFilter(this);
  ListLayout->addWidget(FList);
  Layout->addWidget(ListBox, 1);
  auto* Operations = new QGroupBox("Operations");
  auto* Buttons = new QVBoxLayout(Operations);
  // Connects each button straight to a member slot; Exit uses the dialog's own accept.
  auto AddButton = [&](const char* ACaption, auto ASlot) {
    auto* Button = new QPushButton(ACaption);
    connect(Button, &QPushButton::clicked, this, ASlot);
    Buttons->addWidget(Button);
  };
  AddButton("Add", &TFProfileManager::AddProfile);
  AddButton("Modify", &TFProfileManager::ModifyProfile);
  AddButton("Delete", &TFProfileManager::DeleteProfile);
  AddButton("Exit", &QDialog::accept);
  Buttons->addStretch();
  Layout->addWidget(Operations);
  connect(FList, &QListWidget::itemDoubleClicked, this, [this] { ModifyProfile(); });
  // The first profile, if any, starts selected.
  Relist(0);
}

void TFProfileManager::Relist(int ARow) {
  FListed = FStore.List();
  FList->clear();
  for (const TToolsProfile& Profile : FListed) FList->addItem(FromPath(Profile.Name));
  // The row is clamped into range, so with three profiles Relist(5) selects row 2; an empty list
  // leaves nothing selected.
  if (!FListed.empty()) FList->setCurrentRow(std::clamp(ARow, 0, static_cast<int>(FListed.size()) - 1));
}

void TFProfileManager::Report(const TProfileResult& AResult) {
  // No message means nothing is shown; a message with success is a warning, one with failure an
  // error.
  if (!AResult.Message.empty()) FServices.Prompter->Show(AResult.Ok ? piWarning : piError, FromPath(AResult.Message));
}

void TFProfileManager::AddProfile() {
  TFProfile Form(FServices, TProfileForm(), this);
  if (FServices.Exec(Form) != QDialog::Accepted) return;
  // A fresh listing, so a profile made meanwhile by the game counts as existing.
  FListed = FStore.List();
  Report(FStore.Add(Form.Values(), FListed));
  // The selection stays at the same row number, which need not be the new profile.
  Relist(FList->currentRow());
}

void TFProfileManager::ModifyProfile() {
  const int Row = FList->currentRow();
  // Rows are checked against FListed so the widget and the folder list cannot be read out of step.
  if (Row < 0 || Row >= static_cast<int>(FListed.size())) return;
  const std::string Folder = FListed[static_cast<std::size_t>(Row)].Folder;
  TProfileForm Values;
  const TProfileResult Loaded = FStore.Load(Folder, Values);
  Report(Loaded);
  // A load message is shown before the form; only a failed load stops here.
  if (!Loaded.Ok) return;
  TFProfile Form(FServices, Values, this);
  if (FServices.Exec(Form) != QDialog::Accepted) return;
  // The folder is the one taken before the form opened, even if the listing changes meanwhile.
  Report(FStore.Save(Folder, Form.Values()));
  Relist(Row);
}

void TFProfileManager::DeleteProfile() {
  const int Row = FList->currentRow();
  if (Row < 0 || Row >= static_cast<int>(FListed.size())) return;
  const std::string Folder = FListed[static_cast<std::size_t>(Row)].Folder;
  if (!FServices.Prompter->Ask(piWarning, FromPath(DeleteQuestion(Folder)), pbYesNo)) return;
  Report(FStore.Delete(Folder));
  Relist(Row);
}

bool TFProfileManager::eventFilter(QObject* AObject, QEvent* AEvent) {
  if (AObject == FList && AEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Delete) {
    DeleteProfile();
    return true;
  }
  return QDialog::eventFilter(AObject, AEvent);
}
