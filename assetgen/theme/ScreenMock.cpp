/*
 * Draws a rough picture of one screen from the model's INI sections at AScale times 800 x 600.
 * TMock indexes the sections by name, draws model pictures on first use and caches them by texture
 * name, and paints onto its canvas with a distance function plus a paint. Positions are in theme
 * units and are multiplied by Scale only when filling. DrawScreenMock paints black and then the
 * background. It walks the screen's own sections in model order as buttons, selectors,
 * collections, statics or texts, and skips parts that their owner draws. It ends with the tree
 * nodes whose Type is "screen" plus the lower-cased prefix.
 */
#include "assetgen/theme/ScreenMock.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "assetgen/theme/Canvas.h"

namespace {

using TKeys = std::map<std::string, std::string>;

// Drawing state for one mock. The model reference must outlive it.
struct TMock {
  const TThemeModel& Model;
  std::map<std::string, TKeys> Sections;
  std::map<std::string, TImage> Pictures;  // by texture name
  TCanvas Canvas;
  float Scale;

  TMock(const TThemeModel& AModel, int AScale)
      : Model(AModel), Canvas(800 * AScale, 600 * AScale), Scale(static_cast<float>(AScale)) {
    // Sections with the same name collapse here, and the later one's keys replace the earlier
    // one's.
    for (const TIniOutSection& S : AModel.Sections()) Sections[S.Name] = TKeys(S.Keys.begin(), S.Keys.end());
  }

  const TKeys* Find(const std::string& AName) const {
    const auto It = Sections.find(AName);
    return It == Sections.end() ? nullptr : &It->second;
  }
  static float Num(const TKeys& K, const char* AKey, float ADefault) {
    const auto It = K.find(AKey);
    // std::stof throws on a value that does not start with a number, so one malformed key aborts
    // the whole mock.
    return It == K.end() ? ADefault : std::stof(It->second);
  }
  static std::string Str(const TKeys& K, const char* AKey) {
    const auto It = K.find(AKey);
    return It == K.end() ? std::string() : It->second;
  }

  // Theme colours from [Colors]; the colour option's shades and the player colours approximated.
  TPaint Colour(const std::string& AName) const {
    static const std::map<std::string, std::uint32_t> Shades = {
        {"ColorLightest", 0xA8C4FF}, {"ColorLight", 0x5F8FF0}, {"ColorDark", 0x2F55B0}, {"ColorDarkest", 0x1A2F66},
        {"P1Light", 0x6FA0FF},       {"P1Dark", 0x2F55B0},     {"P2Light", 0xFF7070},   {"P2Dark", 0xA03030},
        {"P3Light", 0x70E070},       {"P3Dark", 0x30A030},     {"P4Light", 0xFFB060},   {"P4Dark", 0xB06A20},
        {"P5Light", 0xD080FF},       {"P5Dark", 0x7A3AA8},     {"P6Light", 0x60E0E0},   {"P6Dark", 0x208A8A}};
    // The fixed shades are checked first, so they win over a [Colors] entry of the same name.
    if (const auto It = Shades.find(AName); It != Shades.end()) return Rgb(It->second);
    if (const TKeys* Colors = Find("Colors"))
      if (const auto It = Colors->find(AName); It != Colors->end()) {
        int R = 255, G = 255, B = 255;
        // Components that fail to parse stay at 255: "0 128" gives (0, 128, 255).
        std::sscanf(It->second.c_str(), "%d %d %d", &R, &G, &B);
        return {R / 255.0f, G / 255.0f, B / 255.0f, 1};
      }
    // An unknown or empty name gives white, which leaves a tinted picture's colours unchanged.
    return Rgb(0xFFFFFF);
  }

  const TImage* Picture(const std::string& ATex) {
    if (ATex.empty()) return nullptr;
    if (const auto It = Pictures.find(ATex); It != Pictures.end()) return &It->second;
    // Aliases share the file of their picture.
    for (const TPicture& P : Model.Pictures())
      if (P.Name == ATex) return &(Pictures[ATex] = ConvertChannels(P.Draw(), 4));
    return nullptr;
  }

