/*
 * Builds the configuration dialog and keeps it in step with the config file. The constructor loads
 * the file, falling back to what an empty path loads and reporting the read error. It lays out the
 * radio groups, resolution edits, songs directory label and song folder list, then fills them from
 * FLoaded. Values() reads every widget back into a TToolsConfig. Save() checks both resolution
 * edits, then writes the current values together with FListedSongFolders, the folder list as first
 * shown. Reset() deletes the file and closes the dialog without saving.
 */
#include "tools/forms/FormConfigure.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/SongFolders.h"
#include "tools/forms/Widgets.h"

namespace fs = std::filesystem;

namespace {

// Makes one radio button per item and stores each pointer in consecutive slots of AOut, so the
// caller's array needs at least as many slots as items (FChannel has three for three captions).
// Because the box parents them all, Qt's default auto-exclusivity lets only one button in a box be
// checked.
QGroupBox* Radios(const QString& ACaption, std::initializer_list<const char*> AItems, QRadioButton** AOut) {
  auto* Box = new QGroupBox(ACaption);
  auto* Layout = new QHBoxLayout(Box);
  for (const char* Item : AItems) {
    *AOut = new QRadioButton(Item);
    // Post-increment adds the button just stored, then moves AOut to the next slot.
    Layout->addWidget(*AOut++);
  }
  return Box;
}

}  // namespace

TFConfigure::TFConfigure(TToolsServices& AServices, fs::path AConfigFile, QWidget* AParent, QSize ADesktop,
                         std::vector<std::string> ADefaultSongFolders)
    : QDialog(AParent), FServices(AServices), FFile(std::move(AConfigFile)) {
  setWindowTitle("Configure");
  // The default empty size means the primary screen's size; with no primary screen the empty size
  // is passed on unchanged.
  if (ADesktop.isEmpty() && QGuiApplication::primaryScreen()) ADesktop = QGuiApplication::primaryScreen()->size();
  if (auto Loaded = LoadToolsConfig(FFile, ADesktop.width(), ADesktop.height())) {
    FLoaded = *Loaded;
  } else {
    // The fallback dereferences the optional directly, so loading from an empty path is relied on
    // to give a value; the form then shows those values and the read error is reported.
    FLoaded = *LoadToolsConfig({}, ADesktop.width(), ADesktop.height());
    FServices.Prompter->Show(piError, "Cannot read " + FromPath(FFile.string()));
  }

  auto* Layout = new QVBoxLayout(this);
  auto* Top = new QHBoxLayout;
  Top->addWidget(Radios("Screens", {"1", "2"}, FScreens));
  Top->addWidget(Radios("Fullscreen", {"On", "Off"}, FFullScreen));
  auto* Resolution = new QGroupBox("Resolution");
  auto* ResLayout = new QHBoxLayout(Resolution);
  FResW = new QLineEdit;
  FResW->setObjectName("eResW");
  FResH = new QLineEdit;
  FResH->setObjectName("eResH");
  ResLayout->addWidget(new QLabel("W:"));
  ResLayout->addWidget(FResW);
  ResLayout->addWidget(new QLabel("H:"));
  ResLayout->addWidget(FResH);
  Top->addWidget(Resolution);
  Layout->addLayout(Top);

  auto* Songs = new QGroupBox("Songs directory");
  auto* SongsLayout = new QHBoxLayout(Songs);
  FSongsDir = new QLabel;
  FSongsDir->setObjectName("lSongsDir");
  auto* Change = new QPushButton("Change directory");
  auto* Default = new QPushButton("Set default");
  SongsLayout->addWidget(FSongsDir, 1);
  SongsLayout->addWidget(Change);
  SongsLayout->addWidget(Default);
  Layout->addWidget(Songs);

  // Every folder listed here is scanned for songs (and watched while the game runs).
  auto* Folders = new QGroupBox("Song folders");
  auto* FoldersLayout = new QHBoxLayout(Folders);
  FSongFolders = new QListWidget;
  FSongFolders->setObjectName("lwSongFolders");
  auto* FolderButtons = new QVBoxLayout;
  auto* AddFolder = new QPushButton("Add folder");
  auto* RemoveFolder = new QPushButton("Remove folder");
  FolderButtons->addWidget(AddFolder);
  FolderButtons->addWidget(RemoveFolder);
  FolderButtons->addStretch(1);
  FoldersLayout->addWidget(FSongFolders, 1);
  FoldersLayout->addLayout(FolderButtons);
  Layout->addWidget(Folders);
  // When the file lists no song folders, the caller's folders are listed instead, and this
  // first-shown list is kept to be passed to SaveToolsConfig.
  FListedSongFolders = FLoaded.SongFolders.empty() ? std::move(ADefaultSongFolders) : FLoaded.SongFolders;
  for (const std::string& Folder : FListedSongFolders) FSongFolders->addItem(FromPath(Folder));
  connect(AddFolder, &QPushButton::clicked, this, &TFConfigure::AddSongFolder);
  connect(RemoveFolder, &QPushButton::clicked, this, &TFConfigure::RemoveSongFolder);

  Layout->addWidget(Radios("Update channel", {"Stable", "Experimental", "Developer"}, FChannel));
  // The Developer button can still appear checked from a loaded file, but the player cannot pick
  // it by clicking.
  FChannel[2]->setEnabled(false);

  QHBoxLayout* Buttons = ButtonRow(this, {{"Save", [this] { Save(); }}, {"Cancel", [this] { reject(); }}});
  auto* Reset = new QPushButton("Reset all setting to default !");
  // Index 0 puts the Reset button before Save and Cancel in the same row.
  Buttons->insertWidget(0, Reset);
  Layout->addLayout(Buttons);

  // Stored values map to button indexes: Screens 2 checks FScreens[1], FullScreen true checks "On"
  // at index 0, and UpdateChannel is the index itself; an unset value leaves its group with
  // nothing checked.
  if (FLoaded.Screens) FScreens[*FLoaded.Screens - 1]->setChecked(true);
  if (FLoaded.FullScreen) FFullScreen[*FLoaded.FullScreen ? 0 : 1]->setChecked(true);
  if (FLoaded.UpdateChannel) FChannel[*FLoaded.UpdateChannel]->setChecked(true);
  FResW->setText(FromPath(FLoaded.ResW));
  FResH->setText(FromPath(FLoaded.ResH));
  FSongsDir->setText(FromPath(FLoaded.SongsDir));

  // A bad value typed into either edit is replaced, once editing finishes, by the value the file
  // held.
  connect(FResW, &QLineEdit::editingFinished, this, [this] { CheckResolution(FResW, FLoaded.ResW); });
  connect(FResH, &QLineEdit::editingFinished, this, [this] { CheckResolution(FResH, FLoaded.ResH); });
  connect(Change, &QPushButton::clicked, this, [this] {
    const QString Folder = FServices.Prompter->PickFolder("Select new Songs directory");
    if (!Folder.isEmpty()) FSongsDir->setText(Folder);
  });
  connect(Default, &QPushButton::clicked, this, [this] { FSongsDir->setText(DefaultSongsDir); });
  connect(Reset, &QPushButton::clicked, this, &TFConfigure::Reset);
}

