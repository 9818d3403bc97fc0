// cantovo-cli text: lays a text out exactly as the game prints it on the 800 x 600 virtual
// screen and prints the glyph quads as JSON; optionally draws it into a PNG.
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/Path.h"
#include "cli/Command.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/device/Graphics.h"
#include "graphics/text/TextDraw.h"
#include "graphics/text/TextFactory.h"
#include "graphics/textures/TextureManager.h"

namespace {

// Holds the parsed command line. An unset optional means the option was not given, and Parse fails
// unless Font, Size and Text are set.
struct TTextArgs {
  std::string Resources;
  std::optional<int> Font;
  std::optional<float> Size;
  std::optional<float> Aspect;
  bool Italic = false;
  float Align = 0;
  TTextPoint Pos;
  std::optional<float> Slide;
  // Both colors stay opaque white unless --color or --color2 replace them; alpha is always 1.
  TRGBA Color{1, 1, 1, 1}, Color2{1, 1, 1, 1};
  std::string Png;
  std::optional<std::string> Text;
};

// "A,B[,C]" with exactly ACount numbers.
bool ParseList(const std::string& AText, std::size_t ACount, float* AOut) {
  std::size_t Start = 0;
  for (std::size_t I = 0; I < ACount; ++I) {
    // Each number but the last ends at the next comma, and the last runs to the end of the text.
    // For "10,20" with ACount 2, this reads "10", then "20".
    const std::size_t Comma = I + 1 < ACount ? AText.find(',', Start) : AText.size();
    // A missing comma means the text holds too few numbers.
    if (Comma == std::string::npos || !CliParseNumber(AText.substr(Start, Comma - Start), AOut[I])) return false;
    Start = Comma + 1;
  }
  return true;
}

bool ParseColor(const std::string& AText, TRGBA& AColor) {
  float C[3];
  if (!ParseList(AText, 3, C)) return false;
  AColor = {C[0], C[1], C[2], 1};
  return true;
}

// Empty when the arguments are fine, else the usage error.
std::string Parse(const std::vector<std::string>& AArgs, TTextArgs& A) {
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    // Only text starting with "--" and longer than two characters is an option. "-", "--" and
    // everything else count as TEXT.
    const bool Switch = Arg.size() > 2 && Arg.rfind("--", 0) == 0;
    // --italic is the only option without a value, so it is checked before a value is taken.
    if (Arg == "--italic") {
      A.Italic = true;
      continue;
    }
    if (!Switch) {
      if (A.Text) return "only one TEXT";
      A.Text = Arg;
      continue;
    }
    // The value is taken before the option name is checked, so an unknown option at the very end
    // is reported as needing a value.
    if (++I == AArgs.size()) return Arg + " needs a value";
    const std::string& V = AArgs[I];
    int Int = 0;
    float Float = 0;
    if (Arg == "--resources") {
      // The trailing delimiter lets file names be appended straight to the resources folder.
      A.Resources = IncludeTrailingPathDelimiter(V);
    } else if (Arg == "--font") {
      if (!CliParseNumber(V, Int) || Int < 0) return "--font needs a font number";
      A.Font = Int;
    } else if (Arg == "--size") {
      // Writing the test as !(Float > 0) also rejects NaN.
      if (!CliParseNumber(V, Float) || !(Float > 0)) return "--size needs a positive number";
      A.Size = Float;
    } else if (Arg == "--aspect") {
      if (!CliParseNumber(V, Float) || !(Float > 0)) return "--aspect needs a positive number";
      A.Aspect = Float;
    } else if (Arg == "--align") {
      if (!CliParseNumber(V, Int) || Int < 0 || Int > 2) return "--align needs 0, 1 or 2";
      A.Align = static_cast<float>(Int);
    } else if (Arg == "--pos") {
      float P[2];
      if (!ParseList(V, 2, P)) return "--pos needs X,Y";
      A.Pos = {P[0], P[1]};
    } else if (Arg == "--slide") {
      if (!CliParseNumber(V, Float)) return "--slide needs a number";
      A.Slide = Float;
    } else if (Arg == "--color") {
      if (!ParseColor(V, A.Color)) return "--color needs R,G,B";
    } else if (Arg == "--color2") {
      if (!ParseColor(V, A.Color2)) return "--color2 needs R,G,B";
    } else if (Arg == "--png") {
      A.Png = V;
    } else {
      return "unknown option \"" + Arg + "\"";
    }
  }
  // Required options are checked after the loop, so they may appear anywhere on the line.
  if (!A.Font) return "--font N is needed";
  if (!A.Size) return "--size S is needed";
  if (!A.Text) return "TEXT is needed";
  return {};
}

