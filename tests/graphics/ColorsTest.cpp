/*
 * Checks the colour code: RGB to HSL conversions in float, integer and byte forms; hue change and
 * lightening; TColors' named palette of six players with five shades each; the theme colour set
 * from a palette index; and parsing of "R G B" strings. Bytes255 rounds float channels to 0-255 so
 * that colours can be compared without float noise. The integer and byte forms measure hue in 256
 * steps per full turn instead of 0-1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/colors/Colors.h"

namespace {

TRGBInt Bytes255(const TRGB& C) {
  return {static_cast<int>(std::nearbyint(C.R * 255)), static_cast<int>(std::nearbyint(C.G * 255)),
          static_cast<int>(std::nearbyint(C.B * 255))};
}

TEST(Colors, PaletteAndPlayerShades) {
  TColors Colors;
  // Palette index 16 and the name P1Darkest give the same colour, 51 153 255.
  EXPECT_EQ(Bytes255(HSLToRGB(PaletteColor(16))), (TRGBInt{51, 153, 255}));
  EXPECT_EQ(Bytes255(Colors.GetColor("P1Darkest")), (TRGBInt{51, 153, 255}));
  // Out-of-range indices are light grey.
  for (int Index : {-1, 26, 1000}) {
    const THSL Grey = PaletteColor(Index);
    EXPECT_FLOAT_EQ(Grey.S, 0);
    EXPECT_FLOAT_EQ(Grey.L, 0.8f);
  }
  // Names are case-insensitive; unknown names are white.
  const TRGB A = Colors.GetColor("p1dark"), B = Colors.GetColor("P1Dark");
  EXPECT_EQ(Bytes255(A), Bytes255(B));
  EXPECT_EQ(Bytes255(Colors.GetColor("NoSuchColour")), (TRGBInt{255, 255, 255}));
  // Every player has five shades, each lighter than the one before.
  EXPECT_EQ(Colors.GetColorNames().size(), 30u);
  for (int P = 1; P <= 6; ++P) {
    const std::string N = "p" + std::to_string(P);
    float Last = -1;
    for (const char* Shade : {"darkest2", "darkest", "dark", "light", "lightest"}) {
      // Shades are compared by HSL lightness, so "lighter" here means a strictly higher L.
      const float L = RGBToHSL(Colors.GetColor(N + Shade)).L;
      EXPECT_GT(L, Last) << N << Shade;
      Last = L;
    }
  }
}

TEST(Colors, LightenRaisesSaturationAndLightness) {
  const THSL Before{0.25f, 0.6f, 0.4f};
  const THSL After = RGBToHSL(Lighten(HSLToRGB(Before)));
  EXPECT_NEAR(After.H, 0.25f, 1e-4);
  // Lighten moves S halfway towards 1 and L 30% of the way towards 1, keeping the hue: 0.6 becomes
  // 0.8, and 0.4 becomes 0.58.
  EXPECT_NEAR(After.S, 0.6f + 0.4f * 0.5f, 1e-4);
  EXPECT_NEAR(After.L, 0.4f + 0.6f * 0.3f, 1e-4);
  // Grey stays grey.
  EXPECT_NEAR(RGBToHSL(Lighten({0.5f, 0.5f, 0.5f})).S, 0, 1e-6);
}

struct TFloatCase {
  TRGB In;
  THSL Out;
};

TEST(Colors, FloatConversions) {
  // Each case must convert to the expected HSL and then back to the same RGB, within 1e-5 per
  // channel.
  const TFloatCase Cases[] = {
      {{1, 0, 0}, {0, 1, 0.5f}},
      {{0, 1, 0}, {1.0f / 3, 1, 0.5f}},
      {{0, 0, 1}, {2.0f / 3, 1, 0.5f}},
      {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
      {{1, 0, 0.5f}, {330.0f / 360, 1, 0.5f}},  // negative hue wraps
      {{0.2f, 0.6f, 1.0f}, {210.0f / 360, 1, 0.6f}},
  };
  for (const auto& C : Cases) {
    const THSL H = RGBToHSL(C.In);
    EXPECT_NEAR(H.H, C.Out.H, 1e-5);
    EXPECT_NEAR(H.S, C.Out.S, 1e-5);
    EXPECT_NEAR(H.L, C.Out.L, 1e-5);
    const TRGB Back = HSLToRGB(H);
    EXPECT_NEAR(Back.R, C.In.R, 1e-5);
    EXPECT_NEAR(Back.G, C.In.G, 1e-5);
    EXPECT_NEAR(Back.B, C.In.B, 1e-5);
  }
  // A full turn is red; zero lightness is black.
  const TRGB Turn = HSLToRGB({1, 1, 0.5f});
  EXPECT_FLOAT_EQ(Turn.R, 1);
  EXPECT_FLOAT_EQ(Turn.G, 0);
  const TRGB Black = HSLToRGB({0.3f, 1, 0});
  EXPECT_FLOAT_EQ(Black.R + Black.G + Black.B, 0);
}

struct TIntCase {
  TRGBInt In;
  THSLInt Out;
};

TEST(Colors, IntegerConversions) {
  // Lightness is (max + min) / 2 rounded down: 255 gives 127 and 250 gives 125. Saturation for 200
  // 100 50 is 150 / 250 * 255 = 153.
  const TIntCase Cases[] = {
      {{255, 0, 0}, {0, 255, 127}},
      {{0, 255, 0}, {85, 255, 127}},      // round(85.3)
      {{0, 0, 255}, {171, 255, 127}},     // round(170.7)
      {{128, 128, 128}, {0, 0, 128}},
      {{255, 255, 255}, {0, 0, 255}},
      {{255, 250, 0}, {47, 255, 127}},    // the red sextant runs to 47.7, past 42.7
      {{255, 0, 10}, {254, 255, 127}},    // negative hue wraps by 256
      {{200, 100, 50}, {16, 153, 125}},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(RGBToHSLInt(C.In), C.Out) << C.In.R << "," << C.In.G << "," << C.In.B;
    const THSLInt SL = RGBToSLInt(C.In);
    // RGBToSLInt leaves the hue at 0 but must match the full conversion's saturation.
    EXPECT_EQ(SL.H, 0);
    EXPECT_EQ(SL.S, C.Out.S);
  }
  // Converting 0 255 127 back yields 254, not 255, so a round trip through the integer forms can
  // lose one step.
  EXPECT_EQ(HSLToRGBInt({0, 255, 127}), (TRGBInt{254, 0, 0}));
  EXPECT_EQ(HSLToRGBInt({0, 0, 200}), (TRGBInt{200, 200, 200}));
  EXPECT_EQ(HSLToRGBInt({255, 255, 127}), (TRGBInt{254, 0, 0}));  // a full turn
  EXPECT_EQ(HSLToRGBInt({100, 50, 0}), (TRGBInt{0, 0, 0}));
}

TEST(Colors, ChangeHueKeepsSaturationAndLightness) {
  for (const TRGBInt Pixel : {TRGBInt{255, 0, 0}, TRGBInt{200, 100, 50}, TRGBInt{30, 60, 90}}) {
    for (int Hue : {0, 40, 128, 200}) {
      TRGBInt Changed = Pixel;
      ChangeHueInt(Changed, Hue);
      const THSLInt Before = RGBToHSLInt(Pixel), After = RGBToHSLInt(Changed);
      // Changing the hue may move lightness by 1 and saturation by up to 3, from integer rounding.
      EXPECT_NEAR(After.L, Before.L, 1);
      EXPECT_NEAR(After.S, Before.S, 3);
      // The byte form computes in 8-bit steps and lands on nearly the same pixel.
      TRGBByte Byte{static_cast<std::uint8_t>(Pixel.R), static_cast<std::uint8_t>(Pixel.G),
                    static_cast<std::uint8_t>(Pixel.B)};
      ChangeHueByte(Byte, static_cast<std::uint8_t>(Hue));
      // The byte form of the hue change must land within 2 of the integer form on each channel.
      EXPECT_NEAR(Byte.R, Changed.R, 2);
      EXPECT_NEAR(Byte.G, Changed.G, 2);
      EXPECT_NEAR(Byte.B, Changed.B, 2);
    }
  }
  // Grey has no hue to change.
  TRGBInt Grey{90, 90, 90};
  ChangeHueInt(Grey, 100);
  EXPECT_EQ(Grey, (TRGBInt{90, 90, 90}));
}

TEST(Colors, ByteForms) {
  EXPECT_EQ(RGBByteToHSLByteNew({255, 0, 0}).S, 255);
  EXPECT_EQ(RGBByteToHSLByteNew({255, 0, 0}).L, 127);
  EXPECT_EQ(RGBByteToHSLByteNew({0, 255, 0}).H, 85);
  EXPECT_EQ(HSLByteToRGBByteNew({0, 255, 127}), (TRGBByte{254, 0, 0}));
  EXPECT_EQ(HSLByteToRGBByteNew({85, 255, 128}), (TRGBByte{1, 255, 1}));  // m = 2L - v = 1
  // RGBAByte packs R into the lowest byte and A into the highest: 1 2 3 4 becomes 0x04030201.
  EXPECT_EQ(TColors::RGBAByte(1, 2, 3, 4), 0x04030201u);
}

TEST(Colors, ThemeColourAndExtract) {
  TColors Colors;
  THSL Seen{-1, -1, -1};
  Colors.OnThemeColor = [&](const THSL& H) { Seen = H; };
  // Index 11 reaches the listener as a hue of 120/360, and the Color shades become copies of
  // player 3's shades.
  Colors.SetThemeColor(11);
  EXPECT_FLOAT_EQ(Seen.H, 120.0f / 360);
  EXPECT_FLOAT_EQ(Colors.SelColorHSL().L, 0.55f);
  EXPECT_EQ(Bytes255(Colors.GetColor("ColorDarkest")), Bytes255(Colors.GetColor("P3Darkest")));
  // The first call adds five names to the 30 player shades. A later call replaces their values and
  // adds none.
  EXPECT_EQ(Colors.GetColorNames().size(), 35u);
  Colors.SetThemeColor(16);  // overwrites, adds nothing
  EXPECT_EQ(Colors.GetColorNames().size(), 35u);
  EXPECT_EQ(Bytes255(Colors.GetColor("colorlightest")), Bytes255(Colors.GetColor("p1lightest")));

  for (const char* Name : {"colordarkest", "ColorDark", "COLORLIGHT", "colorLightest"})
    EXPECT_TRUE(TColors::IsThemeColor(Name)) << Name;
  // Only the four names listed above count as theme colours, in any letter case. Darkest2, player
  // names and the empty string do not.
  for (const char* Name : {"colordarkest2", "p1dark", ""}) EXPECT_FALSE(TColors::IsThemeColor(Name)) << Name;

  const TRGB C = TColors::ExtractColor("255 128 0");
  EXPECT_FLOAT_EQ(C.R, 1);
  EXPECT_FLOAT_EQ(C.G, 128.0f / 255);
  EXPECT_FLOAT_EQ(C.B, 0);
  // A missing or extra number, a double space, a value above 255, a negative value or non-digits
  // all yield white.
  for (const char* Bad : {"255 128", "255  128 0", "256 0 0", "a b c", "1 2 3 4", "-1 0 0"}) {
    const TRGB W = TColors::ExtractColor(Bad);
    EXPECT_EQ(Bytes255(W), (TRGBInt{255, 255, 255})) << Bad;
  }
}

}  // namespace
