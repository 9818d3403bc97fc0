/*
 * Draws the theme's pictures on a TCanvas. Shapes are lambdas that return signed distances and are
 * combined with Union and Cut. Icon shapes are laid out on a 128 by 128 grid with its centre at C
 * = 64, and Glyph maps an icon name to such a shape. Each Draw function makes a canvas and fills
 * gradients or shapes in a fixed order, because later fills blend over earlier ones. It returns an
 * 8-bit image, opaque for the background and the cover placeholder and with alpha for the rest.
 */
#include "assetgen/theme/Pictures.h"

#include <cmath>
#include <map>
#include <vector>

#include "assetgen/theme/Canvas.h"

namespace {

constexpr float Pi = 3.14159265f;
using TShape = std::function<float(float, float)>;

// Union keeps the nearer surface: the minimum of both distances is negative wherever either shape
// is.
TShape Union(TShape A, TShape B) {
  return [A, B](float X, float Y) { return std::min(A(X, Y), B(X, Y)); };
}
// Cut removes B from A: max(A, -B) is negative only inside A and outside B.
TShape Cut(TShape A, TShape B) {
  return [A, B](float X, float Y) { return std::max(A(X, Y), -B(X, Y)); };
}
TShape Circle(float CX, float CY, float R) {
  return [=](float X, float Y) { return CircleDistance(X, Y, CX, CY, R); };
}
TShape Ring(float CX, float CY, float R, float W) {
  // A band W wide whose outer edge lies at radius R: R 28 with W 7 covers radii 21 to 28.
  return [=](float X, float Y) { return std::fabs(CircleDistance(X, Y, CX, CY, R - W / 2)) - W / 2; };
}
TShape Line(float AX, float AY, float BX, float BY, float W) {
  // A capsule around the segment, W wide, with round ends.
  return [=](float X, float Y) { return SegmentDistance(X, Y, AX, AY, BX, BY, W / 2); };
}
TShape Box(float X0, float Y0, float X1, float Y1, float R) {
  return [=](float X, float Y) { return RoundRectDistance(X, Y, X0, Y0, X1, Y1, R); };
}
TShape Poly(std::vector<std::pair<float, float>> P) {
  return [P = std::move(P)](float X, float Y) { return PolygonDistance(X, Y, P); };
}

// A music note: head at (X, Y), stem up AH.
TShape Note(float X, float Y, float R, float AH) {
  // The 6-wide stem stands R - 2 to the right of the head's centre, so it overlaps the head near
  // its right edge.
  return Union(Circle(X, Y, R), Line(X + R - 2, Y, X + R - 2, Y - AH, 6));
}

TShape Person(float CX, float CY, float S) {
  // A head disc above a rounded-box body, all scaled by S.
  return Union(Circle(CX, CY - 16 * S, 13 * S), Box(CX - 24 * S, CY + 4 * S, CX + 24 * S, CY + 40 * S, 16 * S));
}

TShape Gear(float CX, float CY, float R, int Teeth) {
  return [=](float X, float Y) {
    const float A = std::atan2(Y - CY, X - CX);
    // Tooth is thresholded at 0.5 on the next line, giving Teeth flat-topped teeth around the
    // circle.
    const float Tooth = 0.5f + 0.5f * std::cos(A * Teeth);
    // Example: R 48 puts the tooth tops at radius 48 and the gaps at about 39.4, and the hole
    // below has a radius of about 16.3.
    const float Outer = R * (0.82f + 0.18f * (Tooth > 0.5f ? 1.0f : 0.0f));
    const float D = std::hypot(X - CX, Y - CY);
    // Taking the max with the inverted inner circle cuts the hole out of the centre.
    return std::max(D - Outer, R * 0.34f - D);
  };
}

TShape Glyph(const std::string& AName) {
  const float C = 64;
  // Several names share one shape.
  if (AName == "sing" || AName == "microphone")
    return Union(Union(Box(48, 16, 80, 72, 16), Cut(Ring(C, 60, 28, 7), Box(20, 20, 108, 60, 0))),
                 Union(Line(C, 88, C, 104, 7), Line(46, 106, 82, 106, 7)));
  if (AName == "jukebox") return Union(Note(44, 92, 13, 60), Union(Note(88, 82, 13, 60), Line(44, 32, 88, 22, 10)));
  if (AName == "options" || AName == "game") return Gear(C, C, 48, 8);
  if (AName == "exit") return Union(Cut(Ring(C, 68, 40, 9), Box(48, 10, 80, 60, 0)), Line(C, 18, C, 64, 9));
  if (AName == "normal" || AName == "player" || AName == "avatar") return Person(C, 60, 1.4f);
  if (AName == "party") return Union(Person(C, 58, 1.2f), Union(Person(30, 70, 0.8f), Person(98, 70, 0.8f)));
  if (AName == "tournament")
    return Union(
        Union(Cut(Circle(C, 36, 36), Box(0, 0, 128, 36, 0)), Box(28, 24, 100, 38, 3)),
        Union(Union(Cut(Ring(30, 48, 16, 7), Box(30, 0, 128, 128, 0)), Cut(Ring(98, 48, 16, 7), Box(0, 0, 98, 128, 0))),
              Union(Line(C, 70, C, 94, 12), Box(38, 94, 90, 108, 4))));
  if (AName == "question")
    return Union(Ring(C, C, 54, 8),
                 Union(Cut(Ring(C, 50, 18, 9), Box(20, 50, C, 80, 0)), Union(Line(C, 66, C, 76, 9), Circle(C, 92, 6))));
  if (AName == "error")
    return Union(Cut(Poly({{C, 10}, {120, 112}, {8, 112}}), Poly({{C, 30}, {104, 102}, {24, 102}})),
                 Union(Line(C, 48, C, 78, 10), Circle(C, 92, 6)));
  if (AName == "info") return Union(Ring(C, C, 54, 8), Union(Line(C, 56, C, 94, 10), Circle(C, 38, 7)));
  if (AName == "harddisk")
    return Union(Cut(Box(14, 34, 114, 94, 12), Box(22, 42, 106, 86, 6)),
                 Union(Circle(92, 64, 7), Line(30, 64, 70, 64, 6)));
  if (AName == "lyrics")
    return Union(Union(Line(20, 36, 108, 36, 9), Line(20, 58, 96, 58, 9)),
                 Union(Line(20, 80, 108, 80, 9), Line(20, 102, 72, 102, 9)));
  if (AName == "notes") return Union(Union(Box(14, 28, 56, 44, 8), Box(48, 56, 100, 72, 8)), Box(30, 84, 114, 100, 8));
  if (AName == "video")
    return Union(Cut(Box(12, 30, 92, 98, 10), Box(20, 38, 84, 90, 4)),
                 Poly({{96, 50}, {118, 36}, {118, 92}, {96, 78}}));
  if (AName == "graphics")
    return Union(Cut(Box(10, 22, 118, 92, 8), Box(18, 30, 110, 84, 2)),
                 Union(Line(C, 92, C, 106, 8), Line(40, 108, 88, 108, 8)));
  if (AName == "sound")
    return Union(Poly({{16, 48}, {40, 48}, {70, 22}, {70, 106}, {40, 80}, {16, 80}}),
                 Union(Cut(Ring(70, C, 30, 7), Box(0, 0, 76, 128, 0)), Cut(Ring(70, C, 50, 7), Box(0, 0, 76, 128, 0))));
  if (AName == "themes")
    return Cut(Cut(Circle(C, C, 52), Circle(86, 88, 16)),
               Union(Circle(44, 40, 9), Union(Circle(74, 32, 9), Circle(36, 72, 9))));
  if (AName == "record") return Union(Ring(C, C, 52, 8), Circle(C, C, 26));
  if (AName == "network")
    return Union(Ring(C, C, 52, 7), Union(Union(Line(12, C, 116, C, 6), Line(C, 12, C, 116, 6)), [=](float X, float Y) {
                   return std::fabs(std::hypot((X - C) / 0.45f, Y - C) - 52) * 0.45f - 3.5f;
                 }));
  if (AName == "easy") return Union(Box(16, 80, 40, 112, 4), Box(52, 56, 76, 112, 4));
  // medium and hard reuse the shapes of the level below and add one bar each, so easy has two
  // bars, medium three, and hard adds a bar across the top.
  if (AName == "medium") return Union(Glyph("easy"), Box(88, 32, 112, 112, 4));
  if (AName == "hard") return Union(Glyph("medium"), Box(16, 16, 112, 24, 4));
  if (AName == "dynamic")
    return Union(Line(14, 96, 46, 56, 9), Union(Line(46, 56, 74, 80, 9), Line(74, 80, 112, 28, 9)));
  if (AName == "left") return Poly({{92, 16}, {92, 112}, {28, C}});
  if (AName == "right") return Poly({{36, 16}, {36, 112}, {100, C}});
  if (AName == "logo")
    return Union(Glyph("sing"), [=](float X, float Y) {
      // Sound waves on either side of the microphone.
      const float D = std::hypot(X - C, Y - 44);
      // Arcs appear only at points more than 40 from the vertical centre line, within radius 64,
      // and inside a cone opening to each side.
      const bool Side = std::fabs(X - C) > 40 && D < 64 && std::fabs(Y - 44) < std::fabs(X - C) * 0.8f;
      // Arcs repeat every 14 pixels: a fmod(D, 14) within 2.5 of 7 paints bands centred at D = 7,
      // 21, 35, 49 and 63, and 1e9 elsewhere leaves the union unchanged.
      return Side ? std::fabs(std::fmod(D, 14.0f) - 7) - 2.5f : 1e9f;
    });
  // Any other name draws a plain disc of radius 40.
  return Circle(C, C, 40);
}

}  // namespace

