#pragma once
// One drawable picture (TDrawObject) and one texture of the texture database (TTextureEntry).
#include <cstdint>
#include <string>
#include <vector>

struct TDrawObject {
  std::string Name;
  bool FromCache = false;
  std::string Filter;
  float X = 0, XS = 0, Y = 0, Z = 0, W = 0, WS = 0, H = 0;
  float Size = 1;
  float Align = 0;  // 0 left, 1 centre, 2 right
  float ScaleRes = 0, ScaleW = 0, ScaleH = 0;
  float Rot = 0;  // radians
  float Int = 1;
  float Alpha = 1;
  float ColR = 1, ColG = 1, ColB = 1;
  std::string Slice;
  float TexW = 1, TexH = 1;
  std::int32_t TexWPix = 0, TexHPix = 0;
  float TexX1 = 0, TexY1 = 0, TexX2 = 1, TexY2 = 1;
  float Reflection = 0;
  float ReflectionSpacing = 0;
  std::string Shader;
  float Shadow = 0;
};

class TTextureEntry {
 public:
  TTextureEntry() = default;
  TTextureEntry(std::string AName, std::string AType, float AHue, bool ACache)
      : Name(std::move(AName)), Typ(std::move(AType)), Hue(AHue), FromCache(ACache) {}

  // Fraction of the padded texture the image fills (1 without a padded size).
  float TexW() const { return TexWFullPix > 0 ? static_cast<float>(TexWPix) / static_cast<float>(TexWFullPix) : 1; }
  float TexH() const { return TexHFullPix > 0 ? static_cast<float>(TexHPix) / static_cast<float>(TexHFullPix) : 1; }
  bool HasGraphicsTexture() const { return GrTexNum != -1; }
  // Forgets the GL texture without deleting it.
  void RemoveGraphicsTexture() { GrTexNum = -1; }

  std::string Name;  // "error" when loading failed
  std::string Typ;
  float Hue = 0;
  bool FromCache = false;
  TDrawObject DrawObject;
  std::int32_t GrTexNum = -1;
  std::int32_t TexWPix = 0, TexHPix = 0;
  std::int32_t TexWFullPix = 0, TexHFullPix = 0;
  std::int32_t BytesPerPixel = 0;
  std::vector<std::uint8_t> Data;
};
