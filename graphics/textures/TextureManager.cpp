/*
 * Keeps the texture database. GetDrawObject answers a request from the name index, or else builds
 * an entry from the covers cache, the generator or a decoded picture file, and then adds it.
 * GetTextureEntry reads, decodes, size-checks and converts a picture by its type, and uploads it
 * through the OnGenerateTexture, OnUpdateTexture and OnUpdateTextureOld hooks; it never adds the
 * entry itself. FDatabase owns the entries while FIndex holds raw pointers to them keyed by name
 * and cache flag, so every Add and Unindex must stay paired with the matching FDatabase push and
 * erase. The reload functions refresh the theme colour and copy only a new texture name into an
 * existing entry.
 */
#include "graphics/textures/TextureManager.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Path.h"
#include "app/Profiler.h"
#include "graphics/colors/Colors.h"
#include "image/ImageScale.h"
#include "graphics/textures/PixelRules.h"
#include "songs/Covers.h"

std::unique_ptr<TTextureManager> TextureManager;

namespace fs = std::filesystem;

namespace {

// Upper bound handed to ReadWholeFile: 256 << 20 = 268435456 bytes.
constexpr std::uintmax_t MaxTextureFileBytes = 256u << 20;

// A cache entry's key gets a trailing 0x01 byte, so the same name loaded from the covers cache and
// from disk lands under separate keys.
std::string IndexKey(const std::string& AName, bool AFromCache) { return AName + (AFromCache ? "\x01" : "\x00"); }

std::string FileNameOnly(const std::string& AName) {
  const auto Sep = AName.find_last_of("/\\");
  return Sep == std::string::npos ? AName : AName.substr(Sep + 1);
}

// Looks only at the part after the last separator, so a dot in a folder name is ignored:
// "Dir.v2/Cover.JPEG" gives "jpg" and "Dir.v2/README" gives an empty extension.
std::string Extension(const std::string& AName) {
  const std::string Base = FileNameOnly(AName);
  const auto Dot = Base.rfind('.');
  std::string Ext = Dot == std::string::npos ? std::string() : LowerAscii(Base.substr(Dot + 1));
  return Ext == "jpeg" ? "jpg" : Ext;
}

// The draw object of a texture that could not be made: a neutral, empty quad.
void NeutralDrawObject(TDrawObject& D) {
  // Zero position and size, but unit scale, intensity, colour and alpha.
  D.X = D.Y = D.W = D.H = D.Rot = D.Reflection = D.ReflectionSpacing = 0;
  D.ScaleW = D.ScaleH = D.Int = D.ColR = D.ColG = D.ColB = D.Alpha = 1;
}

// Writes a picture as a BMP file (the "-export" copies of decoded textures).
void SaveBmp(const TImage& AImage, const fs::path& AFile) {
  std::error_code Error;
  // The error_code overload keeps a failed folder creation from throwing; SDL_SaveBMP then fails
  // and is logged.
  fs::create_directories(AFile.parent_path(), Error);
  const TImage Rgba = ConvertChannels(AImage, 4);
  // The surface borrows Rgba's pixel buffer with a row stride of Width*4, so Rgba must outlive the
  // surface, which it does as a local freed after SDL_FreeSurface.
  SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(Rgba.Pixels.data()), Rgba.Width,
                                                            Rgba.Height, 32, Rgba.Width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!Surface) return;
  if (SDL_SaveBMP(Surface, AFile.string().c_str()) != 0) Log.Error("Cannot write " + AFile.string());
  SDL_FreeSurface(Surface);
}

// Expects the lower-case extension already folded by Extension. Any other value sets AError and
// returns nullopt, which GetTextureEntry logs.
std::optional<TImage> Decode(const std::string& AExt, const std::vector<std::uint8_t>& ABytes, std::string& AError) {
  if (AExt == "bmp") return DecodeBMP(ABytes, &AError);
  if (AExt == "jpg") return DecodeJPEG(ABytes, &AError);
  if (AExt == "png") return DecodePNG(ABytes, &AError);
  AError = "unknown image format \"" + AExt + "\"";
  return std::nullopt;
}

}  // namespace