nlohmann::json Pairs(const std::array<TTextPoint, 4>& APoints) {
  nlohmann::json List = nlohmann::json::array();
  for (const TTextPoint& P : APoints) List.push_back({P.X, P.Y});
  return List;
}

nlohmann::ordered_json Describe(float AWidth, TTextPoint APen, const std::vector<TTextQuad>& AQuads) {
  nlohmann::ordered_json Quads = nlohmann::ordered_json::array();
  for (const TTextQuad& Q : AQuads)
    Quads.push_back(nlohmann::ordered_json{
        {"corners", Pairs(Q.Corners)}, {"tex", Pairs(Q.Tex)}, {"color", {Q.Color.R, Q.Color.G, Q.Color.B, Q.Color.A}}});
  return {{"width", AWidth}, {"pen", {APen.X, APen.Y}}, {"quads", Quads}};
}

int RunText(const std::vector<std::string>& AArgs) {
  TTextArgs A;
  if (const std::string Error = Parse(AArgs, A); !Error.empty()) return CliUsageError("text: " + Error);
  // Without --resources, the folder comes from the detected installation layout.
  const std::string Dir = A.Resources.empty() ? TPath(TPath::DetectLayout()).ResourcesPath : A.Resources;

  std::unique_ptr<TOffscreenGraphics> Screen;
  TTextureManager* Manager = nullptr;
  // A screen and texture manager are created only for --png. Without it, Manager stays null and
  // only the layout is computed.
  if (!A.Png.empty()) {
    Screen = std::make_unique<TOffscreenGraphics>();
    if (std::string Error; !Screen->Open(Error)) {
      std::cerr << "cantovo-cli text: " << Error << "\n";
      return ceFailure;
    }
    // As the game loads them: the pages get mipmaps.
    Screen->Graphics().CreateTextureManager();
    Screen->Graphics().Mipmapping = true;
    // TextureManager is the global that CreateTextureManager has just made. It loads from the same
    // folder as the fonts.
    TextureManager->ResourcePath = Dir;
    Manager = TextureManager.get();
  }
  std::unique_ptr<TText> Printer;
  try {
    // Font loading failures arrive as EFontError and end the command with ceFailure.
    Printer = CreateText(Dir, Manager);
  } catch (const EFontError& E) {
    std::cerr << "cantovo-cli text: " << E.what() << "\n";
    return ceFailure;
  }

  // Every setting reaches the printer before measuring and layout, because Width and Quads depend
  // on all of them.
  if (A.Aspect) Printer->SetDisplayAspect(*A.Aspect);
  Printer->SetFont(*A.Font);
  Printer->SetSize(*A.Size);
  Printer->SetItalic(A.Italic);
  Printer->SetAlign(A.Align);
  Printer->SetColor(A.Color);
  Printer->SetColor2(A.Color2);
  Printer->SetPosition(A.Pos.X, A.Pos.Y);
  const float Width = Printer->GetWidth(*A.Text);
  // Uses the slide layout with the --slide value when one is given, otherwise the plain layout.
  const auto Quads = A.Slide ? Printer->LayoutSlide(*A.Text, *A.Slide) : Printer->Layout(*A.Text);
  // The pen position is read after the layout has run.
  std::cout << Describe(Width, Printer->Pen(), Quads).dump() << "\n";

  if (Screen) {
    // The same quads printed as JSON are drawn on black into the offscreen screen, and SavePng
    // then writes that screen.
    Screen->Graphics().ClearBackground({0, 0, 0});
    SendTextQuads(Printer->Characters().PageTexture(), Quads);
    Printer.reset();  // the pages go while the context is there
    if (!Screen->SavePng(A.Png)) {
      std::cerr << "cantovo-cli text: cannot write " << A.Png << "\n";
      return ceUsage;
    }
  }
  return ceOk;
}

const TCliRegistration TextRegistration({"text",
                                     "text [--resources DIR] --font N --size S [--aspect A] [--italic] "
                                     "[--align 0|1|2] [--pos X,Y] [--slide D] [--color R,G,B] [--color2 R,G,B] "
                                     "[--png OUT] TEXT",
                                     "Lays TEXT out as the game prints it and prints the glyph quads as JSON.",
                                     RunText});

}  // namespace
