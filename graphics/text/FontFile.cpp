#include "graphics/text/FontFile.h"

#include "app/Log.h"

namespace {

// Sequential little-endian reads that refuse to pass the end of the file.
class TReader {
 public:
  TReader(std::span<const std::uint8_t> AData, const std::string& AName) : FData(AData), FName(AName) {}

  void Skip(std::size_t ACount) {
    Need(ACount);
    FPos += ACount;
  }
  std::uint8_t U8() {
    Need(1);
    return FData[FPos++];
  }
  std::uint16_t U16() {
    const std::uint16_t Low = U8();
    return static_cast<std::uint16_t>(Low | (U8() << 8));
  }
  std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() {
    const std::uint32_t Low = U16();
    return Low | (static_cast<std::uint32_t>(U16()) << 16);
  }
  void SkipZeroTerminated() {
    while (U8() != 0) {
    }
  }
  [[noreturn]] void Fail(const std::string& AWhat) const { throw EFontError("Font file " + FName + ": " + AWhat); }

 private:
  void Need(std::size_t ACount) const {
    if (FData.size() - FPos < ACount) Fail("truncated");
  }
  std::span<const std::uint8_t> FData;
  const std::string& FName;
  std::size_t FPos = 0;
};

struct TRawGlyph {
  std::uint32_t Id;
  std::uint16_t X, Y, Width, Height;
  std::int16_t XOffset, YOffset, XAdvance;
};

TFontCharacter MakeCharacter(TRawGlyph G, const TFontData& AData, bool ABold) {
  // The Cyrillic block is set narrower and '~' lower than the files say; the shipped fonts are
  // written with these corrections in mind.
  if (G.Id >= 1024 && G.Id <= 1279) {
    G.XAdvance = static_cast<std::int16_t>(G.XAdvance - 16);
    G.XOffset = static_cast<std::int16_t>(G.XOffset - 8);
  }
  if (G.Id == 126) G.YOffset = static_cast<std::int16_t>(G.YOffset + 15);
  TFontCharacter C;
  C.W = G.Width;
  C.H = G.Height;
  C.TexX = static_cast<float>(G.X) / AData.TexW;
  C.TexY = static_cast<float>(G.Y) / AData.TexH;
  C.TexW = static_cast<float>(G.Width) / AData.TexW;
  C.TexH = static_cast<float>(G.Height) / AData.TexH;
  C.XOffset = static_cast<std::int16_t>(G.XOffset + 3);
  C.YOffset = ABold ? static_cast<float>(G.YOffset) * 1.1f + 2 : static_cast<float>(G.YOffset) + 2;
  C.XAdvance = G.XAdvance;
  C.Present = true;
  return C;
}

}  // namespace

TFontMetrics ReadFontMetrics(std::span<const std::uint8_t> AData, const std::string& AName, const TFontStyle& AStyle) {
  TReader R(AData, AName);
  TFontMetrics Font;
  Font.Character.resize(MaxFontCharacter + 1);
  const std::uint8_t Magic[3] = {R.U8(), R.U8(), R.U8()};
  if (Magic[0] != 'B' || Magic[1] != 'M' || Magic[2] != 'F') Log.Error("Wrong font header");
  R.Skip(1);  // version

  // Info block: only the font size matters.
  R.Skip(5);
  Font.Data.Size = R.U16();
  R.Skip(12);
  R.SkipZeroTerminated();

  // Common block: the page size and the page count.
  R.Skip(5);
  R.Skip(4);  // line height, base
  Font.Data.TexW = R.U16();
  Font.Data.TexH = R.U16();
  const std::uint16_t Pages = R.U16();
  R.Skip(5);
  if (Font.Data.Size == 0) R.Fail("font size 0");
  if (Font.Data.TexW == 0 || Font.Data.TexH == 0) R.Fail("page size 0");

  // Pages block: the names are not needed, the page is the resource of the same name.
  R.Skip(5);
  for (std::uint16_t I = 0; I < Pages; ++I) R.SkipZeroTerminated();

  // Chars block.
  R.Skip(1);
  const std::uint32_t Count = R.U32() / 20;
  for (std::uint32_t I = 0; I < Count; ++I) {
    TRawGlyph G{};
    G.Id = R.U32();
    G.X = R.U16();
    G.Y = R.U16();
    G.Width = R.U16();
    G.Height = R.U16();
    G.XOffset = R.S16();
    G.YOffset = R.S16();
    G.XAdvance = R.S16();
    const std::uint8_t Page = R.U8();
    R.Skip(1);  // channel
    if (G.Id > MaxFontCharacter) continue;
    if (Page != 0) R.Fail("glyph " + std::to_string(G.Id) + " on page " + std::to_string(Page));
    Font.Character[G.Id] = MakeCharacter(G, Font.Data, AStyle.Bold);
  }
  Font.Data.Scale = AStyle.Scale;
  Font.Data.ScaleX = AStyle.ScaleX;
  Font.Data.Padding = AStyle.Padding;
  return Font;
}
