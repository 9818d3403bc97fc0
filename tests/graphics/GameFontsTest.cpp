// The generated game fonts in the build tree's Resources/ folder: every character the shipped
// texts use is there, the glyphs the reader corrects land where they belong, and text drawn
// through a real OpenGL context shows up where the layout put it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include "app/TextEncoding.h"
#include "graphics/text/TextFactory.h"
#include "graphics/text/Utf8Decode.h"
#include "tests/graphics/GLFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string GameFonts = std::string(CANTOVO_BUILD) + "/Resources/";

std::set<std::uint32_t> ShippedCharacters() {
  std::set<std::uint32_t> Codes;
  for (const char* Dir : {"Languages", "Songs"})
    for (const auto& Entry : fs::recursive_directory_iterator(fs::path(CANTOVO_DATA) / Dir)) {
      const std::string Ext = Entry.path().extension().string();
      if (!Entry.is_regular_file() || (Ext != ".ini" && Ext != ".txt")) continue;
      std::ifstream In(Entry.path(), std::ios::binary);
      const std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
      for (std::uint32_t Code : DecodeUtf8(DecodeText(Bytes)))
        if (Code >= 0x20 && Code != 0xFEFF) Codes.insert(Code);
    }
  return Codes;
}

TEST(GameFonts, HoldEveryCharacterOfTheShippedTexts) {
  const auto Text = CreateText(GameFonts, nullptr);
  const TFonts& Fonts = Text->Characters().Fonts();
  const auto Codes = ShippedCharacters();
  ASSERT_GT(Codes.size(), 60u);
  for (int Font = 0; Font < 3; ++Font)
    for (std::uint32_t Code : Codes)
      EXPECT_TRUE(Fonts.GetCharacterData(Font, static_cast<int>(Code)).Present)
          << "font " << Font << " U+" << std::hex << Code;
  // And the ranges promised beyond them: Latin extensions, Greek, Cyrillic, punctuation, currency.
  for (int Code : {0x0141, 0x01B5, 0x1EA0, 0x03A9, 0x0436, 0x2026, 0x20AC, 0x2122})
    EXPECT_TRUE(Fonts.GetCharacterData(0, Code).Present) << std::hex << Code;
  EXPECT_EQ(Fonts.GetFontData(0).Size, 60);
  EXPECT_EQ(Fonts.GetFontData(2).TexW, 2048);
}

// The box of a single glyph printed at (0, 0) with size 20.
TTextQuad Box(TText& AText, int AFont, const char* AChar) {
  AText.SetFont(AFont);
  AText.SetSize(20);
  AText.SetItalic(false);
  AText.SetPosition(0, 0);
  const auto Quads = AText.Layout(AChar);
  return Quads.empty() ? TTextQuad{} : Quads[0];
}

TEST(GameFonts, CorrectedGlyphsLookRightAfterReading) {
  const auto Text = CreateText(GameFonts, nullptr);
  for (int Font = 0; Font < 3; ++Font) {
    Text->SetFont(Font);
    Text->SetSize(20);
    // Cyrillic А is as wide as Latin A although the reader takes 16 pixels off its advance.
    EXPECT_NEAR(Text->GetWidth("\xD0\x90"), Text->GetWidth("A"), 0.5f) << Font;
    const TTextQuad A = Box(*Text, Font, "A"), CyrA = Box(*Text, Font, "\xD0\x90");
    EXPECT_NEAR(CyrA.Corners[1].X, A.Corners[1].X, 0.5f) << Font;
    // '~' sits between the top of 'x' and the baseline although the reader moves it 15 lower.
    const TTextQuad X = Box(*Text, Font, "x"), Tilde = Box(*Text, Font, "~");
    const float TildeMiddle = (Tilde.Corners[1].Y + Tilde.Corners[2].Y) / 2;
    EXPECT_GT(TildeMiddle, X.Corners[1].Y) << Font;
    EXPECT_LT(TildeMiddle, X.Corners[2].Y) << Font;
  }
  // Bold letters stand on the same baseline as normal ones although the reader moves them 10 % lower.
  EXPECT_NEAR(Box(*Text, 1, "H").Corners[2].Y, Box(*Text, 0, "H").Corners[2].Y, 1.0f);
  EXPECT_NEAR(Box(*Text, 1, "H").Corners[1].Y, Box(*Text, 0, "H").Corners[1].Y, 1.0f);
}

class GameFontsDrawTest : public GLTest {};

TEST_F(GameFontsDrawTest, PrintedTextAppearsWhereTheLayoutPutIt) {
  Gfx->InitializeTextures();
  ASSERT_NE(Text, nullptr);
  for (int Font = 0; Font < 3; ++Font) {
    Gfx->ClearBackground({0, 0, 0});
    Text->SetFont(Font);
    Text->SetSize(40);
    Text->SetColor({1, 1, 1, 1});
    Text->SetPosition(100, 100);
    const auto Quads = Text->Layout("I");
    ASSERT_EQ(Quads.size(), 1u);
    Text->SetPosition(100, 100);
    Text->Print("I");
    const float MidX = (Quads[0].Corners[0].X + Quads[0].Corners[1].X) / 2;
    const float MidY = (Quads[0].Corners[1].Y + Quads[0].Corners[2].Y) / 2;
    // The stem's middle is lit: white for the plain fonts, the light body for the outline font.
    EXPECT_GT(VirtualPixel(MidX, MidY)[0], 200) << Font;
    EXPECT_EQ(VirtualPixel(MidX + 60, MidY)[0], 0) << Font;
  }
  // The outline font's ring is dark and opaque: on white, the pixels just beside the stem darken.
  Gfx->ClearBackground({1, 1, 1});
  Text->SetFont(2);
  Text->SetPosition(100, 100);
  const auto Quads = Text->Layout("I");
  Text->SetPosition(100, 100);
  Text->Print("I");
  const float MidY = (Quads[0].Corners[1].Y + Quads[0].Corners[2].Y) / 2;
  int Darkest = 255;
  for (float X = Quads[0].Corners[1].X; X < Quads[0].Corners[0].X; X += 1)
    Darkest = std::min<int>(Darkest, VirtualPixel(X, MidY)[0]);
  EXPECT_LT(Darkest, 60);
}

TEST_F(GameFontsDrawTest, ABrokenFontStopsStartUpWithAnErrorNamingIt) {
  // A runnable tree whose bold font is cut short.
  const fs::path Tree = fs::temp_directory_path() / ("cantovo-fonts-" + std::to_string(::getpid()));
  fs::create_directories(Tree / "Resources");
  for (const auto& Entry : fs::directory_iterator(std::string(CANTOVO_FIXTURES) + "/fonts"))
    fs::copy_file(Entry.path(), Tree / "Resources" / Entry.path().filename(), fs::copy_options::overwrite_existing);
  fs::resize_file(Tree / "Resources" / "FontBold.fnt", 50);
  Path = std::make_unique<TPath>(Tree.string());
  // The error travels to the game's entry, which shows it in a "Cantovo Error" box once
  // everything created is freed.
  std::string Error;
  try {
    Gfx->InitializeTextures();
  } catch (const EFontError& E) {
    Error = E.what();
  }
  fs::remove_all(Tree);
  EXPECT_NE(Error.find("Resources/FontBold.fnt"), std::string::npos) << Error;
  EXPECT_EQ(Text, nullptr);
}

}  // namespace
