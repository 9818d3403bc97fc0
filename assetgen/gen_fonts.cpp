// Renders the game's three bitmap fonts from DejaVu with FreeType:
//   gen_fonts <output folder> <data folder> [font folder]
// Writes FontNormal, FontBold and FontOutline as "<name>.fnt" (binary BMFont version 3 metrics)
// and "<name>.png" (one 2048 x 2048 8-bit grey page) into the output folder. The character set
// is fixed ranges plus every character of the language files and demo songs below the data
// folder. The output depends only on the inputs, so a rebuild gives the same bytes.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FileUtil.h"
#include "app/TextEncoding.h"
#include "graphics/text/FontFile.h"
#include "graphics/text/Utf8Decode.h"

namespace {

namespace fs = std::filesystem;

constexpr int FontSize = 60;
constexpr int PageSide = 2048;
// Transparent border inside each glyph rectangle, so filtering fades the glyph edge out; and
// the empty space between rectangles, so smaller mipmap levels do not mix neighbours.
constexpr int Border = 2;
constexpr int Gap = 2;
// Radius of the dark ring of the outline font in page pixels; the game widens every outline
// glyph's advance by 4 pixels to make room for it.
constexpr double OutlineRadius = 3.0;
// The grey levels of the outline page: ring pixels up to 119, glyph bodies from 120 to 255.
constexpr double RingGrey = 119, BodyGrey = 136;

// Shifts the game applies when it reads a font; the files are written so that glyphs sit at
// their true place after them.
constexpr int ReadXShift = 3, ReadYShift = 2;
constexpr int CyrillicAdvanceCut = 16, CyrillicXShift = 8, TildeDrop = 15;
constexpr double BoldYScale = 1.1;

struct TCodeRange {
  std::uint32_t First, Last;
};

// Latin with its extensions, IPA is left out; Greek, Cyrillic, punctuation, currency, letter-like.
constexpr TCodeRange Ranges[] = {{0x20, 0x7E},     {0xA0, 0x24F},    {0x370, 0x3FF},   {0x400, 0x4FF},
                                 {0x1E00, 0x1EFF}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2100, 0x214F}};

struct TFontRecipe {
  const char* Name;
  const char* Face;
  bool Bold;     // the game places bold glyphs 10 % lower; written smaller to match
  bool Outline;  // dark ring around a light body
};

constexpr TFontRecipe Recipes[] = {{"FontNormal", "DejaVuSans.ttf", false, false},
                                   {"FontBold", "DejaVuSans-Bold.ttf", true, false},
                                   {"FontOutline", "DejaVuSans.ttf", false, true}};

// A glyph's grey pixels and where they sit relative to the pen on the baseline.
struct TGlyphImage {
  std::uint32_t Code = 0;
  int W = 0, H = 0;
  int Left = 0, Top = 0;  // of the pixels, from the pen; Top upwards
  int Advance = 0;
  std::vector<std::uint8_t> Grey;
  int X = 0, Y = 0;  // place in the page
};

struct TFreeType {
  FT_Library Library = nullptr;
  TFreeType() {
    if (FT_Init_FreeType(&Library)) throw std::runtime_error("FreeType cannot start");
  }
  ~TFreeType() { FT_Done_FreeType(Library); }
};

struct TFace {
  FT_Face Face = nullptr;
  TFace(FT_Library ALibrary, const std::string& AFile) {
    if (FT_New_Face(ALibrary, AFile.c_str(), 0, &Face)) throw std::runtime_error("cannot open " + AFile);
    FT_Set_Pixel_Sizes(Face, 0, FontSize);
  }
  ~TFace() { FT_Done_Face(Face); }
};

struct TGlyph {
  FT_Glyph Glyph = nullptr;
  ~TGlyph() { FT_Done_Glyph(Glyph); }
};