std::string FixScoreBarName(const std::string& AFileName) {
  const std::string Ext = [&] {
    const auto Dot = AFileName.rfind('.');
    const auto Sep = AFileName.find_last_of("/\\");
    // A dot that comes before the last separator belongs to a folder, so the name then has no
    // extension.
    return Dot == std::string::npos || (Sep != std::string::npos && Dot < Sep) ? std::string() : AFileName.substr(Dot);
  }();
  const std::string Stem = AFileName.substr(0, AFileName.size() - Ext.size());
  if (Stem.empty()) return AFileName;
  // Drops the stem's last character, whatever it is, and compares the file part in lower case. For
  // example, "skin/[score]barR3.png" gives "skin/[score]barR.png", while "[score]barR.png" stays
  // unchanged because "[score]bar" does not match.
  const std::string Short = LowerAscii(FileNameOnly(Stem.substr(0, Stem.size() - 1)));
  if (Short == "[score]barr" || Short == "[score]barl") return Stem.substr(0, Stem.size() - 1) + Ext;
  return AFileName;
}

std::pair<int, int> FitTextureSize(int AWidth, int AHeight, int AMaxSide) {
  if (AWidth <= AMaxSide && AHeight <= AMaxSide) return {AWidth, AHeight};
  const double Scale = static_cast<double>(AMaxSide) / std::max(AWidth, AHeight);
  // Casts truncate, so 8000x2000 with a limit of 4096 gives a scale of 0.512 and a size of
  // 4096x1024. The max(1, ...) keeps 10000x1 from becoming 4096x0.
  return {std::max(1, static_cast<int>(AWidth * Scale)), std::max(1, static_cast<int>(AHeight * Scale))};
}

TTextureManager::TTextureManager() {
  // Before Colors exists, ThemeColor returns SelColorHSL itself, which here is still its default
  // value.
  SelColorHSL = ThemeColor();
  FTextureGenerator.SetSelColorHSL(SelColorHSL);
  FTextureGenerator.NewProcessor = CommandLine && CommandLine->Settings.NewProcessor;
  // "-export" writes below the game's folder when portable, else below the per-user cache.
  ExportPath = !Path ? std::string("./") : Path->Layout.Kind == plPortable ? Path->GamePath : Path->CachePath;
  // Left empty without Path, and GetTextureEntry then refuses every registry load.
  ResourcePath = Path ? Path->ResourcesPath : std::string();
}

TTextureManager::~TTextureManager() {
  // The processor workers are stopped before the textures are released. The entries themselves are
  // freed later with FDatabase.
  StopWorkers();
  for (auto& Entry : FDatabase) DeleteTexture(*Entry);
}

THSL TTextureManager::ThemeColor() const { return Colors ? Colors->SelColorHSL() : SelColorHSL; }

void TTextureManager::Add(std::unique_ptr<TTextureEntry> AEntry) {
  // The pointer is taken before the move; moving a unique_ptr keeps the address, so the index
  // stays valid while FDatabase owns the entry. A duplicate key is appended, and FindTextureEntry
  // keeps returning the first one.
  FIndex[IndexKey(AEntry->Name, AEntry->FromCache)].push_back(AEntry.get());
  FDatabase.push_back(std::move(AEntry));
}

void TTextureManager::Unindex(TTextureEntry* AEntry) {
  // Looks up the entry's current Name and FromCache, so it must run while the entry is alive and
  // with the same values it had at Add. An empty bucket is erased so dead keys do not pile up.
  const auto It = FIndex.find(IndexKey(AEntry->Name, AEntry->FromCache));
  if (It == FIndex.end()) return;
  std::erase(It->second, AEntry);
  if (It->second.empty()) FIndex.erase(It);
}

TTextureEntry* TTextureManager::FindTextureEntry(const std::string& ATextureName, bool AFromCache) const {
  const auto It = FIndex.find(IndexKey(ATextureName, AFromCache));
  return It == FIndex.end() || It->second.empty() ? nullptr : It->second.front();
}

void TTextureManager::DeleteTexture(TTextureEntry& AEntry) {
  if (!AEntry.HasGraphicsTexture()) return;
  // Prefers the device hook. Without it, glDeleteTextures is called only while an SDL GL context
  // is current; otherwise the texture name is just dropped from the entry.
  if (OnDeleteTexture)
    OnDeleteTexture(static_cast<std::uint32_t>(AEntry.GrTexNum));
  else if (SDL_GL_GetCurrentContext()) {
    const GLuint Name = static_cast<GLuint>(AEntry.GrTexNum);
    glDeleteTextures(1, &Name);
  }
  AEntry.RemoveGraphicsTexture();
}