  void Blit(const TImage& AImage, float X, float Y, float W, float H, TPaint ATint) {
    // At scale 2, X = 10 and W = 100 cover canvas pixels 20 to 220.
    const float X0 = X * Scale, Y0 = Y * Scale, X1 = (X + W) * Scale, Y1 = (Y + H) * Scale;
    if (W <= 0 || H <= 0) return;
    Canvas.Fill(
        [=](float PX, float PY) { return std::max(std::max(X0 - PX, PX - X1), std::max(Y0 - PY, PY - Y1)); },
        [&](float PX, float PY) {
          // Nearest-neighbour sampling. The clamp keeps the right and bottom edges, where the
          // ratio reaches 1, from indexing one past the image.
          const int SX = std::clamp(static_cast<int>((PX - X0) / (X1 - X0) * AImage.Width), 0, AImage.Width - 1);
          const int SY = std::clamp(static_cast<int>((PY - Y0) / (Y1 - Y0) * AImage.Height), 0, AImage.Height - 1);
          const std::uint8_t* S = AImage.Pixel(SX, SY);
          return TPaint{S[0] / 255.0f * ATint.R, S[1] / 255.0f * ATint.G, S[2] / 255.0f * ATint.B,
                        S[3] / 255.0f * ATint.A};
        });
  }

  void Static(const TKeys& K, float OX, float OY) {
    // Only the literal "0" hides a section. A missing or any other value shows it.
    if (Str(K, "Visible") == "0") return;
    TPaint Tint = Colour(Str(K, "Color"));
    Tint.A = Num(K, "Alpha", 1);
    if (const TImage* P = Picture(Str(K, "Tex")))
      Blit(*P, OX + Num(K, "X", 0), OY + Num(K, "Y", 0), Num(K, "W", 0), Num(K, "H", 0), Tint);
  }

  // A text as a bar as tall as its letters and about as wide as the key is long.
  void Text(const TKeys& K, float OX, float OY) {
    if (Str(K, "Visible") == "0") return;
    const std::string Text = Str(K, "Text");
    const float Size = Num(K, "Size", 9), Height = Size * 1.6f;
    // With the default size 9 the bar is 14.4 high, and "Hello" is 5 × 9 × 0.7 = 31.5 wide. An
    // empty text is drawn as an 8-character bar.
    const float Width = std::max(3.0f, static_cast<float>(Text.empty() ? 8 : Text.size()) * Size * 0.7f);
    const int Align = static_cast<int>(Num(K, "Align", 0));
    // Align 1 centres the bar on X and Align 2 ends it at X. Any other value starts it there.
    const float X = OX + Num(K, "X", 0) - (Align == 1 ? Width / 2 : Align == 2 ? Width : 0);
    const float Y = OY + Num(K, "Y", 0) + Size * 0.4f;
    TPaint Tint = Colour(Str(K, "Color"));
    // Texts without a Text key are drawn faint, so empty slots stay visible but distinct.
    Tint.A = Text.empty() ? 0.35f : 0.9f;
    const float S = Scale;
    Canvas.Fill(
        [=](float PX, float PY) {
          // Corner radius is a third of the bar height.
          return RoundRectDistance(PX, PY, X * S, Y * S, (X + Width) * S, (Y + Height) * S, Height * S / 3);
        },
        Tint);
  }

  void List(const std::string& AName, float OX, float OY, bool ATexts) {
    // Numbering stops at the first gap: with Static1, Static2 and Static4, only the first two are
    // drawn.
    for (int N = 1;; ++N) {
      const TKeys* K = Find(AName + std::to_string(N));
      if (!K) break;
      ATexts ? Text(*K, OX, OY) : Static(*K, OX, OY);
    }
  }