// Copies a rendered bitmap into AOut (AW x AH, origin at AOriginLeft/AOriginTop from the pen),
// keeping the larger value where pixels are already set.
void Blit(const FT_Bitmap& ABitmap, int ALeft, int ATop, int AOriginLeft, int AOriginTop, int AW,
          std::vector<double>& AOut) {
  for (unsigned Y = 0; Y < ABitmap.rows; ++Y)
    for (unsigned X = 0; X < ABitmap.width; ++X) {
      const int OX = ALeft - AOriginLeft + static_cast<int>(X), OY = AOriginTop - ATop + static_cast<int>(Y);
      double& P = AOut[static_cast<std::size_t>(OY) * AW + OX];
      P = std::max(P, ABitmap.buffer[Y * static_cast<unsigned>(ABitmap.pitch) + X] / 255.0);
    }
}

FT_BitmapGlyph Rasterize(TGlyph& AGlyph) {
  if (FT_Glyph_To_Bitmap(&AGlyph.Glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) throw std::runtime_error("render failed");
  return reinterpret_cast<FT_BitmapGlyph>(AGlyph.Glyph);
}

TGlyphImage RenderGlyph(FT_Library ALibrary, FT_Face AFace, std::uint32_t ACode, bool AOutline) {
  if (FT_Load_Glyph(AFace, FT_Get_Char_Index(AFace, ACode), FT_LOAD_DEFAULT))
    throw std::runtime_error("glyph " + std::to_string(ACode));
  TGlyphImage G;
  G.Code = ACode;
  G.Advance = static_cast<int>(std::lround(AFace->glyph->advance.x / 64.0));
  TGlyph Body, Ring;
  FT_Get_Glyph(AFace->glyph, &Body.Glyph);
  if (AOutline) {
    FT_Get_Glyph(AFace->glyph, &Ring.Glyph);
    FT_Stroker Stroker = nullptr;
    FT_Stroker_New(ALibrary, &Stroker);
    FT_Stroker_Set(Stroker, static_cast<FT_Fixed>(OutlineRadius * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&Ring.Glyph, Stroker, 0, 1);
    FT_Stroker_Done(Stroker);
  }
  const FT_BitmapGlyph B = Rasterize(Body);
  const FT_BitmapGlyph R = AOutline ? Rasterize(Ring) : B;
  if (R->bitmap.width == 0 || R->bitmap.rows == 0) return G;
  // The ring's box holds the body's.
  G.Left = std::min(R->left, B->left);
  G.Top = std::max(R->top, B->top);
  const int Right = std::max(R->left + static_cast<int>(R->bitmap.width), B->left + static_cast<int>(B->bitmap.width));
  const int Bottom = std::min(R->top - static_cast<int>(R->bitmap.rows), B->top - static_cast<int>(B->bitmap.rows));
  const int W = Right - G.Left, H = G.Top - Bottom;
  std::vector<double> BodyCover(static_cast<std::size_t>(W) * H), RingCover(BodyCover.size());
  Blit(B->bitmap, B->left, B->top, G.Left, G.Top, W, BodyCover);
  Blit(R->bitmap, R->left, R->top, G.Left, G.Top, W, AOutline ? RingCover : BodyCover);
  G.W = W + 2 * Border;
  G.H = H + 2 * Border;
  G.Left -= Border;
  G.Top += Border;
  G.Grey.assign(static_cast<std::size_t>(G.W) * G.H, 0);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const std::size_t I = static_cast<std::size_t>(Y) * W + X;
      const double Body = BodyCover[I];
      const double Grey = AOutline ? RingGrey * std::max(RingCover[I], Body) + BodyGrey * Body : 255 * Body;
      G.Grey[static_cast<std::size_t>(Y + Border) * G.W + X + Border] =
          static_cast<std::uint8_t>(std::clamp(std::lround(Grey), 0L, 255L));
    }
  return G;
}

// Shelf packing, tallest glyphs first; false when the page is too small.
bool Pack(std::vector<TGlyphImage*> AGlyphs) {
  std::stable_sort(AGlyphs.begin(), AGlyphs.end(), [](auto* A, auto* B) { return A->H > B->H; });
  int X = Gap, Y = Gap, ShelfH = 0;
  for (TGlyphImage* G : AGlyphs) {
    if (G->W == 0) continue;
    if (X + G->W + Gap > PageSide) {
      X = Gap;
      Y += ShelfH + Gap;
      ShelfH = 0;
    }
    if (Y + G->H + Gap > PageSide) return false;
    G->X = X;
    G->Y = Y;
    X += G->W + Gap;
    ShelfH = std::max(ShelfH, G->H);
  }
  return true;
}

class TBytes {
 public:
  void U8(unsigned AValue) { FData.push_back(static_cast<std::uint8_t>(AValue)); }
  void U16(unsigned AValue) {
    U8(AValue & 0xFF);
    U8(AValue >> 8 & 0xFF);
  }
  void S16(int AValue) { U16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(AValue)))); }
  void U32(std::uint32_t AValue) {
    U16(AValue & 0xFFFF);
    U16(AValue >> 16);
  }
  void Text(const std::string& AText) {
    for (char C : AText) U8(static_cast<unsigned char>(C));
    U8(0);
  }
  void Block(unsigned AType, std::size_t ASize) {
    U8(AType);
    U32(static_cast<std::uint32_t>(ASize));
  }
  const std::vector<std::uint8_t>& Data() const { return FData; }

 private:
  std::vector<std::uint8_t> FData;
};