void TTextureManager::Upload(int AInternalFormat, int AWidth, int AHeight, unsigned AFormat, const void* APixels) {
  // Passes level 0, border 0 and byte components; without the hook nothing is uploaded.
  if (OnUpdateTextureOld) OnUpdateTextureOld(0, AInternalFormat, AWidth, AHeight, 0, AFormat, GL_UNSIGNED_BYTE, APixels);
}

void TTextureManager::UploadGenerated(TTextureEntry& AEntry) {
  // Without OnGenerateTexture the entry keeps its pixels and gets no texture name.
  if (!OnGenerateTexture) return;
  AEntry.GrTexNum = static_cast<std::int32_t>(OnGenerateTexture());
  if (OnUpdateTexture) OnUpdateTexture(AEntry);
  // shrink_to_fit releases the pixel memory after upload. This also makes ExportTexture skip such
  // entries later.
  AEntry.Data.clear();
  AEntry.Data.shrink_to_fit();
}

float TTextureManager::AdjustHue(float AHue) const {
  // A nearly grey theme (S < 0.1) keeps the hue as given. Otherwise, with H 0.6, a hue of -1
  // becomes 0.6, a hue of 1.2 becomes 0, and 0.3 stays 0.3.
  if (SelColorHSL.S < 0.1f) return AHue;
  if (AHue < 0) return SelColorHSL.H;
  if (AHue >= 1) return 0;
  return AHue;
}

TDrawObject TTextureManager::GetDrawObject(const std::string& AName, const std::string& AType,
                                           bool AFromCoversCache, std::int32_t AColor, float AHue) {
  // Checked before the lookup, so an untyped request throws even for a texture that is already
  // loaded.
  if (AType.empty()) throw ETextureType("No Type for texture name: " + AName);
  // The cover cache is used only when it is asked for, exists and holds this name.
  bool FromCache = AFromCoversCache && Covers && Covers->CoverExists(AName);
  // Returns a copy of the stored draw object; nothing is reloaded.
  if (TTextureEntry* Found = FindTextureEntry(AName, FromCache)) return Found->DrawObject;
  std::unique_ptr<TTextureEntry> Entry;
  if (FromCache) {
    TCover* Cover = Covers->GetCover(AName);
    // Cover pixels are read on demand, the first time they are needed.
    if (Cover && Cover->Data.empty()) Covers->ReadData(*Cover);
    if (Cover) {
      Entry = CreateTextureEntryFromRaw(Cover->Data, AName, Cover->Bits, Cover->Height, Cover->Width);
      // Both flags are set, so Add files the entry under the cache key.
      Entry->FromCache = Entry->DrawObject.FromCache = true;
    } else {
      FromCache = false;
    }
  }
  if (!Entry) {
    // The theme colour is refreshed first so that generated textures follow the current theme.
    FTextureGenerator.SetSelColorHSL(ThemeColor());
    Entry = FTextureGenerator.GenerateTexture(AName);
    if (Entry) UploadGenerated(*Entry);
  }
  // The "jpg" format only matters for registry loads; here the extension comes from the name. A
  // failed load still returns an entry, named "error".
  if (!Entry) Entry = GetTextureEntry(false, AName, "jpg", AType, AColor, AHue);
  // Copied before Entry is moved into the database.
  TDrawObject Result = Entry->DrawObject;
  Add(std::move(Entry));
  return Result;
}