TImage DrawBackground(unsigned AAccent, int AVariant) {
  TCanvas Canvas(800, 600);
  const TPaint Top = Rgb(0x141B2D), Bottom = Rgb(0x080B14), Accent = Rgb(AAccent);
  // A distance of -1 covers every pixel fully; the base layer is an opaque vertical gradient from
  // Top to Bottom.
  Canvas.Fill([](float, float) { return -1.0f; }, [&](float, float Y) { return Mix(Top, Bottom, Y / 600); });
  // A soft glow of the screen's accent, placed per variant.
  const float GX = 160 + 240 * (AVariant % 3), GY = 120 + 180 * ((AVariant / 3) % 2);
  // AVariant places the glow: AVariant % 3 picks GX 160, 400 or 640, and (AVariant / 3) % 2 picks
  // GY 120 or 300, so variant 4 sits at (400, 300). Alpha falls off as a Gaussian of the distance,
  // with the vertical part stretched by 1.3 and the whole scaled by 520.
  Canvas.Fill([](float, float) { return -1.0f; },
              [&](float X, float Y) {
                const float D = std::hypot(X - GX, (Y - GY) * 1.3f) / 520;
                TPaint P = Accent;
                P.A = 0.5f * std::exp(-4 * D * D);
                return P;
              });
  // Two wide diagonal bands, faint, for depth.
  for (int Band = 0; Band < 2; ++Band) {
    // Example: band 1 of variant 1 has Offset 350, so its centre lies where the projection below
    // equals 650.
    const float Offset = 260.0f * Band + 90.0f * AVariant;
    Canvas.Fill(
        [=](float X, float Y) {
          // X * 0.5 + Y * 0.866 measures position along a direction 60 degrees below the x axis,
          // and each band is 140 pixels wide across that direction.
          const float U = (X * 0.5f + Y * 0.866f) - 300 - std::fmod(Offset, 600.0f);
          return std::fabs(U) - 70;
        },
        [&](float X, float) {
          TPaint P = Rgb(0xFFFFFF);
          P.A = 0.025f + 0.02f * (X / 800);
          return P;
        });
  }
  // The base fill is opaque, so dropping alpha loses nothing.
  return Canvas.Image(false);
}

