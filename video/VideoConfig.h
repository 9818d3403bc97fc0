#pragma once
// What the decoder and the drawing share: the picture buffer and the texture settings.
#include <cstdint>
#include <vector>

enum TVideoEngine { veNone, veAny, veSmpeg, veFFmpeg };
enum TVideoDrawType { vdtStretch, vdtCrop };

class TVideoConfig {
 public:
  static constexpr int MaxVideoWidth = 2048;
  static constexpr int MaxVideoHeight = 2048;

  TVideoConfig();

  // Black picture; the texture takes it at the next draw.
  void Clear();

  std::uint32_t TextureIdx = 0;  // GL texture name
  int TextureFormat = 0;         // GL_RGB
  int InternalTextureFormat = 0;
  int AType = 0;  // GL_UNSIGNED_BYTE
  // The current picture: tightly packed RGB rows of Width pixels.
  std::vector<std::uint8_t> Bmp;
  bool TextureNeedRefresh = false;
  int Width = 0, Height = 0;
  float Aspect = 1;
  float CropH = 0;
  float DebugCropH = 0;
  TVideoDrawType DrawType = vdtCrop;
};
