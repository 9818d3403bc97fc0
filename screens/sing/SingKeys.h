#pragma once
// What a key press does on the sing screen: pure, so the table is tested without a screen.
#include <cstdint>

enum TSingKeyAction {
  skNone,   // nothing (the key is taken)
  skLeave,  // back out of the song
  skPause,
  skNoteMod,      // set the note modifier mode to Value
  skNoteModNext,  // the next note modifier mode
  skDebug,        // step the debug overlay
  skOscilloscope,
  skNextSong,  // jukebox only
  skPrevSong,  // jukebox only
  skClose,     // close the program
};

struct TSingKey {
  TSingKeyAction Action = skNone;
  int Value = 0;
};

// AModifiers are SDL 1.2 modifier bits; Ctrl is either Ctrl key, Alt the left Alt key.
TSingKey SingKey(int AKey, std::uint16_t AModifiers, bool AJukebox);
