#pragma once
// Keeps the OpenGL driver's modules loaded until the process ends.
//
// Mesa keeps state from one-time initialisers for the life of the process. When
// SDL unloads the driver at shutdown, that state loses the module that referred
// to it, and leak checkers report it against an unknown module, which hides
// where it came from and fails sanitizer runs for allocations that are not
// ours. Unloading a driver moments before the process ends frees nothing
// useful, so its modules stay.

// Pins every loaded module of the Mesa driver (EGL/GLX front ends, DRI and
// gallium drivers). Returns how many modules were pinned.
int PinGLDriverModules();