std::unique_ptr<TTextureEntry> TTextureManager::CreateTextureEntryFromRaw(const std::vector<std::uint8_t>& APixels,
                                                                          const std::string& AName, int ABits,
                                                                          int AHeight, int AWidth) {
  Profiler().Event2("TTextureManager.CreateTextureEntryFromRaw", petBegin, pTextureManager, ptTextureManager, 0, AName);
  auto Entry = std::make_unique<TTextureEntry>();
  Entry->Name = Entry->DrawObject.Name = AName;
  Entry->Typ = "plain";
  Entry->TexWPix = Entry->TexWFullPix = AWidth;
  Entry->TexHPix = Entry->TexHFullPix = AHeight;
  Entry->BytesPerPixel = 4;
  Entry->DrawObject.TexWPix = AWidth;
  Entry->DrawObject.TexHPix = AHeight;
  // 32 bits means 4 bytes a pixel, anything else 3. For example, 256x256 at 24 bits needs 196608
  // bytes; a shorter buffer yields an entry with no texture.
  const std::size_t Needed = static_cast<std::size_t>(AWidth) * AHeight * (ABits == 32 ? 4 : 3);
  if (OnGenerateTexture && APixels.size() >= Needed) {
    Entry->GrTexNum = static_cast<std::int32_t>(OnGenerateTexture());
    if (ABits == 32)
      Upload(GL_RGBA8, AWidth, AHeight, GL_RGBA, APixels.data());
    else
      Upload(GL_RGB8, AWidth, AHeight, GL_RGB, APixels.data());
  }
  Profiler().Event2("TTextureManager.CreateTextureEntryFromRaw", petEnd, pTextureManager, ptTextureManager);
  return Entry;
}

