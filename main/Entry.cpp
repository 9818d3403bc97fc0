// The game's entry: one application object, its Run, and nothing else.
#include <exception>

#include "app/MessageBox.h"
#include "app/platform/SdlMessageBox.h"
#include "main/Main.h"

int main(int argc, char** argv) {
  // Floating-point exceptions are masked by default on Linux: 1/0 gives infinity.
  SetMessageSink(SdlMessageSink);
  int ExitCode = 1;
  try {
    TMain App(std::vector<std::string>(argv + 1, argv + argc));
    ExitCode = App.Run();
  } catch (const std::exception& E) {
    // Run has freed what it created; the player learns why the game ended.
    ShowMessage(E.what(), "Cantovo Error");
  } catch (...) {
    ShowMessage("Unexpected error", "Cantovo Error");
  }
  return ExitCode;
}
