// cantovo-tools: the companion program of the game.
//   cantovo-tools                      the main window
//   cantovo-tools --print-args [...]   prints the game's arguments for the given choices and exits
#include <QApplication>
#include <QIcon>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Path.h"
#include "tools/core/Install.h"
#include "tools/core/RunArgs.h"
#include "tools/forms/FormMain.h"

namespace {

// Returns 2 and prints the parser's message on stderr when an option is rejected; otherwise it
// prints one argument per line and returns 0.
int PrintArgs(const std::vector<std::string>& AOptions) {
  std::string Error;
  const auto Choices = ParseRunOptions(AOptions, Error);
  if (!Choices) {
    std::fprintf(stderr, "cantovo-tools: %s\n", Error.c_str());
    return 2;
  }
  for (const std::string& Arg : BuildRunArgs(*Choices)) std::printf("%s\n", Arg.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The print mode returns before any QApplication is constructed, so it needs none of the window
  // setup below.
  if (argc > 1 && std::string(argv[1]) == "--print-args")
    return PrintArgs(std::vector<std::string>(argv + 2, argv + argc));

  QApplication App(argc, argv);
  QApplication::setApplicationName("cantovo-tools");
  QApplication::setApplicationVersion(ToolsVersion());
  const std::string OwnDir = TPath::ExecutableDir();
  QApplication::setWindowIcon(QIcon(FromPath(ToolsIconFile(OwnDir).string())));

  TDialogPrompter Prompter;
  TProcessLauncher Launcher;
  TToolsServices Services;
  Services.Prompter = &Prompter;
  Services.Launcher = &Launcher;
  // Restart only starts a detached copy of this program with no arguments; it does not end the
  // running one.
  Services.Restart = [] { QProcess::startDetached(QApplication::applicationFilePath(), {}); };

  // Prompter, Launcher and Services are declared before Form, so they are destroyed after it and
  // the pointers Form holds stay valid.
  TFormMain Form(Services, OwnDir, InstallRecordFile());
  // The prompter gets its parent only now, because the form that becomes its parent needs the
  // services first.
  Prompter.SetParent(&Form);
  Form.show();
  // A zero-delay single shot runs only once the event loop starts, so the start-up error appears
  // over a form that is already shown.
  QTimer::singleShot(0, &Form, [&Form] { Form.ReportStartupError(); });
  return App.exec();
}
