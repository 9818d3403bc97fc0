// The font metrics reader on the tiny fixture font and damaged copies of it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/Log.h"
#include "graphics/text/FontFile.h"
#include "graphics/text/Fonts.h"

namespace {

// Reads the whole fixture file as raw bytes.
std::vector<std::uint8_t> Fixture() {
  std::ifstream In(std::string(CANTOVO_FIXTURES) + "/fonts/FontNormal.fnt", std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Byte offsets in the fixture file: the info block starts at 4 (font size at 9), the common
// block at 28 (page width at 37, height at 39), the chars block at 68 with 20 bytes a glyph
// from 73 (the page byte is the 19th).
constexpr std::size_t FontSizeAt = 9, PageWidthAt = 37, PageHeightAt = 39, FirstGlyphAt = 73;

// The file name is passed separately from the bytes, and the error messages below are expected to
// contain it.
TFontMetrics Read(const std::vector<std::uint8_t>& ABytes, TFontStyle AStyle = {}) {
  return ReadFontMetrics(ABytes, "Tiny.fnt", AStyle);
}

TEST(FontFile, ReadsTheFixture) {
  // The style's second and third values come through as ScaleX and Padding.
  const TFontMetrics F = Read(Fixture(), {1, 0.95f, 4, false});
  EXPECT_EQ(F.Data.Size, 25);
  EXPECT_EQ(F.Data.TexW, 64);
  EXPECT_EQ(F.Data.TexH, 64);
  EXPECT_FLOAT_EQ(F.Data.ScaleX, 0.95f);
  EXPECT_FLOAT_EQ(F.Data.Padding, 4);
  ASSERT_EQ(F.Character.size(), static_cast<std::size_t>(MaxFontCharacter + 1));
  const TFontCharacter& A = F.Character['A'];
  EXPECT_TRUE(A.Present);
  EXPECT_EQ(A.W, 10);
  EXPECT_EQ(A.H, 20);
  EXPECT_EQ(A.XOffset, 4);
  EXPECT_FLOAT_EQ(A.YOffset, 5);
  EXPECT_EQ(A.XAdvance, 12);
  EXPECT_FLOAT_EQ(A.TexW, 10.0f / 64);
  EXPECT_EQ(F.Character[0x416].XAdvance, 14);  // Cyrillic: 16 narrower
  EXPECT_EQ(F.Character[0x416].XOffset, 5);    // and 8 further left
  EXPECT_FLOAT_EQ(F.Character['~'].YOffset, 22);
  EXPECT_FALSE(F.Character['Z'].Present);
  // With the last style flag set, the same glyph's YOffset becomes 5.3 instead of 5.
  EXPECT_FLOAT_EQ(Read(Fixture(), {1, 1, 0, true}).Character['A'].YOffset, 5.3f);
}

TEST(FontFile, EveryTruncationIsAnErrorNamingTheFile) {
  const auto Bytes = Fixture();
  // Each prefix shorter than the file, the empty one included, must raise EFontError naming the
  // file rather than read past the end.
  for (std::size_t Length = 0; Length < Bytes.size(); ++Length) {
    const std::vector<std::uint8_t> Cut(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(Length));
    try {
      Read(Cut);
      ADD_FAILURE() << "no error at length " << Length;
    } catch (const EFontError& E) {
      EXPECT_NE(std::string(E.what()).find("Tiny.fnt"), std::string::npos) << E.what();
    }
  }
}

TEST(FontFile, ValuesThatCannotBeUsedAreErrors) {
  struct TCase {
    std::size_t At;
    const char* What;
  };
  for (const TCase C :
       {TCase{FontSizeAt, "font size 0"}, TCase{PageWidthAt, "page size 0"}, TCase{PageHeightAt, "page size 0"}}) {
    auto Bytes = Fixture();
    // Both bytes of the two-byte field are zeroed, so that the value read is 0.
    Bytes[C.At] = Bytes[C.At + 1] = 0;
    EXPECT_THROW(Read(Bytes), EFontError) << C.What;
  }
  auto Bytes = Fixture();
  Bytes[FirstGlyphAt + 18] = 1;  // the space on page 1
  EXPECT_THROW(Read(Bytes), EFontError);
}

TEST(FontFile, WrongMagicIsLoggedAndReadOn) {
  std::vector<std::string> Errors;
  // The listener collects only error-level lines and is removed before the checks run. This way a
  // failing check never leaves it holding a reference to Errors after the test ends.
  Log.SetListener([&Errors](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Errors.push_back(AText);
  });
  auto Bytes = Fixture();
  Bytes[0] = 'X';
  const TFontMetrics F = Read(Bytes);
  Log.SetListener(nullptr);
  // A wrong header gives exactly one logged error and no exception. The rest of the file is still
  // read, as the next check shows.
  EXPECT_EQ(Errors, std::vector<std::string>{"Wrong font header"});
  EXPECT_TRUE(F.Character['A'].Present);
}

TEST(FontFile, FontsNameTheMissingFile) {
  try {
    // The folder has no font files, so the constructor must throw, and the message must include
    // the path of the first file it failed to find.
    TFonts Fonts(std::string(CANTOVO_FIXTURES) + "/no-fonts/", nullptr);
    ADD_FAILURE();
  } catch (const EFontError& E) {
    EXPECT_NE(std::string(E.what()).find("no-fonts/FontNormal"), std::string::npos) << E.what();
  }
}

}  // namespace