std::unique_ptr<TTextureEntry> TTextureManager::GetTextureEntry(bool AFromRegistry, const std::string& AFileName,
                                                                const std::string& AFormat, const std::string& AType,
                                                                std::int32_t ACol, float AHue) {
  Profiler().Event2("TTextureManager.GetTextureEntry", petBegin, pTextureManager, ptTextureManager, 0, AFileName);
  struct TEnd {
    // The end event fires from the destructor, so every return path, including exceptions, closes
    // the profiler span.
    ~TEnd() { Profiler().Event2("TTextureManager.GetTextureEntry", petEnd, pTextureManager, ptTextureManager); }
  } End;
  auto Entry = std::make_unique<TTextureEntry>();
  // Names the entry "error" with a neutral draw object and moves it out. The caller may still add
  // it, under "error" rather than the requested name.
  const auto Fail = [&Entry]() {
    Entry->Name = "error";
    NeutralDrawObject(Entry->DrawObject);
    return std::move(Entry);
  };
  std::string Ext = Extension(AFileName);
  const std::string Typ = NormaliseTextureType(AType);
  // The file is read under this fixed name, but Ext and the log messages use the name as
  // requested.
  const std::string FileName = FixScoreBarName(AFileName);

  // 1. Read the picture.
  fs::path Source = FileName;
  if (AFromRegistry) {
    // Registry loads build "<ResourcePath><name>.<format>" and take the decoder from AFormat, not
    // from the name.
    Source = ResourcePath + FileName + "." + LowerAscii(AFormat);
    if (ResourcePath.empty() || !fs::is_regular_file(Source)) {
      Log.Error("Failed loading texture from registry: " + AFileName);
      return Fail();
    }
    Ext = LowerAscii(AFormat) == "jpeg" ? "jpg" : LowerAscii(AFormat);
  } else if (std::error_code Error; !fs::is_regular_file(Source, Error)) {
    Log.Error("File not exists: " + AFileName);
    return Fail();
  }
  const auto Bytes = ReadWholeFile(Source, MaxTextureFileBytes);
  std::string DecodeError;
  std::optional<TImage> Image;
  // Bytes is empty when the file could not be read, and that is logged as "unreadable file".
  if (Bytes) Image = Decode(Ext, std::vector<std::uint8_t>(Bytes->begin(), Bytes->end()), DecodeError);
  if (!Image) {
    if (Ext == "jpg")
      Log.Error("Texture \"" + AFileName + "\" cannot be loaded as jpeg texture; probably not a jpeg file");
    else
      Log.Error("Texture \"" + AFileName + "\" cannot be loaded: " + (Bytes ? DecodeError : "unreadable file"));
    return Fail();
  }
  // This copy is the decoded picture before any scaling or colouring.
  if (CommandLine && CommandLine->FirstParamIs("-export"))
    SaveBmp(*Image, fs::path(ExportPath) / "temp" / "textury" /
                        ("load_beforecolor_" + FileNameOnly(FileName) + "_" + ".bmp"));

  // 2. Size limits: the fixed-buffer types refuse large pictures; pictures for the plain types
  // (covers, backgrounds from song folders) are scaled down so any size can be shown.
  if (IsSizeLimitedType(Typ) && (Image->Width > FixedBufferSide || Image->Height > FixedBufferSide)) {
    Log.Error("Image " + AFileName + " is too big (" + std::to_string(Image->Width) + "x" +
              std::to_string(Image->Height) + ")");
    return Entry;
  }
  // Applies to every type that gets here. A 5000x2500 cover with MaxTextureSize 4096 becomes
  // 4096x2048.
  const auto [FitW, FitH] = FitTextureSize(Image->Width, Image->Height, MaxTextureSize);
  if (FitW != Image->Width || FitH != Image->Height) {
    Log.Info("Image " + AFileName + " scaled down to " + std::to_string(FitW) + "x" + std::to_string(FitH));
    Image = ScaleBox(*Image, FitW, FitH);
  }

  // 3. Texture name, hue, pixels and upload.
  if (OnGenerateTexture) Entry->GrTexNum = static_cast<std::int32_t>(OnGenerateTexture());
  // Refreshed on every load so that colored types follow the current theme. The processor manager
  // gets the same colour.
  SelColorHSL = ThemeColor();
  const float Hue = AdjustHue(AHue);
  FTextureProcessorManager.SelColorHSL = SelColorHSL;
  // The pixel converters fill the padded size. TexWFull and TexHFull record it unless a branch
  // below overrides them.
  const TPaddedSize Pad = PaddedSize(Image->Width, Image->Height);
  int TexWFull = Pad.W, TexHFull = Pad.H;
  if (Typ == "rgb") {
    Profiler().Event2("TTextureManager.ProcessRGB", petBegin, pTextureManager, ptTextureManager);
    const TPixels Pixels = PixelsRGB(*Image, Pad);
    Upload(3, Pad.W, Pad.H, GL_RGB, Pixels.data());
    if (CreateCacheMipmap) {
      Log.Debug("TTextureManager.ProcessRGB Creating mipmap");
      // The thumbnail is made from the unpadded picture, at the covers cache size or 128x128
      // without Covers.
      CoverThumbnail = ::CoverThumbnail(ConvertChannels(*Image, 3), Covers ? Covers->Width() : 128,
                                        Covers ? Covers->Height() : 128);
    }
    Profiler().Event2("TTextureManager.ProcessRGB", petEnd, pTextureManager, ptTextureManager);
  } else if (Typ == "rgb colored") {
    // The processor returns a new entry, so the texture name generated above is saved here and put
    // back afterwards.
    const std::int32_t GrTexNum = Entry->GrTexNum;
    Entry = FTextureProcessorManager.ProcessBitmapRGBColored(ConvertChannels(*Image, 3), FileNameOnly(FileName), Hue,
                                                             CommandLine && CommandLine->Settings.NewProcessor);
    Entry->GrTexNum = GrTexNum;
    Upload(3, Pad.W, Pad.H, GL_RGB, Entry->Data.data());
    Entry->Data.clear();
  } else if (Typ == "rgba" || Typ == "rgba colored") {
    // -1 leaves plain "rgba" uncoloured; "rgba colored" gets its hue from ColoringHue.
    const std::int32_t IntHue = Typ == "rgba" ? -1 : ColoringHue(Hue, SelColorHSL);
    const TPixels Pixels = PixelsRGBA(*Image, Pad, IntHue);
    Upload(4, Pad.W, Pad.H, GL_RGBA, Pixels.data());
  } else if (Typ == "ba" || Typ == "ba colored" || Typ == "ba colored simple" || Typ == "transparent" ||
             Typ == "font black") {
    // ACol is used by the colored, simple and transparent variants; "ba" and "font black" ignore
    // it.
    const TPixels Pixels = Typ == "ba"                  ? PixelsBA(*Image, Pad)
                           : Typ == "ba colored"        ? PixelsBAColored(*Image, Pad, ACol)
                           : Typ == "ba colored simple" ? PixelsBAColoredSimple(*Image, Pad, ACol)
                           : Typ == "transparent"       ? PixelsTransparent(*Image, Pad, ACol)
                                                        : PixelsFontBlack(*Image, Pad);
    Upload(4, Pad.W, Pad.H, GL_RGBA, Pixels.data());
  } else if (Typ == "font" || Typ == "font outline") {
    // Uploaded at the padded size so pictures of any width keep straight rows.
    const TPixels Pixels = Typ == "font" ? PixelsFont(*Image, Pad) : PixelsFontOutline(*Image, Pad);
    // Two bytes a pixel, luminance then alpha.
    Upload(2, Pad.W, Pad.H, GL_LUMINANCE_ALPHA, Pixels.data());
  } else if (Typ == "note transparent") {
    // Uploaded unpadded through OnUpdateTexture with a temporary entry, and the recorded full size
    // is set to the picture size.
    TTextureEntry NoteUpload;
    NoteUpload.BytesPerPixel = 4;
    NoteUpload.TexWFullPix = TexWFull = Image->Width;
    NoteUpload.TexHFullPix = TexHFull = Image->Height;
    NoteUpload.Data = PixelsNoteTransparent(*Image, ACol);
    if (OnUpdateTexture) OnUpdateTexture(NoteUpload);
  }

  // 4. The finished entry.
  Entry->Name = Entry->DrawObject.Name = FileName;
  Entry->Typ = Typ;
  Entry->Hue = Hue;
  // Zero unless the "rgb colored" processor already set the sizes, which are then kept.
  if (Entry->TexWPix == 0) {
    Entry->TexWPix = Image->Width;
    Entry->TexHPix = Image->Height;
    Entry->TexWFullPix = TexWFull;
    Entry->TexHFullPix = TexHFull;
  }
  TDrawObject& D = Entry->DrawObject;
  D.X = D.Y = D.W = D.H = D.Rot = D.TexX1 = D.TexY1 = D.Reflection = D.ReflectionSpacing = 0;
  D.Size = D.ScaleW = D.ScaleH = D.Int = D.ColR = D.ColG = D.ColB = D.Alpha = D.TexX2 = D.TexY2 = 1;
  D.TexWPix = Image->Width;
  D.TexHPix = Image->Height;
  return Entry;
}