// The file offsets that make a glyph land at its true place after the game's read-time shifts.
void WriteGlyph(TBytes& AOut, const TGlyphImage& G, int ABase, bool ABold) {
  int XOffset = G.Left - ReadXShift, Advance = G.Advance;
  const double Y = ABase - G.Top - ReadYShift;
  int YOffset = static_cast<int>(std::lround(ABold ? Y / BoldYScale : Y));
  if (G.Code >= 1024 && G.Code <= 1279) {
    XOffset += CyrillicXShift;
    Advance += CyrillicAdvanceCut;
  }
  if (G.Code == '~') YOffset -= TildeDrop;
  AOut.U32(G.Code);
  AOut.U16(static_cast<unsigned>(G.X));
  AOut.U16(static_cast<unsigned>(G.Y));
  AOut.U16(static_cast<unsigned>(G.W));
  AOut.U16(static_cast<unsigned>(G.H));
  AOut.S16(XOffset);
  AOut.S16(YOffset);
  AOut.S16(Advance);
  AOut.U8(0);   // page
  AOut.U8(15);  // all channels
}

std::vector<std::uint8_t> Metrics(const std::string& AName, const std::vector<TGlyphImage>& AGlyphs, int ALineHeight,
                                  int ABase, bool ABold) {
  TBytes Out;
  for (char C : std::string("BMF")) Out.U8(static_cast<unsigned char>(C));
  Out.U8(3);
  const std::string FaceName = "Cantovo " + AName;
  Out.Block(1, 14 + FaceName.size() + 1);
  Out.S16(FontSize);
  Out.U8(0);                              // bit field
  Out.U8(0);                              // char set
  Out.U16(100);                           // stretch
  Out.U8(1);                              // supersampling
  for (int I = 0; I < 4; ++I) Out.U8(0);  // padding
  Out.U8(Gap);                            // spacing
  Out.U8(Gap);
  Out.U8(0);  // outline
  Out.Text(FaceName);
  Out.Block(2, 15);
  Out.U16(static_cast<unsigned>(ALineHeight));
  Out.U16(static_cast<unsigned>(ABase));
  Out.U16(PageSide);
  Out.U16(PageSide);
  Out.U16(1);  // pages
  Out.U8(0);
  for (int I = 0; I < 4; ++I) Out.U8(0);  // channel contents
  const std::string Page = AName + ".png";
  Out.Block(3, Page.size() + 1);
  Out.Text(Page);
  Out.Block(4, AGlyphs.size() * 20);
  for (const TGlyphImage& G : AGlyphs) WriteGlyph(Out, G, ABase, ABold);
  return Out.Data();
}

void WriteGreyPng(const fs::path& AFile, const std::vector<std::uint8_t>& APixels) {
  std::FILE* File = std::fopen(AFile.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + AFile.string());
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    std::fclose(File);
    throw std::runtime_error("PNG encoding failed: " + AFile.string());
  }
  png_init_io(Png, File);
  png_set_compression_level(Png, 9);
  png_set_IHDR(Png, Info, PageSide, PageSide, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  for (int Y = 0; Y < PageSide; ++Y)
    png_write_row(Png, const_cast<png_bytep>(APixels.data() + static_cast<std::size_t>(Y) * PageSide));
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  std::fclose(File);
}

