#pragma once
// The texture database: turns a texture request (name, type, colour, hue) into an OpenGL
// texture and the TDrawObject that draws it, decoding each picture once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/colors/ColorTypes.h"
#include "image/Image.h"
#include "graphics/textures/TextureEntry.h"
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureProcessor.h"

// Raised for a texture request without a type.
class ETextureType : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file name with a per-player score bar suffix dropped ("[score]barR3.png" -> "[score]barR.png").
std::string FixScoreBarName(const std::string& AFileName);
// The size a picture of AWidth x AHeight is scaled down to so that neither side exceeds
// AMaxSide (aspect kept, at least 1 pixel); unchanged when it fits.
std::pair<int, int> FitTextureSize(int AWidth, int AHeight, int AMaxSide);

class TTextureManager {
 public:
  TTextureManager();
  ~TTextureManager();
  TTextureManager(const TTextureManager&) = delete;
  TTextureManager& operator=(const TTextureManager&) = delete;

  TDrawObject GetDrawObject(const std::string& AName, const std::string& AType, bool AFromCoversCache,
                            std::int32_t AColor, float AHue);
  // A new entry that is not put into the database. AFromRegistry loads "<ResourcePath><name>.<format>".
  std::unique_ptr<TTextureEntry> GetTextureEntry(bool AFromRegistry, const std::string& AFileName,
                                                 const std::string& AFormat, const std::string& AType,
                                                 std::int32_t ACol, float AHue);
  // Exact, case-sensitive name and equal FromCache; the first one added wins.
  TTextureEntry* FindTextureEntry(const std::string& ATextureName, bool AFromCache) const;
  void ReloadTextureInDatabase(TTextureEntry* ATextureEntry, float AForcedHue);
  void ReloadAllColored();
  // The first entry whose name equals ATextureName ignoring case, with the same FromCache.
  void RemoveTexture(const std::string& ATextureName, bool AFromCache);
  void RemoveTexture(TTextureEntry* ATextureEntry);
  void InitWorkers() { FTextureProcessorManager.InitWorkers(); }
  void StopWorkers() { FTextureProcessorManager.StopWorkers(); }
  void ExportTexture(const TTextureEntry& ATexture, int ATextureNum) const;
  void DumpDatabase() const;

  // Upload hooks, bound to the rendering device by TGraphics.InitializeTextures.
  std::function<std::uint32_t()> OnGenerateTexture;
  std::function<void(const TTextureEntry&)> OnUpdateTexture;
  std::function<void(int ALevel, int AInternalFormat, int AWidth, int AHeight, int ABorder, unsigned AFormat,
                     unsigned AType, const void* APixels)>
      OnUpdateTextureOld;
  std::function<void(std::uint32_t)> OnDeleteTexture;

  // Set while a cover that is to enter the covers cache loads; the thumbnail lands in CoverThumbnail.
  bool CreateCacheMipmap = false;
  TImage CoverThumbnail;
  // The theme's selected colour (taken from Colors when it exists).
  THSL SelColorHSL;
  // Pictures from the songs folder larger than this are scaled down to fit.
  int MaxTextureSize = 4096;
  // Where textures "from the program's resources" are looked for.
  std::string ResourcePath;
  // Folder for "-export" and DumpDatabase output (ends with '/').
  std::string ExportPath;

  int Count() const { return static_cast<int>(FDatabase.size()); }
  TTextureEntry* Entry(int AIndex) const { return FDatabase.at(static_cast<std::size_t>(AIndex)).get(); }
  TTextureProcessorManager& Processor() { return FTextureProcessorManager; }
  TTextureGenerator& Generator() { return FTextureGenerator; }

 private:
  void Add(std::unique_ptr<TTextureEntry> AEntry);
  void Unindex(TTextureEntry* AEntry);
  float AdjustHue(float AHue) const;
  THSL ThemeColor() const;
  std::unique_ptr<TTextureEntry> CreateTextureEntryFromRaw(const std::vector<std::uint8_t>& APixels,
                                                           const std::string& AName, int ABits, int AHeight,
                                                           int AWidth);
  // Uploads a generated entry's pixels into a new texture.
  void UploadGenerated(TTextureEntry& AEntry);
  void Upload(int AInternalFormat, int AWidth, int AHeight, unsigned AFormat, const void* APixels);
  void DeleteTexture(TTextureEntry& AEntry);

  TTextureGenerator FTextureGenerator;
  TTextureProcessorManager FTextureProcessorManager;
  std::vector<std::unique_ptr<TTextureEntry>> FDatabase;
  // Name and cache flag -> entries in insertion order, so a lookup is no scan of every cover.
  std::unordered_map<std::string, std::vector<TTextureEntry*>> FIndex;
};

extern std::unique_ptr<TTextureManager> TextureManager;
