#pragma once
// The pictures of the default skin. Pictures that the theme tints (buttons, panels, bars, icons)
// are drawn white to light grey so the colour a section gives them shows true; backgrounds and the
// cover placeholder are opaque and drawn in the theme's own colours.
#include <string>

#include "image/Image.h"

// Opaque 800 x 600 backgrounds; AAccent is 0xRRGGBB of the glow, AVariant moves its shapes.
TImage DrawBackground(unsigned AAccent, int AVariant);
// A rounded plate of AW x AH pixels with corner radius ARadius: white on top, light grey below
// unless other colours (0xRRGGBB) are given; pictures the score screen turns to a player's hue are
// drawn in a saturated blue, since a hue change leaves white white.
TImage DrawPlate(int AW, int AH, float ARadius, bool AOutlineOnly = false, unsigned ATop = 0xFFFFFF,
                 unsigned ABottom = 0xC8CCD4);
// A bar of AW x AH with round ends, lit from above (progress, time and score bars).
TImage DrawBar(int AW, int AH, unsigned ATop = 0xFFFFFF, unsigned ABottom = 0xB8BEC8);
// A soft darkening towards the edges, transparent in the middle.
TImage DrawVignette();
// A band that fades out at its top and bottom (behind lyrics).
TImage DrawBand(int AW, int AH);
// White glyphs on transparent ground, 128 x 128: "sing", "jukebox", "options", "exit", "normal",
// "party", "tournament", "question", "error", "info", "harddisk", "lyrics", "notes", "video",
// "game", "graphics", "sound", "themes", "record", "network", "easy", "medium", "hard", "dynamic",
// "left", "right", "logo", "avatar", "microphone", "player".
TImage DrawIcon(const std::string& AGlyph);
// A key cap (128 x 64) with arrows ("navi", "updown") or a short label ("A-Z", "F2", "F3").
TImage DrawKeyCap(const std::string& ALabel);
// The cover shown for songs without one (opaque, 256 x 256).
TImage DrawCoverPlaceholder();
// A flat white rectangle (tinted shades and bands).
TImage DrawFlat(int AW, int AH);
