#include "app/platform/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

#include "app/Log.h"

namespace {
// Xlib's handler type, with the display left opaque: we never touch it.
using TIOErrorHandler = int (*)(void*);
using TSetIOErrorHandler = TIOErrorHandler (*)(TIOErrorHandler);

int OnDisplayLost(void*) {
  Log.Error("The connection to the X server was lost; Cantovo ends.");
  // Nothing that follows may talk to the server: no destructors, no atexit handlers.
  _exit(1);
}
}  // namespace

bool InstallDisplayLossHandler() {
  // SDL loads libX11 itself at video start-up; RTLD_NOLOAD finds it without loading it anew.
  void* X11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!X11) return false;
  auto Set = reinterpret_cast<TSetIOErrorHandler>(dlsym(X11, "XSetIOErrorHandler"));
  if (Set) Set(&OnDisplayLost);
  dlclose(X11);  // SDL keeps its own reference
  return Set != nullptr;
}
