#pragma once
// Sends laid-out glyph quads to OpenGL: one texture bind and one batch of quads per string.
#include <cstdint>
#include <span>

#include "graphics/text/GlyphLayout.h"

void SendTextQuads(std::int32_t ATexNum, std::span<const TTextQuad> AQuads);
