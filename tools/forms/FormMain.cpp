/*
 * Runs the tools' main window. The constructor resolves the game install from the tools' folder
 * and the install record, shows its version, directory and settings path, and adds a column of
 * tool buttons. The five buttons that need a game are enabled only when that install is usable.
 * Each tool opens its dialog modally through FServices.Exec, with paths taken from GameLayout(),
 * which is resolved again from the install directory on every call. ChangeDirectory() writes a new
 * install directory to the record, then asks for a restart and closes the window.
 */
#include "tools/forms/FormMain.h"

#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SongFolders.h"
#include "tools/forms/FormAbout.h"
#include "tools/forms/FormConfigure.h"
#include "tools/forms/FormMaintenance.h"
#include "tools/forms/FormProfileManager.h"
#include "tools/forms/FormRunSpecial.h"

namespace fs = std::filesystem;

TFormMain::TFormMain(TToolsServices& AServices, fs::path AOwnDir, fs::path ARecordFile, QWidget* AParent)
    : QWidget(AParent), FServices(AServices), FOwnDir(std::move(AOwnDir)), FRecordFile(std::move(ARecordFile)) {
  setWindowTitle("Cantovo Official Tools " + ToolsVersion());
  // FInstall.Usable decides below whether the game tools are enabled and whether Change directory
  // is shown.
  FInstall = ResolveInstall(FOwnDir, ReadInstallRecord(FRecordFile));

  auto* Layout = new QVBoxLayout(this);
  // Banner: the tools' icon beside the program's name.
  auto* Banner = new QHBoxLayout;
  auto* Icon = new QLabel;
  Icon->setObjectName("iBanner");
  const QPixmap Picture(FromPath(ToolsIconFile(FOwnDir).string()));
  // A missing or unreadable icon leaves the label empty; a loaded one is fitted into 64x64 with
  // its aspect kept, so 256x256 becomes 64x64.
  if (!Picture.isNull()) Icon->setPixmap(Picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* Title = new QLabel("<b style='font-size:16pt'>Cantovo Tools</b><br>configuration, profiles and caches");
  Banner->addWidget(Icon);
  Banner->addWidget(Title, 1);
  Layout->addLayout(Banner);

  auto* Installation = new QGroupBox("Installation");
  auto* Form = new QFormLayout(Installation);
  FVersion = new QLabel(FromPath(FInstall.InstallVer));
  FVersion->setObjectName("lVersion");
  FDefaultDir = new QLabel(FromPath(FInstall.InstallDir));
  FDefaultDir->setObjectName("lDefaultDir");
  FDefaultDir->setWordWrap(true);
  FDefaultDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Form->addRow("Version:", FVersion);
  Form->addRow("Directory:", FDefaultDir);
  // Where the player's files are: beside the game (portable) or in the XDG folders (installed).
  auto* Settings = new QLabel(FInstall.Usable ? FromPath(GameLayout().ConfigPath) : QString());
  Settings->setObjectName("lSettingsDir");
  Settings->setWordWrap(true);
  Settings->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Form->addRow("Settings:", Settings);
  FChangeDir = new QPushButton("Change directory");
  connect(FChangeDir, &QPushButton::clicked, this, &TFormMain::ChangeDirectory);
  // Only needed when no game was found.
  FChangeDir->setVisible(!FInstall.Usable);
  Form->addRow(FChangeDir);
  Layout->addWidget(Installation);

  auto* Tools = new QGroupBox("Tools");
  auto* Buttons = new QVBoxLayout(Tools);
  // Only these five are gated on the install; About and Exit stay enabled in every case.
  QPushButton* const NeedGame[] = {
      AddTool(Buttons, "Profile manager", &TFormMain::ProfileManager),
      AddTool(Buttons, "Configuration", &TFormMain::Configuration),
      AddTool(Buttons, "Maintenance", &TFormMain::Maintenance),
      AddTool(Buttons, "Run Cantovo with special params", &TFormMain::RunSpecial),
      AddTool(Buttons, "Run Cantovo", &TFormMain::Run),
  };
  AddTool(Buttons, "About", &TFormMain::About);
  AddTool(Buttons, "Exit", &TFormMain::Exit);
  for (QPushButton* Button : NeedGame) Button->setEnabled(FInstall.Usable);
  Layout->addWidget(Tools);
  setMinimumWidth(380);
}

// The lambda captures the member-function pointer and calls it on this; the button is returned so
// the caller can enable or disable it.
QPushButton* TFormMain::AddTool(QLayout* ALayout, const QString& ACaption, void (TFormMain::*ASlot)()) {
  auto* Button = new QPushButton(ACaption);
  connect(Button, &QPushButton::clicked, this, [this, ASlot] { (this->*ASlot)(); });
  ALayout->addWidget(Button);
  return Button;
}

void TFormMain::ReportStartupError() {
  if (!FInstall.Error.empty()) FServices.Prompter->Show(piError, FromPath(FInstall.Error));
}

fs::path ToolsIconFile(const fs::path& AOwnDir) {
  const fs::path Icon = "Resources/icons/256/cantovo-tools.png";
  // Installed, the icon is with the game's data; a portable tree has it beside the programs.
  const fs::path Installed = fs::path(ResolvePathLayout(AOwnDir.string(), ProcessEnvironment()).DataPath) / Icon;
  std::error_code Error;
  // The error_code form keeps fs::exists from throwing; any error counts as not found and the
  // portable path is returned.
  return fs::exists(Installed, Error) ? Installed : AOwnDir / Icon;
}

TPathLayout TFormMain::GameLayout() const { return ResolvePathLayout(FInstall.InstallDir, ProcessEnvironment()); }

void TFormMain::ProfileManager() {
  TFProfileManager Form(FServices, fs::path(GameLayout().UserDataPath) / "Profiles", this);
  FServices.Exec(Form);
}

void TFormMain::Configuration() {
  const TPathLayout Layout = GameLayout();
  std::error_code Ignored;
  // The config folder is created first so the dialog's Save can write config.ini; a failure here
  // is ignored and shows up later as a write error.
  fs::create_directories(Layout.ConfigPath, Ignored);
  TFConfigure Form(FServices, fs::path(Layout.ConfigPath) / "config.ini", this, {},
                   ListedSongFolders({}, {}, Layout));
  FServices.Exec(Form);
}

void TFormMain::Maintenance() {
  TFMaintenance Form(FServices, GameLayout().CachePath, this);
  FServices.Exec(Form);
}

void TFormMain::RunSpecial() {
  // The game runs with the install directory as its working directory, just as in Run().
  TFRunSpecial Form(FServices, FromPath(GameExecutable(FInstall.InstallDir).string()), InstallDir(), this);
  FServices.Exec(Form);
}

void TFormMain::Run() {
  const QString Game = FromPath(GameExecutable(FInstall.InstallDir).string());
  // No arguments are passed; a failed start is only reported.
  if (!FServices.Launcher->Start(Game, {}, InstallDir())) FServices.Prompter->Show(piError, "Cannot start " + Game);
}

void TFormMain::Exit() { close(); }

void TFormMain::About() {
  TFormAbout Form(this);
  FServices.Exec(Form);
}

void TFormMain::ChangeDirectory() {
  if (!FServices.Prompter->Ask(piInformation, "Application will restart after change directory. Continue ?", pbYesNo))
    return;
  const QString File = FServices.Prompter->OpenFile(
      "Cantovo Installation Directory", QString("Cantovo Installation Directory (%1)").arg(GameExecutableName));
  if (File.isEmpty()) return;
  // The parent of the picked executable becomes the new install directory.
  const fs::path Picked = ToPath(File);
  const fs::path Folder = Picked.parent_path();
  // This test comes before the file-name test, so picking any file in the current folder returns
  // without a message.
  if (SameFolder(Folder, FInstall.InstallDir)) return;
  // The picked file must be named exactly GameExecutableName, otherwise nothing changes.
  if (Picked.filename() != GameExecutableName) {
    FServices.Prompter->Show(piError, "Invalid directory :). Nothing changed.");
    return;
  }
  if (!WriteInstallDir(FRecordFile, Folder.string())) {
    FServices.Prompter->Show(piError, "Cannot write " + FromPath(FRecordFile.string()));
    return;
  }
  FDefaultDir->setText(FromPath(Folder.string()));
  // Restart is optional; the window closes whether or not it is set.
  if (FServices.Restart) FServices.Restart();
  close();
}
