// The game's entry: one application object, its Run, and nothing else.
#include <exception>
#include <iostream>

#include "main/Main.h"

int main(int argc, char** argv) {
  // Floating-point exceptions are masked by default on Linux: 1/0 gives infinity.
  int ExitCode = 1;
  try {
    TMain App(std::vector<std::string>(argv + 1, argv + argc));
    ExitCode = App.Run();
  } catch (const std::exception& E) {
    std::cerr << "Cantovo: " << E.what() << std::endl;
  }
  return ExitCode;
}