  void Button(const std::string& AName, const TKeys& K, bool ASelected) {
    if (Str(K, "Visible") == "0") return;
    // The selected button uses the S keys and the others the D keys, so exactly one button per
    // screen shows the selected look.
    TPaint Tint = Colour(Str(K, ASelected ? "SColor" : "DColor"));
    Tint.A = Num(K, ASelected ? "SAlpha" : "DAlpha", 1);
    const float X = Num(K, "X", 0), Y = Num(K, "Y", 0);
    if (const TImage* P = Picture(Str(K, "Tex"))) Blit(*P, X, Y, Num(K, "W", 0), Num(K, "H", 0), Tint);
    // Statics and texts of the button are offset by the button's own X and Y.
    List(AName + "Static", X, Y, false);
    List(AName + "Text", X, Y, true);
  }

  // A tree node and its children (children are placed relative to their parent). Templates
  // that screens clone (invisible) are drawn as the screens would place their copies.
  void Node(const std::string& ASection, float OX, float OY, bool ARoot) {
    const TKeys* K = Find(ASection);
    if (!K) return;
    const std::string Name = Str(*K, "Name"), Type = Str(*K, "Type");
    const float X = OX + Num(*K, "X", 0), Y = OY + Num(*K, "Y", 0);
    // FullName, when present, replaces the section name as the prefix for numbered children.
    const std::string Prefix = K->count("FullName") ? Str(*K, "FullName") : ASection;
    auto Children = [&](float AX, float AY) {
      // Children are Prefix_1, Prefix_2, … up to the first missing number, each placed relative to
      // the position passed in.
      for (int N = 1; Find(Prefix + "_" + std::to_string(N)); ++N)
        Node(Prefix + "_" + std::to_string(N), AX, AY, false);
    };
    if (Name == "sample") {
      // The template itself is not drawn, only its children, five times 50 units apart.
      for (int I = 0; I < 5; ++I) Children(X, Y + 50 * I);
      return;
    }
    if (Name == "samples" && !Find(Prefix + "_2")) return;  // the restart hint shows only after a change
    if (Name == "samples") {
      // Help lines: key caps in the first column, the description in the fourth.
      for (int Row = 0; Row < 4; ++Row) {
        // Placed from the parent's offset, not from this node's X and Y.
        Node(Prefix + "_1", OX, OY + 40 * Row, false);
        Node(Prefix + "_2", OX + 210, OY + 40 * Row, false);
      }
      return;
    }
    // A root node is drawn even when marked invisible, because screens show their root. Invisible
    // children are skipped with their subtrees.
    if (!ARoot && Str(*K, "Visible") == "0") return;
    if (Type == "static" || Type == "button") {
      TPaint Tint = Colour(Str(*K, "Color"));
      Tint.A = Num(*K, "Alpha", 1);
      if (const TImage* P = Picture(Str(*K, "Tex"))) Blit(*P, X, Y, Num(*K, "W", 0), Num(*K, "H", 0), Tint);
    } else if (Type == "text") {
      TKeys Text = *K;
      // Tree texts carry AlignH, while Text reads Align. Visible is removed because it was already
      // checked above, and an invisible root would otherwise vanish again inside Text.
      Text["Align"] = IniNumber(Num(*K, "AlignH", 0));
      Text.erase("Visible");
      // Passes the parent offset because Text adds the node's own X and Y itself.
      this->Text(Text, OX, OY);
    }
    if (Name == "buttonsample") {
      // Two extra copies 65 units left and right. The left one uses ColorLight and the right one
      // the node's own colour, each with its children.
      for (const float DX : {-65.0f, 65.0f}) {
        const float BX = X + DX;
        if (const TImage* P = Picture(Str(*K, "Tex")))
          Blit(*P, BX, Y, Num(*K, "W", 0), Num(*K, "H", 0), Colour(DX < 0 ? "ColorLight" : Str(*K, "Color")));
        Children(BX, Y);
      }
      return;
    }
    Children(X, Y);
  }

