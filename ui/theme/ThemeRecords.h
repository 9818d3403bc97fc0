/*
 * Plain records with in-class defaults that the theme loaders fill in field by field. A colour is
 * held twice, as a name and as ColR/ColG/ColB components, and the defaults pair "White" or "white"
 * with 1, 1, 1. TThemeButton, TThemeCollection and TThemeOrigins nest statics and texts, and
 * TThemeSelect embeds two whole buttons. TThemeOrigins holds the template records that a section
 * can name as its Origin.
 */
#pragma once
// The plain records screens build their widgets from, read from sections with fixed names.
// Each record lists its fields once, in VisitFields, for anything that walks them by name
// (the command line's JSON output, tests).
#include <string>
#include <vector>

// Background of a screen: a texture, a colour, a TexType that defaults to "rgb colored", and an
// integer Effect.
struct TThemeBackground {
  std::string Tex, Color;
  float ColR = 1, ColG = 1, ColB = 1;
  std::string TexType = "rgb colored";
  int Effect = 0;
};

// One text: position, width and the select and deselect variants, with alpha and intensity fields
// that default to 1, so a text with no keys is fully opaque and white.
struct TThemeText {
  std::string Origin;
  float X = 0, XS = 0, Y = 0, Z = 0, W = 0, WS = 0;
  int WStyle = 0;
  float SelectX = 0, SelectXS = 0, SelectY = 0, DeselectX = 0, DeselectXS = 0, DeselectY = 0;
  float A = 1, SA = 1, DA = 1, I = 1, SI = 1, DI = 1;
  std::string Color = "White";
  float ColR = 1, ColG = 1, ColB = 1;
  int Font = 0;
  float Size = 0, SelectSize = 0, DeselectSize = 0, Align = 0, ScaleRes = 1;
  std::string Text;
  float Reflection = 0, ReflectionSpacing = 0;
  bool Visible = true;
};

// One picture: the texture, its type and filter, its placement, and a texture rectangle whose
// corners default to 0,0 and 1,1. Hue starts at -1 rather than 0.
struct TThemeStatic {
  std::string Name, Origin, Tex, Typ = "static", TexType = "rgb", Filter = "linear";
  float X = 0, XS = 0, Y = 0, W = 0, WS = 0, H = 0, Z = 0, Align = 0;
  std::string Slice;
  float Alpha = 1;
  std::string Color = "White";
  float ColR = 1, ColG = 1, ColB = 1, Hue = -1;
  float TexX1 = 0, TexY1 = 0, TexX2 = 1, TexY2 = 1, FadeScaleW = 1, FadeScaleH = 1;
  float Reflection = 0, ReflectionSpacing = 0;
  std::string Shader;
  float Shadow = 0;
  bool Visible = true;
};

// Three parallel sets of placement fields, plain, S-prefixed and D-prefixed, each with position,
// size, Z and a Size of 1, together with matching intensity, alpha and colour sets. The Static and
// Text lists let a button carry its own pictures and texts. KeyLeft, KeyRight, KeyUp and KeyDown
// start at -1.
struct TThemeButton {
  std::string Origin;
  std::vector<TThemeStatic> Static;
  std::vector<TThemeText> Text;
  std::string Tex, Tex2;
  float X = 0, XS = 0, Y = 0, W = 0, WS = 0, H = 0, Z = 0, Size = 1;
  float SX = 0, SXS = 0, SY = 0, SW = 0, SWS = 0, SH = 0, SZ = 0, SSize = 1;
  float DX = 0, DXS = 0, DY = 0, DW = 0, DWS = 0, DH = 0, DZ = 0, DSize = 1;
  float Align = 0, ScaleRes = 0;
  std::string Slice;
  float Int = 1, Alpha = 1, SInt = 1, SAlpha = 1, DInt = 1, DAlpha = 1;
  std::string Color = "white";
  float ColR = 1, ColG = 1, ColB = 1;
  std::string SColor = "white";
  float SColR = 1, SColG = 1, SColB = 1;
  std::string DColor = "white";
  float DColR = 1, DColG = 1, DColB = 1;
  bool Visible = true;
  std::string TexType = "rgb";
  float TexX1 = 0, TexY1 = 0, TexX2 = 1, TexY2 = 1, Reflection = 0, ReflectionSpacing = 0;
  int KeyLeft = -1, KeyRight = -1, KeyUp = -1, KeyDown = -1;
};