TToolsConfig TFConfigure::Values() const {
  TToolsConfig Config;
  // A group with nothing checked leaves its field as TToolsConfig default-constructs it; otherwise
  // the index maps back, e.g. second Screens button gives 2 and "Off" gives false.
  for (int I = 0; I < 2; ++I)
    if (FScreens[I]->isChecked()) Config.Screens = I + 1;
  for (int I = 0; I < 2; ++I)
    if (FFullScreen[I]->isChecked()) Config.FullScreen = I == 0;
  for (int I = 0; I < 3; ++I)
    if (FChannel[I]->isChecked()) Config.UpdateChannel = I;
  // Resolution texts are trimmed before use; the songs directory text is taken as shown.
  Config.ResW = ToPath(FResW->text().trimmed());
  Config.ResH = ToPath(FResH->text().trimmed());
  Config.SongsDir = ToPath(FSongsDir->text());
  // Song folders are read from the list widget in row order, including additions and removals made
  // in this dialog.
  for (int I = 0; I < FSongFolders->count(); ++I) Config.SongFolders.push_back(ToPath(FSongFolders->item(I)->text()));
  return Config;
}

bool TFConfigure::CheckResolution(QLineEdit* AEdit, const std::string& AFromFile) {
  // The message box takes the focus and would finish the edit a second time.
  if (FChecking) return true;
  // An empty message from CheckResolutionText means the value is accepted.
  const std::string Message = CheckResolutionText(ToPath(AEdit->text().trimmed()));
  if (Message.empty()) return true;
  FChecking = true;
  FServices.Prompter->Show(piError, FromPath(Message));
  // The edit is reverted to the file's value before returning false, so Save stops with a valid
  // value already shown.
  AEdit->setText(FromPath(AFromFile));
  FChecking = false;
  return false;
}

void TFConfigure::Save() {
  // Short-circuit: a bad width is reported and reverted, and the height is then not checked until
  // the next Save.
  if (!CheckResolution(FResW, FLoaded.ResW) || !CheckResolution(FResH, FLoaded.ResH)) return;
  // On a failed write the dialog stays open with its values, so the player can retry or cancel.
  if (!SaveToolsConfig(FFile, Values(), FListedSongFolders)) {
    FServices.Prompter->Show(piError, "Cannot write " + FromPath(FFile.string()));
    return;
  }
  accept();
}

void TFConfigure::AddSongFolder() {
  const QString Folder = FServices.Prompter->PickFolder("Add a song folder");
  if (Folder.isEmpty()) return;
  // The same folder twice would only be scanned once: say so instead of listing it again.
  std::vector<std::string> Before, After;
  // The picked folder is tested against the list as it is now, not as first shown.
  std::vector<std::string> Listed = Values().SongFolders;
  DistinctSongFolders(Listed, Before);
  Listed.push_back(ToPath(Folder));
  DistinctSongFolders(Listed, After);
  // The second output of DistinctSongFolders is taken to grow only when the appended folder
  // repeats a listed one; its last entry is then shown and nothing is added.
  if (After.size() > Before.size()) {
    FServices.Prompter->Show(piInformation, FromPath(After.back()));
    return;
  }
  FSongFolders->addItem(Folder);
  // Selecting the new row lets Remove folder act on it straight away.
  FSongFolders->setCurrentRow(FSongFolders->count() - 1);
}

void TFConfigure::RemoveSongFolder() {
  const int Row = FSongFolders->currentRow();
  // With no selection currentRow() is -1 and nothing is removed.
  if (Row < 0) return;
  // takeItem hands the item back to the caller, so it is deleted here.
  delete FSongFolders->takeItem(Row);
}

void TFConfigure::Reset() {
  // Any answer but Yes keeps the file and the dialog.
  if (!FServices.Prompter->Ask(piWarning,
                               "This option will remove file config.ini from your computer and close this window. "
                               "Run Cantovo to recreate it.",
                               pbYesAbort))
    return;
  // A failed delete is reported, but the dialog is rejected either way, so nothing on the form is
  // saved.
  if (!DeleteConfig(FFile)) FServices.Prompter->Show(piError, "Cannot delete " + FromPath(FFile.string()));
  reject();
}
