/*
 * Test doubles for the prompter and launcher that log every call in public lists and return
 * answers the test sets beforehand. Show and Ask both log a TPrompt, and Question tells them
 * apart; Ask returns Answer. OpenFile and PickFolder log their filter or title in Filters and
 * return the queued Files in turn. Start logs a TStart and returns Result.
 */
#pragma once
// A prompter and a launcher that record what they are asked and never block.
#include <QStringList>
#include <deque>
#include <vector>

#include "tools/forms/Services.h"

class TRecordingPrompter : public TPrompter {
 public:
  struct TPrompt {
    TPromptIcon Icon;
    QString Text;
    bool Question;
  };
  void Show(TPromptIcon AIcon, const QString& AText) override { Prompts.push_back({AIcon, AText, false}); }
  bool Ask(TPromptIcon AIcon, const QString& AText, TPromptButtons) override {
    Prompts.push_back({AIcon, AText, true});
    return Answer;
  }
  QString OpenFile(const QString&, const QString& AFilter) override {
    Filters << AFilter;
    return Pop();
  }
  QString PickFolder(const QString& ATitle) override {
    Filters << ATitle;
    return Pop();
  }
  QStringList Texts() const {
    QStringList Out;
    for (const TPrompt& Prompt : Prompts) Out << Prompt.Text;
    return Out;
  }

  bool Answer = true;
  std::deque<QString> Files;  // answers of the file and folder pickers, in order
  QStringList Filters;
  std::vector<TPrompt> Prompts;

 private:
  // Answers come off the front, in the order the test queued them; an empty queue yields an empty
  // QString.
  QString Pop() {
    if (Files.empty()) return {};
    QString File = Files.front();
    Files.pop_front();
    return File;
  }
};

class TRecordingLauncher : public TLauncher {
 public:
  struct TStart {
    QString Program;
    QStringList Args;
    QString WorkDir;
  };
  bool Start(const QString& AProgram, const QStringList& AArgs, const QString& AWorkDir) override {
    Starts.push_back({AProgram, AArgs, AWorkDir});
    return Result;
  }
  bool Result = true;
  std::vector<TStart> Starts;
};
