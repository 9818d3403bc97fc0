#pragma once
// What the forms need from the outside world, behind interfaces so that tests replace them:
// message boxes and file pickers (the prompter), starting a program (the launcher) and running
// a modal form (the dialog runner).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

enum TPromptIcon { piInformation, piWarning, piError };
enum TPromptButtons { pbYesNo, pbYesAbort };

class TPrompter {
 public:
  virtual ~TPrompter() = default;
  virtual void Show(TPromptIcon AIcon, const QString& AText) = 0;
  // True for Yes.
  virtual bool Ask(TPromptIcon AIcon, const QString& AText, TPromptButtons AButtons) = 0;
  // An empty text when the user cancels.
  virtual QString OpenFile(const QString& ATitle, const QString& AFilter) = 0;
  virtual QString PickFolder(const QString& ATitle) = 0;
};

// Message boxes and file dialogs of Qt.
class TDialogPrompter : public TPrompter {
 public:
  void SetParent(QWidget* AParent) { FParent = AParent; }
  void Show(TPromptIcon AIcon, const QString& AText) override;
  bool Ask(TPromptIcon AIcon, const QString& AText, TPromptButtons AButtons) override;
  QString OpenFile(const QString& ATitle, const QString& AFilter) override;
  QString PickFolder(const QString& ATitle) override;

 private:
  QWidget* FParent = nullptr;
};

class TLauncher {
 public:
  virtual ~TLauncher() = default;
  // Starts AProgram with the argument vector AArgs in AWorkDir (never through a shell).
  virtual bool Start(const QString& AProgram, const QStringList& AArgs, const QString& AWorkDir) = 0;
};

class TProcessLauncher : public TLauncher {
 public:
  bool Start(const QString& AProgram, const QStringList& AArgs, const QString& AWorkDir) override;
};

struct TToolsServices {
  TPrompter* Prompter = nullptr;
  TLauncher* Launcher = nullptr;
  // Shows a secondary form modally and returns its result.
  std::function<int(QDialog&)> Exec = [](QDialog& ADialog) { return ADialog.exec(); };
  // Starts a fresh copy of the tools (after the install folder changed).
  std::function<void()> Restart;
};

// The tools' version, four numbers joined by points.
QString ToolsVersion();
QString FromPath(const std::string& APath);
std::string ToPath(const QString& AText);