void WriteFile(const fs::path& AFile, const std::vector<std::uint8_t>& ABytes) {
  std::ofstream Out(AFile, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(ABytes.data()), static_cast<std::streamsize>(ABytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + AFile.string());
}

// Every character of the language files and the demo songs' text files.
std::set<std::uint32_t> DataCharacters(const fs::path& AData) {
  std::set<std::uint32_t> Codes;
  std::vector<fs::path> Files;
  for (const char* Dir : {"Languages", "Songs"}) {
    if (!fs::is_directory(AData / Dir)) continue;
    for (const auto& Entry : fs::recursive_directory_iterator(AData / Dir)) {
      const std::string Ext = Entry.path().extension().string();
      if (Entry.is_regular_file() && (Ext == ".ini" || Ext == ".txt")) Files.push_back(Entry.path());
    }
  }
  for (const fs::path& File : Files)
    if (const auto Bytes = ReadWholeFile(File))
      for (std::uint32_t Code : DecodeUtf8(DecodeText(*Bytes)))
        if (Code >= 0x20 && Code <= static_cast<std::uint32_t>(MaxFontCharacter) && Code != 0xFEFF) Codes.insert(Code);
  return Codes;
}

void MakeFont(FT_Library ALibrary, const TFontRecipe& ARecipe, const fs::path& AFontDir, const fs::path& AOut,
              const std::set<std::uint32_t>& ACodes) {
  TFace Face(ALibrary, (AFontDir / ARecipe.Face).string());
  const int Base = static_cast<int>(std::lround(Face.Face->size->metrics.ascender / 64.0));
  const int LineHeight = static_cast<int>(std::lround(Face.Face->size->metrics.height / 64.0));
  std::vector<TGlyphImage> Glyphs;
  for (std::uint32_t Code : ACodes)
    if (FT_Get_Char_Index(Face.Face, Code) != 0)
      Glyphs.push_back(RenderGlyph(ALibrary, Face.Face, Code, ARecipe.Outline));
  std::vector<TGlyphImage*> Order;
  for (TGlyphImage& G : Glyphs) Order.push_back(&G);
  if (!Pack(Order)) throw std::runtime_error(std::string(ARecipe.Name) + ": the glyphs do not fit on one page");
  std::vector<std::uint8_t> Page(static_cast<std::size_t>(PageSide) * PageSide, 0);
  for (const TGlyphImage& G : Glyphs)
    for (int Y = 0; Y < G.H; ++Y)
      std::copy_n(G.Grey.begin() + static_cast<std::ptrdiff_t>(Y) * G.W, G.W,
                  Page.begin() + static_cast<std::ptrdiff_t>(G.Y + Y) * PageSide + G.X);
  WriteFile(AOut / (std::string(ARecipe.Name) + ".fnt"), Metrics(ARecipe.Name, Glyphs, LineHeight, Base, ARecipe.Bold));
  WriteGreyPng(AOut / (std::string(ARecipe.Name) + ".png"), Page);
  std::printf("%s: %zu glyphs\n", ARecipe.Name, Glyphs.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_fonts <output folder> <data folder> [font folder]\n");
    return 2;
  }
  const fs::path Out = argv[1], Data = argv[2];
  const fs::path FontDir = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/dejavu";
  try {
    std::set<std::uint32_t> Codes = DataCharacters(Data);
    for (const TCodeRange& Range : Ranges)
      for (std::uint32_t Code = Range.First; Code <= Range.Last; ++Code) Codes.insert(Code);
    fs::create_directories(Out);
    TFreeType FreeType;
    for (const TFontRecipe& Recipe : Recipes) MakeFont(FreeType.Library, Recipe, FontDir, Out, Codes);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "gen_fonts: %s\n", E.what());
    return 1;
  }
  return 0;
}