TImage DrawPlate(int AW, int AH, float ARadius, bool AOutlineOnly, unsigned ATop, unsigned ABottom) {
  TCanvas Canvas(AW, AH);
  const float W = static_cast<float>(AW), H = static_cast<float>(AH);
  // Inset by one pixel so the anti-aliased edge stays on the canvas.
  const auto Shape = [=](float X, float Y) { return RoundRectDistance(X, Y, 1, 1, W - 1, H - 1, ARadius); };
  if (!AOutlineOnly) {
    Canvas.Fill(Shape, [&](float, float Y) { return Mix(Rgb(ATop), Rgb(ABottom), Y / H); });
    // A thin light edge at the top catches the eye as a highlight.
    Canvas.Fill([=](float X, float Y) { return std::max(Shape(X, Y), Y - H * 0.08f); }, Rgb(0xFFFFFF, 0.25f));
  }
  // The stroke is min(W, H) / 32 wide but at least 2: a 200 by 64 plate gets 2 and a 256 by 256
  // one gets 8. Outline-only plates draw just this ring in ATop at full opacity, while filled
  // plates get a white rim at 35%.
  Canvas.Stroke(Shape, std::max(2.0f, std::min(W, H) / 32),
                Rgb(AOutlineOnly ? ATop : 0xFFFFFF, AOutlineOnly ? 1.0f : 0.35f));
  return Canvas.Image(true);
}

TImage DrawBar(int AW, int AH, unsigned ATop, unsigned ABottom) {
  TCanvas Canvas(AW, AH);
  const float W = static_cast<float>(AW), H = static_cast<float>(AH);
  // Half the smaller side less the inset makes the ends semicircles: 300 by 20 gives R 9 on an
  // 18-high box.
  const float R = std::min(W, H) / 2 - 1;
  Canvas.Fill([=](float X, float Y) { return RoundRectDistance(X, Y, 1, 1, W - 1, H - 1, R); },
              [&](float, float Y) { return Mix(Rgb(ATop), Rgb(ABottom), Y / H); });
  return Canvas.Image(true);
}

