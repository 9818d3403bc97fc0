#pragma once
// When the X server goes away, Xlib calls its I/O error handler and then ends
// the process with exit(), whose static destructors talk to the dead server
// again (destroying the window waits for an answer that never comes) and
// spin for ever. Our handler logs the loss and ends the process at once.

// Installs the handler on the X11 library that SDL's video driver loaded; does
// nothing when no X11 library is loaded (offscreen, Wayland, dummy drivers).
// Returns true when the handler was installed.
bool InstallDisplayLossHandler();
