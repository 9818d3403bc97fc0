/*
 * Implements the forms' services with Qt. The prompter maps its icons and button sets onto modal
 * QMessageBox dialogs and its file and folder choices onto QFileDialog, all parented to the widget
 * given through SetParent. The launcher starts programs detached from this process. The free
 * functions convert between QString and std::string paths as UTF-8 and format the version.
 */
#include "tools/forms/Services.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

#include "Version.h"
#include "tools/core/Version.h"

namespace {

// piInformation and any value outside the enum show the information icon.
QMessageBox::Icon BoxIcon(TPromptIcon AIcon) {
  switch (AIcon) {
    case piWarning:
      return QMessageBox::Warning;
    case piError:
      return QMessageBox::Critical;
    default:
      return QMessageBox::Information;
  }
}

QString BoxTitle() { return QStringLiteral("Cantovo Tools"); }

}  // namespace

void TDialogPrompter::Show(TPromptIcon AIcon, const QString& AText) {
  QMessageBox Box(BoxIcon(AIcon), BoxTitle(), AText, QMessageBox::Ok, FParent);
  Box.exec();
}

bool TDialogPrompter::Ask(TPromptIcon AIcon, const QString& AText, TPromptButtons AButtons) {
  // pbYesAbort swaps the negative button for Abort. Either way only Yes yields true, so every
  // other answer reads as a refusal.
  const auto No = AButtons == pbYesAbort ? QMessageBox::Abort : QMessageBox::No;
  QMessageBox Box(BoxIcon(AIcon), BoxTitle(), AText, QMessageBox::Yes | No, FParent);
  return Box.exec() == QMessageBox::Yes;
}

QString TDialogPrompter::OpenFile(const QString& ATitle, const QString& AFilter) {
  return QFileDialog::getOpenFileName(FParent, ATitle, QString(), AFilter);
}

QString TDialogPrompter::PickFolder(const QString& ATitle) {
  return QFileDialog::getExistingDirectory(FParent, ATitle);
}

bool TProcessLauncher::Start(const QString& AProgram, const QStringList& AArgs, const QString& AWorkDir) {
  // startDetached lets the program outlive the tools and reports only whether it could be started,
  // never its exit code.
  return QProcess::startDetached(AProgram, AArgs, AWorkDir);
}

QString ToolsVersion() { return QString::fromStdString(FourPartVersion(CANTOVO_VERSION)); }

QString FromPath(const std::string& APath) { return QString::fromStdString(APath); }

std::string ToPath(const QString& AText) { return AText.toStdString(); }
