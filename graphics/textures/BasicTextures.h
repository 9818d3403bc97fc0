#pragma once
// The note-lane textures the sing screen draws every frame, loaded once at start-up.
#include <array>
#include <memory>

#include "graphics/textures/TextureEntry.h"

class TTextureManager;
class TSkin;
class TColors;

// Index 0 is the grey lane, 1..6 the players.
extern std::array<std::unique_ptr<TTextureEntry>, 7> NoteTexLeft, NoteTexMid, NoteTexRight;
// Index 1..6.
extern std::array<std::unique_ptr<TTextureEntry>, 7> NoteBGTexLeft, NoteBGTexMid, NoteBGTexRight;
extern std::unique_ptr<TTextureEntry> NoteStarTex, LineBonusTex, BallTex;

// Loads all of them through AManager with file names from ASkin and colours from AColors.
void LoadNoteLaneTextures(TTextureManager& AManager, const TSkin& ASkin, const TColors& AColors);
void FreeNoteLaneTextures();