  void Collection(const std::string& AName, const TKeys& K) {
    // A collection's statics and texts are drawn relative to its X and Y.
    if (Str(K, "Visible") == "0") return;
    const float X = Num(K, "X", 0), Y = Num(K, "Y", 0);
    List(AName + "Static", X, Y, false);
    List(AName + "Text", X, Y, true);
  }
};

// Which screen a section belongs to: the longest prefix that starts its name.
std::string ScreenOf(const std::string& ASection) {
  // "OptionsGameX" matches both "Options" and "OptionsGame", and the longer one wins. A name with
  // no matching prefix gives an empty string.
  std::string Best;
  for (const std::string& P : MockScreens())
    if (ASection.rfind(P, 0) == 0 && P.size() > Best.size()) Best = P;
  return Best;
}

bool EndsWithNumberedPart(const std::string& AName, const char* APart) {
  // The last occurrence is used, so "MainButton1Text2" splits at "Text".
  const std::size_t At = AName.rfind(APart);
  // A name that starts with the part has no owner name before it.
  if (At == std::string::npos || At == 0) return false;
  const std::size_t Digits = At + std::string(APart).size();
  // At least one character must follow the part, and all of them must be digits. "MainText" and
  // "MainText1a" do not qualify.
  return Digits < AName.size() && std::all_of(AName.begin() + static_cast<long>(Digits), AName.end(),
                                              [](char C) { return C >= '0' && C <= '9'; });
}

}  // namespace

// Prefixes are matched by ScreenOf. Both a short prefix and its longer extensions ("Song" and
// "SongMenu") are listed, so the longest match decides.
const std::vector<std::string>& MockScreens() {
  static const std::vector<std::string> Screens = {"Loading",
                                                   "Main",
                                                   "Mode",
                                                   "MicrophoneCount",
                                                   "PlayerCount",
                                                   "Name",
                                                   "Level",
                                                   "NowPlaying",
                                                   "Song",
                                                   "SongMenu",
                                                   "Jukebox",
                                                   "Sing",
                                                   "Score",
                                                   "Top5",
                                                   "Options",
                                                   "OptionsGame",
                                                   "OptionsGraphics",
                                                   "OptionsSound",
                                                   "OptionsLyrics",
                                                   "OptionsThemes",
                                                   "OptionsRecord",
                                                   "OptionsNetwork",
                                                   "Help",
                                                   "Popup"};
  return Screens;
}