// Unlike the other records, its position and size are integers. It holds six colour sets, each a
// name plus RGB, and two complete button records for the arrows, so copying it also copies their
// static and text lists.
struct TThemeSelect {
  std::string Origin, Text, Tex, TexSBG;
  int X = 0, Y = 0, W = 0, H = 0;
  std::string SliceMain, SliceOptions;
  int SkipX = 0;
  std::string Mode = "slide";
  int Fields = 5;
  std::string Color = "white", DColor = "white", TColor = "white", TDColor = "white", STColor = "white",
              STDColor = "white";
  float ColR = 1, ColG = 1, ColB = 1, DColR = 1, DColG = 1, DColB = 1, TColR = 1, TColG = 1, TColB = 1;
  float TDColR = 1, TDColG = 1, TDColB = 1, STColR = 1, STColG = 1, STColB = 1, STDColR = 1, STDColG = 1, STDColB = 1;
  float Int = 1, DInt = 1, TInt = 1, TDInt = 1, STInt = 1, STDInt = 1, A = 1, DA = 1, TA = 1, TDA = 1;
  float Reflection = 0, ReflectionSpacing = 0;
  TThemeButton ButtonArrowLeft, ButtonArrowRight;
};

// A group of statics and texts that shares one X, XS, Y and Z.
struct TThemeCollection {
  std::vector<TThemeStatic> Static;
  std::vector<TThemeText> Text;
  float X = 0, XS = 0, Y = 0, Z = 0;
  bool Visible = true;
};

// The Z and collection list of the sing notes, sing data and score sections.
struct TThemeCollections {
  float Z = 0;
  std::vector<TThemeCollection> Collections;
};

// Non-zero defaults, so a cover with no keys still has a 300 by 200 box at 300,190 and style 4.
struct TThemeCover {
  int X = 300, Y = 190, W = 300, H = 200, Style = 4, Reflections = 0;
};

// Every field is an int, Visible and Alpha included; Alpha defaults to 1.
struct TThemeEqualizer {
  int Visible = 0, Direction = 0, Alpha = 1, Space = 1, X = 0, Y = 0, Z = 1, PieceW = 8, PieceH = 8, Bands = 5,
      Length = 12;
};

// Each random amount is an int beside its float base, for example X with XRandom and dX with
// dXRandom. X2, Y2 and dA start at -1, and W is 0 while WS and H are 16.
struct TThemeEffect {
  bool Enabled = false;
  float Chance = 0, X = 0;
  int XRandom = 0;
  float dX = 0;
  int dXRandom = 0;
  float X2 = -1, Y = 0;
  int YRandom = 0;
  float dY = 0;
  int dYRandom = 0;
  float Y2 = -1, A = 1, dA = -1;
  std::string Color = "White";
  float ColR = 1, ColG = 1, ColB = 1;
  std::string ColorRandom = "Black";
  float ColRRandom = 0, ColGRandom = 0, ColBRandom = 0;
  float W = 0, WS = 16, dW = 0, H = 16, dH = 0;
  float Frame = 0, dFrame = 0;
};

// Whether an effect emits anything: a chance that is 0, negative or not finite never does (an
// emitter waiting for a "hit" would otherwise loop for ever).
bool EffectEmits(const TThemeEffect& AEffect);

// One list per kind of origin template: static, text, button and select.
struct TThemeOrigins {
  std::vector<TThemeStatic> Static;
  std::vector<TThemeText> Text;
  std::vector<TThemeButton> Button;
  std::vector<TThemeSelect> Select;
};