TImage DrawVignette() {
  TCanvas Canvas(400, 300);
  Canvas.Fill([](float, float) { return -1.0f; },
              [](float X, float Y) {
                const float D = std::hypot((X - 200) / 200, (Y - 150) / 150);
                TPaint P = Rgb(0x000000);
                // Alpha starts at a normalised distance of 0.6 and reaches its cap of 0.6 at about
                // 1.27; the corners, at about 1.41, stay at the cap.
                P.A = std::clamp((D - 0.6f) * 0.9f, 0.0f, 0.6f);
                return P;
              });
  return Canvas.Image(true);
}

TImage DrawBand(int AW, int AH) {
  TCanvas Canvas(AW, AH);
  const float H = static_cast<float>(AH);
  Canvas.Fill([](float, float) { return -1.0f; },
              [=](float, float Y) {
                TPaint P = Rgb(0xFFFFFF);
                // Alpha ramps from 0 at the top and bottom edges to 1 a quarter of the height in,
                // so with AH 40 it is fully opaque from Y 10 to 30.
                const float Edge = std::min(Y, H - Y) / (H * 0.25f);
                P.A = std::clamp(Edge, 0.0f, 1.0f);
                return P;
              });
  return Canvas.Image(true);
}

TImage DrawIcon(const std::string& AGlyph) {
  TCanvas Canvas(128, 128);
  // The glyph is drawn in opaque white on a transparent canvas.
  Canvas.Fill(Glyph(AGlyph), Rgb(0xFFFFFF));
  return Canvas.Image(true);
}

TImage DrawKeyCap(const std::string& ALabel) {
  TCanvas Canvas(128, 64);
  // Inset by 2 so the 3-wide stroke stays inside the 128 by 64 cap.
  const auto Cap = [](float X, float Y) { return RoundRectDistance(X, Y, 2, 2, 126, 62, 12); };
  Canvas.Fill(Cap, [](float, float Y) { return Mix(Rgb(0xFFFFFF, 0.95f), Rgb(0xC0C6D0, 0.95f), Y / 64); });
  Canvas.Stroke(Cap, 3, Rgb(0x5A6378));
  const TPaint Ink = Rgb(0x1C2233);
  // "navi" draws four arrows and "updown" draws two; any other label is written with the dot
  // glyphs.
  if (ALabel == "navi") {
    Canvas.Fill(Poly({{64, 8}, {74, 22}, {54, 22}}), Ink);
    Canvas.Fill(Poly({{64, 56}, {74, 42}, {54, 42}}), Ink);
    Canvas.Fill(Poly({{34, 32}, {48, 22}, {48, 42}}), Ink);
    Canvas.Fill(Poly({{94, 32}, {80, 22}, {80, 42}}), Ink);
  } else if (ALabel == "updown") {
    Canvas.Fill(Poly({{64, 8}, {78, 26}, {50, 26}}), Ink);
    Canvas.Fill(Poly({{64, 56}, {78, 38}, {50, 38}}), Ink);
  } else {
    const float Scale = 4.5f;
    // Centres the text: "F2" at scale 4.5 is 49.5 wide, so X0 is 39.25, and its 7 rows span 31.5
    // from Y0 16.25.
    const float X0 = 64 - GlyphWidth(ALabel, Scale) / 2, Y0 = 32 - 3.5f * Scale;
    Canvas.Fill([=](float X, float Y) { return GlyphDistance(X, Y, ALabel, X0, Y0, Scale); }, Ink);
  }
  return Canvas.Image(true);
}

TImage DrawCoverPlaceholder() {
  TCanvas Canvas(256, 256);
  // Diagonal gradient: (X + Y) / 512 runs from 0 at the top left to 1 at the bottom right.
  Canvas.Fill([](float, float) { return -1.0f; },
              [](float X, float Y) { return Mix(Rgb(0x2A3550), Rgb(0x121826), (X + Y) / 512); });
  Canvas.Fill([](float X, float Y) { return RoundRectDistance(X, Y, 6, 6, 250, 250, 12); }, Rgb(0xFFFFFF, 0.0f));
  // Two note heads with stems, joined by the thick segment drawn next.
  Canvas.Fill(
      [](float X, float Y) {
        return std::min(std::min(CircleDistance(X, Y, 98, 178, 24), SegmentDistance(X, Y, 118, 178, 118, 70, 6)),
                        std::min(CircleDistance(X, Y, 170, 162, 24), SegmentDistance(X, Y, 190, 162, 190, 56, 6)));
      },
      Rgb(0x8C9AB8));
  Canvas.Fill([](float X, float Y) { return SegmentDistance(X, Y, 118, 74, 190, 60, 10); }, Rgb(0x8C9AB8));
  return Canvas.Image(false);
}

TImage DrawFlat(int AW, int AH) {
  TCanvas Canvas(AW, AH);
  // An opaque white rectangle of the requested size, kept with an alpha channel.
  Canvas.Fill([](float, float) { return -1.0f; }, Rgb(0xFFFFFF));
  return Canvas.Image(true);
}