TImage DrawScreenMock(const TThemeModel& AModel, const std::string& APrefix, int AScale) {
  TMock M(AModel, AScale);
  // A distance of -1 everywhere marks the whole canvas as inside.
  M.Canvas.Fill([](float, float) { return -1.0f; }, Rgb(0x000000));
  // Overlays are shown over the main menu.
  if (APrefix == "Popup" || APrefix == "Help" || APrefix == "SongMenu")
    if (const TImage* P = M.Picture(APrefix == "SongMenu" ? "BGSong" : "BGMain"))
      M.Blit(*P, 0, 0, 800, 600, Rgb(0xFFFFFF));
  // The screen's Background section, if its picture is found, covers the whole screen untinted.
  if (const TKeys* B = M.Find(APrefix + "Background"))
    if (const TImage* P = M.Picture(TMock::Str(*B, "Tex"))) M.Blit(*P, 0, 0, 800, 600, Rgb(0xFFFFFF));
  // The first button section in model order is drawn selected.
  bool FirstButton = true;
  const char* const Parts[] = {"Static", "Text"};
  for (const TIniOutSection& S : AModel.Sections()) {
    const std::string& Name = S.Name;
    // Tree nodes (they have a Type) are drawn from the tree below.
    if (ScreenOf(Name) != APrefix || Name == APrefix + "Background" || M.Find(Name)->count("Type")) continue;
    // Parts of buttons and collections are drawn with their owner; a screen's own lists
    // (MainStatic1, MainText1) have no owner section.
    const bool Owned = std::any_of(std::begin(Parts), std::end(Parts), [&](const char* APart) {
      // The owner is the name before the last part: "MainButton1Text2" belongs to "MainButton1"
      // when such a section exists.
      return EndsWithNumberedPart(Name, APart) && M.Find(Name.substr(0, Name.rfind(APart)));
    });
    if (Owned) continue;
    // Arrow sections are drawn beside their selectors, not on their own.
    if (Name.find("Arrow") != std::string::npos) continue;
    const TKeys& K = *M.Find(Name);
    if (Name.find("Button") != std::string::npos) {
      M.Button(Name, K, FirstButton);
      FirstButton = false;
    } else if (Name.rfind("Origin", 0) == 0) {
      // Origin sections are templates that selectors reference and are never drawn directly.
      continue;
    } else if (Name.find("Select") != std::string::npos && K.count("Origin")) {
      // A selector: its template's look at its own row.
      if (const TKeys* T = M.Find("Origin" + TMock::Str(K, "Origin"))) {
        // The row's Y comes from the selector, and X, size and picture come from its template.
        const float Y = TMock::Num(K, "Y", 0), X = TMock::Num(*T, "X", 0);
        if (const TImage* P = M.Picture(TMock::Str(*T, "Tex")))
          M.Blit(*P, X, Y, TMock::Num(*T, "W", 0), TMock::Num(*T, "H", 0), M.Colour(TMock::Str(*T, "DColor")));
        // The value strip starts W + SkipX right of the row and is 460 wide; the arrows sit on it.
        const float Strip = X + TMock::Num(*T, "W", 0) + TMock::Num(*T, "SkipX", 0);
        if (const TImage* P = M.Picture(TMock::Str(*T, "TexSBG")))
          M.Blit(*P, Strip, Y, 460, TMock::Num(*T, "H", 0), M.Colour("Panel"));
        // The label starts at the template's X and 12 units lower. Text then shifts it 12 units
        // right through the OX argument.
        TKeys Label = {{"X", TMock::Str(*T, "X")},
                       {"Y", std::to_string(Y + 12)},
                       {"Size", "9"},
                       {"Color", "TextMain"},
                       {"Text", TMock::Str(K, "Text")}};
        M.Text(Label, 12, 0);
        // The arrows are 32 × 32, placed at their own offsets from the value strip and tinted
        // TextDim.
        for (const char* Side : {"Left", "Right"})
          if (const TKeys* A = M.Find(std::string("OriginButtonArrow") + Side))
            if (const TImage* P = M.Picture(TMock::Str(*A, "Tex")))
              M.Blit(*P, Strip + TMock::Num(*A, "X", 0), Y + TMock::Num(*A, "Y", 0), 32, 32, M.Colour("TextDim"));
      }
    } else if (Name.find("Collection") != std::string::npos) {
      // Collections of a list are templates the screens place; show the sing boxes and the
      // score cards of two players.
      if (!EndsWithNumberedPart(Name, "Collection") || Name.find("SingSingData") != std::string::npos ||
          Name == "ScoreScoreCollection2" || Name == "ScoreScoreCollection3")
        M.Collection(Name, K);
    } else if (K.count("Tex") || K.count("W")) {
      // Any remaining section with a texture or width is drawn as a static. Otherwise it is drawn
      // as a text if it has a size, and sections with neither are ignored.
      M.Static(K, 0, 0);
    } else if (K.count("Size")) {
      M.Text(K, 0, 0);
    }
  }
  std::string Type = "screen" + APrefix;
  // "OptionsGame" becomes "screenoptionsgame", the Type that marks its tree roots.
  for (char& C : Type) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (const TIniOutSection& S : AModel.Sections())
    if (M.Find(S.Name)->count("Type") && TMock::Str(*M.Find(S.Name), "Type") == Type) M.Node(S.Name, 0, 0, true);
  return M.Canvas.Image(false);
}