void TTextureManager::ReloadTextureInDatabase(TTextureEntry* ATextureEntry, float AForcedHue) {
  // Cover-cache entries are skipped. The old texture is deleted before its replacement is made.
  if (!ATextureEntry || ATextureEntry->FromCache) return;
  DeleteTexture(*ATextureEntry);
  SelColorHSL = ThemeColor();
  FTextureGenerator.SetSelColorHSL(SelColorHSL);
  std::unique_ptr<TTextureEntry> Fresh;
  // Generated names are regenerated only when OnGenerateTexture is bound; otherwise the name falls
  // through to a file load.
  if (OnGenerateTexture) Fresh = FTextureGenerator.GenerateTexture(ATextureEntry->Name);
  if (Fresh)
    UploadGenerated(*Fresh);
  else
    Fresh = GetTextureEntry(false, ATextureEntry->Name, "jpg", ATextureEntry->Typ, 0, AForcedHue);
  // Only the texture name is taken over; the entry keeps its sizes, hue and draw object.
  // AForcedHue -1 turns into the theme hue in AdjustHue.
  ATextureEntry->GrTexNum = Fresh->GrTexNum;
}

void TTextureManager::ReloadAllColored() {
  // Workers run for the whole loop and are stopped after it.
  InitWorkers();
  for (auto& Entry : FDatabase)
    if (Entry->Typ == "plain color" || Entry->Typ == "rgb colored" || Entry->Typ == "rgba colored")
      ReloadTextureInDatabase(Entry.get(), -1);
  StopWorkers();
}

void TTextureManager::RemoveTexture(const std::string& ATextureName, bool AFromCache) {
  // A linear scan with a case-insensitive compare, unlike the case-sensitive index. It returns
  // right after the first match because the removal erases from FDatabase.
  const std::string Lower = LowerAscii(ATextureName);
  for (auto& Entry : FDatabase)
    if (Entry->FromCache == AFromCache && LowerAscii(Entry->Name) == Lower) {
      RemoveTexture(Entry.get());
      return;
    }
}

