/*
 * Loads and frees the note-lane textures held in the global arrays and pointers. Load looks up a
 * picture's file name in the skin and hands it to the texture manager with a texture type and a
 * colour argument. LoadNoteLaneTextures fills the grey lane at index 0 and players 1 to 6 with
 * colours taken from the colour table. FreeNoteLaneTextures resets every entry.
 */
#include "graphics/textures/BasicTextures.h"

#include "app/Log.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/textures/TextureManager.h"

std::array<std::unique_ptr<TTextureEntry>, 7> NoteTexLeft, NoteTexMid, NoteTexRight;
std::array<std::unique_ptr<TTextureEntry>, 7> NoteBGTexLeft, NoteBGTexMid, NoteBGTexRight;
std::unique_ptr<TTextureEntry> NoteStarTex, LineBonusTex, BallTex;

namespace {

std::unique_ptr<TTextureEntry> Load(TTextureManager& AManager, const TSkin& ASkin, const std::string& AName,
                                    const std::string& AFormat, const std::string& AType, std::int32_t AColor) {
  std::string File;
  try {
    // When the skin has no such texture, the error is logged and File stays empty; the manager is
    // still called with that empty name.
    File = ASkin.GetTextureFileName(AName);
  } catch (const ESkinTexture& E) {
    Log.Error(E.what());  // the lane draws untextured; the game goes on
  }
  return AManager.GetTextureEntry(false, File, AFormat, AType, AColor, 0);
}

}  // namespace

void LoadNoteLaneTextures(TTextureManager& AManager, const TSkin& ASkin, const TColors& AColors) {
  const std::string Lane[3] = {"GrayLeft", "GrayMid", "GrayRight"};
  const std::string Back[3] = {"NoteBGLeft", "NoteBGMid", "NoteBGRight"};
  const std::array LaneTex{&NoteTexLeft, &NoteTexMid, &NoteTexRight};
  const std::array BackTex{&NoteBGTexLeft, &NoteBGTexMid, &NoteBGTexRight};
  // Index 0 is the grey lane in colour 0x404040. Only the lane arrays get index 0; the background
  // arrays keep a null entry there.
  for (int K = 0; K < 3; ++K) (*LaneTex[K])[0] = Load(AManager, ASkin, Lane[K], "bmp", "ba colored", 0x404040);
  for (int P = 1; P <= 6; ++P) {
    // Example: P = 3 gives "P3", so the colours are looked up as "P3Darkest" for the lane and
    // "P3Dark" for the background.
    const std::string Player = std::string("P").append(std::to_string(P));
    const std::int32_t Darkest = RGBToColorInt(AColors.GetColor(std::string(Player).append("Darkest")));
    for (int K = 0; K < 3; ++K) (*LaneTex[K])[P] = Load(AManager, ASkin, Lane[K], "bmp", "ba colored", Darkest);
    const std::int32_t Dark = RGBToColorInt(AColors.GetColor(std::string(Player).append("Dark")));
    for (int K = 0; K < 3; ++K)
      (*BackTex[K])[P] = Load(AManager, ASkin, Back[K], "bmp", "BA Colored Simple", Dark);
  }
  // Sparkles and perfect-note stars read 16 frames side by side; a skin without the strip
  // falls back to its single star.
  NoteStarTex = Load(AManager, ASkin, ASkin.IsTexture("NoteStarStrip") ? "NoteStarStrip" : "NoteStar", "jpg",
                     "Font Black", 0);
  LineBonusTex = Load(AManager, ASkin, "LineBonus", "jpg", "Font Black", 0);
  // 0xFF00FF is the colour argument for the "Transparent" type; PixelsTransparent leaves pixels of
  // exactly this colour fully clear.
  BallTex = Load(AManager, ASkin, "Ball", "bmp", "Transparent", 0xFF00FF);
}

void FreeNoteLaneTextures() {
  // This resets all seven entries of each of the six arrays. Calling it again only resets pointers
  // that are already null.
  for (auto* Set : {&NoteTexLeft, &NoteTexMid, &NoteTexRight, &NoteBGTexLeft, &NoteBGTexMid, &NoteBGTexRight})
    for (auto& Entry : *Set) Entry.reset();
  NoteStarTex.reset();
  LineBonusTex.reset();
  BallTex.reset();
}