void TTextureManager::RemoveTexture(TTextureEntry* ATextureEntry) {
  const auto It = std::find_if(FDatabase.begin(), FDatabase.end(), [&](const auto& E) { return E.get() == ATextureEntry; });
  if (It == FDatabase.end()) return;
  // Order matters: the texture is deleted and the entry unindexed while the entry still lives, and
  // the erase then destroys it, leaving ATextureEntry dangling.
  DeleteTexture(**It);
  Unindex(ATextureEntry);
  FDatabase.erase(It);
}

void TTextureManager::ExportTexture(const TTextureEntry& ATexture, int ATextureNum) const {
  // Only entries that still hold pixel data can be exported.
  if (ATexture.Data.empty() || ATexture.TexWPix <= 0 || ATexture.TexHPix <= 0) return;
  TImage Image = TImage::Blank(ATexture.TexWPix, ATexture.TexHPix, 4);
  const int Bpp = ATexture.BytesPerPixel;
  for (int Y = 0; Y < ATexture.TexHPix; ++Y)
    for (int X = 0; X < ATexture.TexWPix; ++X) {
      // Rows are TexWFullPix wide, so the padding on the right is skipped.
      const std::size_t I = (static_cast<std::size_t>(Y) * ATexture.TexWFullPix + X) * Bpp;
      // Pixels beyond the stored data are left as the blank image holds them.
      if (I + Bpp > ATexture.Data.size()) continue;
      const std::uint8_t* S = &ATexture.Data[I];
      std::uint8_t* P = Image.Pixel(X, Y);
      if (Bpp == 2) {
        // For two bytes a pixel, the second byte becomes the grey level and alpha is set to 255.
        P[0] = P[1] = P[2] = S[1];
        P[3] = 255;
      } else {
        P[0] = S[0];
        P[1] = S[1];
        P[2] = S[2];
        P[3] = Bpp == 4 ? S[3] : 255;
      }
    }
  char Name[512];
  // %3d pads the number, so entry 7 becomes "  7 - name.png".
  std::snprintf(Name, sizeof Name, "%3d - %s.png", ATextureNum, FileNameOnly(ATexture.Name).c_str());
  const fs::path Folder = fs::path(ExportPath) / "Texture Database";
  std::error_code Error;
  fs::create_directories(Folder, Error);
  const std::vector<std::uint8_t> Png = EncodePNG(Image);
  // An empty PNG from EncodePNG counts as a failure, just like a failed write.
  if (Png.empty() || !WriteFileAtomically(Folder / Name, std::string_view(reinterpret_cast<const char*>(Png.data()), Png.size())))
    Log.Error("Cannot export texture " + ATexture.Name);
}

void TTextureManager::DumpDatabase() const {
  const fs::path Folder = fs::path(ExportPath) / "Texture Database";
  std::error_code Error;
  fs::create_directories(Folder, Error);
  // Counts from 1, the same number ExportTexture gets, so each ".txt" and ".png" pair shares a
  // prefix.
  int Number = 0;
  for (const auto& Entry : FDatabase) {
    ++Number;
    std::string Text;
    const auto Line = [&Text](const std::string& AKey, const std::string& AValue) {
      // Lines end with CRLF.
      Text += AKey + ": " + AValue + "\r\n";
    };
    char HueText[64];
    // %g prints a hue of 0.5 as "0.5" and -1 as "-1".
    std::snprintf(HueText, sizeof HueText, "%g", static_cast<double>(Entry->Hue));
    Line("Name", Entry->Name);
    Line("Typ", Entry->Typ);
    Line("Hue", HueText);
    Line("FromCache", Entry->FromCache ? "True" : "False");
    Line("GrTexNum", std::to_string(Entry->GrTexNum));
    Line("TexWPix", std::to_string(Entry->TexWPix));
    Line("TexHPix", std::to_string(Entry->TexHPix));
    Line("TexWFullPix", std::to_string(Entry->TexWFullPix));
    Line("TexHFullPix", std::to_string(Entry->TexHFullPix));
    Line("BytesPerPixel", std::to_string(Entry->BytesPerPixel));
    Line("DataSize", std::to_string(Entry->Data.size()));
    char Name[512];
    std::snprintf(Name, sizeof Name, "%3d - %s.txt", Number, FileNameOnly(Entry->Name).c_str());
    if (!WriteFileAtomically(Folder / Name, Text)) Log.Error("Cannot write " + (Folder / Name).string());
    ExportTexture(*Entry, Number);
  }
}
