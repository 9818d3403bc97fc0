/*
 * Turns the ini sections of a theme into typed records: texts, statics, buttons, selects,
 * collections, backgrounds, covers, equalizers and effects. LoadOrigins reads every section
 * starting with OriginStatic, OriginText, OriginButton or OriginSelect as a template, using a
 * loader without templates; the other loaders look up a section's Origin key among those and take
 * each unset key from the template, else from the record's initial value. Numbered sections become
 * lists, and texture names go through CheckTexture, which may throw.
 */
#include "ui/theme/ThemeLoaders.h"

#include <cmath>

#include "ui/theme/Theme.h"

namespace {

// The first template whose Origin equals AOrigin exactly; an empty AOrigin never matches. The
// pointer is into ATemplates, and callers copy the record at once.
template <typename TRecord>
const TRecord* FindTemplate(const std::vector<TRecord>& ATemplates, const std::string& AOrigin) {
  if (AOrigin.empty()) return nullptr;
  for (const TRecord& Template : ATemplates)
    if (Template.Origin == AOrigin) return &Template;
  return nullptr;
}

bool StartsWith(const std::string& AName, std::string_view APrefix) {
  // Needs at least one character after the prefix, so a section named just OriginText does not
  // count; only the prefix part goes through SameIniName.
  return AName.size() > APrefix.size() && SameIniName(std::string_view(AName).substr(0, APrefix.size()), APrefix);
}

// "PREVIOUS_PLAYER" and friends, or a number.
int KeyValue(const TThemeReader& R, const std::string& S, const char* AKey,
             std::initializer_list<std::pair<const char*, int>> ANames) {
  // The value is first matched exactly against the names; otherwise the key is read as an integer,
  // -1 when absent.
  const std::string Value = R.String(S, AKey, "");
  for (const auto& [Name, Number] : ANames)
    if (Value == Name) return Number;
  return R.Integer(S, AKey, -1);
}

}  // namespace

// Stops at the first missing number: with Foo1, Foo2 and Foo4 present, "Foo" gives Foo1 and Foo2
// only.
std::vector<std::string> NumberedSections(const TThemeReader& AReader, const std::string& AName) {
  std::vector<std::string> Names;
  for (int N = 1;; ++N) {
    std::string Name = AName + std::to_string(N);
    if (!AReader.HasSection(Name)) break;
    Names.push_back(std::move(Name));
  }
  return Names;
}

bool EffectEmits(const TThemeEffect& AEffect) {
  // A chance of exactly 0 passes the loader but emits nothing here, as does a disabled effect.
  return AEffect.Enabled && std::isfinite(AEffect.Chance) && AEffect.Chance > 0;
}

void TThemeLoaders::Colour(const std::string& ASection, const char* AKey, const std::string& ADefault,
                           std::string& AName, float& AR, float& AG, float& AB) const {
  // The name is stored as read and the three channels are looked up from it through ThemeColor.
  AName = R.String(ASection, AKey, ADefault);
  ThemeColor(AName, AR, AG, AB);
}

void TThemeLoaders::Texture(const std::string& ASection, const char* AKey, const std::string& AValue) const {
  // An empty name and a loader with no CheckTexture both pass; otherwise a failed check throws
  // EThemeTexture naming the file, section, key and texture.
  if (!AValue.empty() && CheckTexture && !CheckTexture(ASection, AKey, AValue))
    throw EThemeTexture{R.FileName() + " [" + ASection + "] " + AKey + ": cannot find texture \"" + AValue + "\""};
}

TThemeText TThemeLoaders::Text(const std::string& S, bool ATemplate) const {
  // Templates (ATemplate true) read no Origin key and look up no template; Static, Button and
  // Select follow the same pattern.
  const std::string Origin = ATemplate ? std::string() : R.String(S, "Origin", "");
  const TThemeText* T = ATemplate ? nullptr : FindTemplate(FOrigins.Text, Origin);
  // Without a matching template Tpl is a default TThemeText, so every fallback below is the
  // record's initial value.
  const TThemeText Tpl = T ? *T : TThemeText();
  TThemeText Out;
  Out.Origin = Origin;
  Out.Text = R.Text(S, "Text", Tpl.Text, !ATemplate);
  R.Floats(S, Out, Tpl,
           {{"X", &TThemeText::X},
            {"XS", &TThemeText::XS},
            {"Y", &TThemeText::Y},
            {"Z", &TThemeText::Z},
            {"W", &TThemeText::W},
            {"WS", &TThemeText::WS},
            {"A", &TThemeText::A}});
  // Select and deselect X follow Out.X; SelectY follows Out.Y only when the section sets Y, else
  // the template's SelectY. Example: Y=40 alone gives SelectY 40; no Y and a template SelectY of
  // 30 gives 30.
  Out.SelectX = R.Float(S, "SelectX", Out.X);
  Out.SelectXS = R.Float(S, "SelectXS", Out.XS);
  Out.SelectY = R.Float(S, "SelectY", R.Has(S, "Y") ? Out.Y : Tpl.SelectY);
  Out.SA = R.Float(S, "SelectA", Out.A);
  Out.DeselectX = R.Float(S, "DeselectX", Out.X);
  Out.DeselectXS = R.Float(S, "DeselectXS", Out.XS);
  Out.DeselectY = R.Float(S, "DeselectY", Out.Y);
  Out.DA = R.Float(S, "DeselectA", Out.A);
  Out.WStyle = R.WStyle(S, "WStyle", Tpl.WStyle);
  R.Floats(S, Out, Tpl, {{"Align", &TThemeText::Align}, {"ScaleRes", &TThemeText::ScaleRes}, {"Int", &TThemeText::I}});
  // SInt and DInt follow the section's own Int when it has one; SelectSize and DeselectSize follow
  // Size likewise.
  Out.SI = R.Float(S, "SInt", R.Has(S, "Int") ? Out.I : Tpl.SI);
  Out.DI = R.Float(S, "DInt", R.Has(S, "Int") ? Out.I : Tpl.DI);
  Out.Font = R.Integer(S, "Font", Tpl.Font);
  Out.Size = R.Float(S, "Size", Tpl.Size);
  Out.SelectSize = R.Float(S, "SelectSize", R.Has(S, "Size") ? Out.Size : Tpl.SelectSize);
  Out.DeselectSize = R.Float(S, "DeselectSize", R.Has(S, "Size") ? Out.Size : Tpl.DeselectSize);
  Out.Reflection = R.Float(S, "Reflection", Tpl.Reflection);
  Out.ReflectionSpacing = R.Float(S, "ReflectionSpacing", Tpl.ReflectionSpacing);
  // Visible defaults to true, not to the template's value.
  Out.Visible = R.Bool(S, "Visible", true);
  // A text's colour never comes from its template.
  Colour(S, "Color", "White", Out.Color, Out.ColR, Out.ColG, Out.ColB);
  return Out;
}

TThemeStatic TThemeLoaders::Static(const std::string& S, bool ATemplate) const {
  const std::string Origin = ATemplate ? std::string() : R.String(S, "Origin", "");
  const TThemeStatic* T = ATemplate ? nullptr : FindTemplate(FOrigins.Static, Origin);
  const TThemeStatic Tpl = T ? *T : TThemeStatic();
  TThemeStatic Out;
  // Name is the section name itself, not a key.
  Out.Name = S;
  Out.Origin = Origin;
  Out.Tex = R.String(S, "Tex", Tpl.Tex);
  Out.Typ = R.String(S, "Type", Tpl.Typ);
  Out.TexType = R.String(S, "TexType", Tpl.TexType);
  Out.Filter = R.Lower(S, "Filter", Tpl.Filter);
  R.Floats(S, Out, Tpl,
           {{"X", &TThemeStatic::X},
            {"XS", &TThemeStatic::XS},
            {"Y", &TThemeStatic::Y},
            {"W", &TThemeStatic::W},
            {"WS", &TThemeStatic::WS},
            {"H", &TThemeStatic::H},
            {"Z", &TThemeStatic::Z},
            {"Align", &TThemeStatic::Align}});
  Out.Slice = R.Lower(S, "Slice", Tpl.Slice);
  // A wins over Alpha, which wins over the template: A=0.5 with Alpha=0.8 gives 0.5.
  Out.Alpha = R.Float(S, "A", R.Float(S, "Alpha", Tpl.Alpha));
  Colour(S, "Color", Tpl.Color, Out.Color, Out.ColR, Out.ColG, Out.ColB);
  // Hue, FadeScaleW and FadeScaleH take fixed defaults rather than the template's.
  Out.Hue = R.Float(S, "Hue", -1.0f);
  R.Floats(S, Out, Tpl,
           {{"TexX1", &TThemeStatic::TexX1},
            {"TexY1", &TThemeStatic::TexY1},
            {"TexX2", &TThemeStatic::TexX2},
            {"TexY2", &TThemeStatic::TexY2}});
  Out.FadeScaleW = R.Float(S, "FadeScaleW", 1.0f);
  Out.FadeScaleH = R.Float(S, "FadeScaleH", 1.0f);
  Out.Reflection = R.Float(S, "Reflection", Tpl.Reflection);
  Out.ReflectionSpacing = R.Float(S, "ReflectionSpacing", Tpl.ReflectionSpacing);
  Out.Shader = R.Lower(S, "Shader", Tpl.Shader);
  Out.Shadow = R.Float(S, "Shadow", Tpl.Shadow);
  Out.Visible = R.Bool(S, "Visible", Tpl.Visible);
  // Texture checks run only for real sections, so template names are not checked when origins are
  // loaded.
  if (!ATemplate) Texture(S, "Tex", Out.Tex);
  return Out;
}

TThemeButton TThemeLoaders::Button(const std::string& S, bool ATemplate) const {
  const std::string Origin = ATemplate ? std::string() : R.String(S, "Origin", "");
  const TThemeButton* T = ATemplate ? nullptr : FindTemplate(FOrigins.Button, Origin);
  const TThemeButton Tpl = T ? *T : TThemeButton();
  TThemeButton Out;
  Out.Origin = Origin;
  Out.Tex = R.String(S, "Tex", Tpl.Tex);
  Out.Tex2 = R.String(S, "Tex2", Tpl.Tex2);
  Out.TexType = R.Lower(S, "TexType", Tpl.TexType);
  R.Floats(S, Out, Tpl,
           {{"X", &TThemeButton::X},
            {"XS", &TThemeButton::XS},
            {"Y", &TThemeButton::Y},
            {"W", &TThemeButton::W},
            {"WS", &TThemeButton::WS},
            {"H", &TThemeButton::H},
            {"Z", &TThemeButton::Z},
            {"Size", &TThemeButton::Size}});
  // Select and deselect values follow the plain key when the section has one.
  auto Follow = [&](const char* APlain, float APlainValue, const char* AKey, float ATemplateValue) {
    // Example: a section with X=200 and no SelectX gives SX 200; a section without X gives the
    // template's SX, even though X itself came from the template.
    return R.Float(S, AKey, R.Has(S, APlain) ? APlainValue : ATemplateValue);
  };
  Out.SX = Follow("X", Out.X, "SelectX", Tpl.SX);
  Out.SXS = Follow("XS", Out.XS, "SelectXS", Tpl.SXS);
  Out.SY = Follow("Y", Out.Y, "SelectY", Tpl.SY);
  Out.SW = Follow("W", Out.W, "SelectW", Tpl.SW);
  Out.SWS = Follow("WS", Out.WS, "SelectWS", Tpl.SWS);
  Out.SH = Follow("H", Out.H, "SelectH", Tpl.SH);
  Out.SZ = Follow("Z", Out.Z, "SelectZ", Tpl.SZ);
  Out.SSize = Follow("Size", Out.Size, "SelectSize", Tpl.SSize);
  Out.DX = Follow("X", Out.X, "DeselectX", Tpl.DX);
  Out.DXS = Follow("XS", Out.XS, "DeselectXS", Tpl.DXS);
  Out.DY = Follow("Y", Out.Y, "DeselectY", Tpl.DY);
  Out.DW = Follow("W", Out.W, "DeselectW", Tpl.DW);
  Out.DWS = Follow("WS", Out.WS, "DeselectWS", Tpl.DWS);
  Out.DH = Follow("H", Out.H, "DeselectH", Tpl.DH);
  Out.DZ = Follow("Z", Out.Z, "DeselectZ", Tpl.DZ);
  Out.DSize = Follow("Size", Out.Size, "DeselectSize", Tpl.DSize);
  Out.Align = R.Float(S, "Align", Tpl.Align);
  Out.ScaleRes = R.Float(S, "ScaleRes", Tpl.ScaleRes);
  Out.Slice = R.Lower(S, "Slice", Tpl.Slice);
  Out.Int = R.Float(S, "Int", Tpl.Int);
  Out.SInt = R.Float(S, "SInt", R.Has(S, "Int") ? Out.Int : Tpl.SInt);
  Out.DInt = R.Float(S, "DInt", R.Has(S, "Int") ? Out.Int : Tpl.DInt);
  Out.Alpha = R.Float(S, "A", R.Float(S, "Alpha", Tpl.Alpha));
  // SAlpha always falls back to Out.Alpha, while DAlpha follows it only when the section has an
  // Alpha key (an A key alone does not count); in both the short key wins over the long one.
  Out.SAlpha = R.Float(S, "SA", R.Float(S, "SAlpha", Out.Alpha));
  Out.DAlpha = R.Float(S, "DA", R.Float(S, "DAlpha", R.Has(S, "Alpha") ? Out.Alpha : Tpl.DAlpha));
  Colour(S, "Color", Tpl.Color, Out.Color, Out.ColR, Out.ColG, Out.ColB);
  // SColor and DColor default to the section's own Color when it has one, else to the template's
  // SColor and DColor.
  Colour(S, "SColor", R.Has(S, "Color") ? Out.Color : Tpl.SColor, Out.SColor, Out.SColR, Out.SColG, Out.SColB);
  Colour(S, "DColor", R.Has(S, "Color") ? Out.Color : Tpl.DColor, Out.DColor, Out.DColR, Out.DColG, Out.DColB);
  // Texture coordinates default to 0, 0, 1, 1 regardless of the template.
  Out.TexX1 = R.Float(S, "TexX1", 0);
  Out.TexY1 = R.Float(S, "TexY1", 0);
  Out.TexX2 = R.Float(S, "TexX2", 1.0f);
  Out.TexY2 = R.Float(S, "TexY2", 1.0f);
  Out.Reflection = R.Float(S, "Reflection", Tpl.Reflection);
  Out.ReflectionSpacing = R.Float(S, "ReflectionSpacing", Tpl.ReflectionSpacing);
  Out.Visible = R.Bool(S, "Visible", true);
  // Key fields accept the listed names or a number; each name maps to the fixed number beside it.
  Out.KeyLeft = KeyValue(R, S, "KeyLeft", {{"PREVIOUS_PLAYER", 100}});
  Out.KeyRight = KeyValue(R, S, "KeyRight", {{"NEXT_PLAYER", 101}});
  Out.KeyUp = KeyValue(R, S, "KeyUp", {{"PREVIOUS_PROFILE", 102}, {"NEXT_PROFILE", 103}});
  Out.KeyDown = KeyValue(R, S, "KeyDown", {{"PREVIOUS_PROFILE", 102}, {"NEXT_PROFILE", 103}});
  // Nested statics and texts come from numbered sections named after this one: button Btn reads
  // BtnStatic1, BtnStatic2, then BtnText1 and so on.
  Out.Static = Statics(S + "Static");
  Out.Text = Texts(S + "Text");
  if (!ATemplate) {
    Texture(S, "Tex", Out.Tex);
    Texture(S, "Tex2", Out.Tex2);
  }
  return Out;
}

TThemeSelect TThemeLoaders::Select(const std::string& S, bool ATemplate) const {
  const std::string Origin = ATemplate ? std::string() : R.String(S, "Origin", "");
  const TThemeSelect* T = ATemplate ? nullptr : FindTemplate(FOrigins.Select, Origin);
  const TThemeSelect Tpl = T ? *T : TThemeSelect();
  TThemeSelect Out;
  Out.Origin = Origin;
  // Text defaults to empty rather than the template's Text.
  Out.Text = R.Text(S, "Text", "", !ATemplate);
  Out.Tex = R.String(S, "Tex", Tpl.Tex);
  Out.TexSBG = R.String(S, "TexSBG", Tpl.TexSBG);
  Out.X = R.Integer(S, "X", Tpl.X);
  Out.Y = R.Integer(S, "Y", Tpl.Y);
  Out.W = R.Integer(S, "W", Tpl.W);
  Out.H = R.Integer(S, "H", Tpl.H);
  Out.SliceMain = R.String(S, "SliceMain", Tpl.SliceMain);
  Out.SliceOptions = R.String(S, "SliceOptions", Tpl.SliceOptions);
  Out.SkipX = R.Integer(S, "SkipX", Tpl.SkipX);
  Out.Mode = R.Lower(S, "Mode", Tpl.Mode);
  Out.Fields = R.Integer(S, "Fields", Tpl.Fields);
  Colour(S, "Color", Tpl.Color, Out.Color, Out.ColR, Out.ColG, Out.ColB);
  Colour(S, "DColor", Tpl.DColor, Out.DColor, Out.DColR, Out.DColG, Out.DColB);
  Colour(S, "TColor", Tpl.TColor, Out.TColor, Out.TColR, Out.TColG, Out.TColB);
  Colour(S, "TDColor", Tpl.TDColor, Out.TDColor, Out.TDColR, Out.TDColG, Out.TDColB);
  Colour(S, "STColor", Tpl.STColor, Out.STColor, Out.STColR, Out.STColG, Out.STColB);
  Colour(S, "STDColor", Tpl.STDColor, Out.STDColor, Out.STDColR, Out.STDColG, Out.STDColB);
  R.Floats(S, Out, Tpl,
           {{"Int", &TThemeSelect::Int},
            {"DInt", &TThemeSelect::DInt},
            {"TInt", &TThemeSelect::TInt},
            {"TDInt", &TThemeSelect::TDInt},
            {"STInt", &TThemeSelect::STInt},
            {"STDInt", &TThemeSelect::STDInt},
            {"A", &TThemeSelect::A},
            {"DA", &TThemeSelect::DA},
            {"TA", &TThemeSelect::TA},
            {"TDA", &TThemeSelect::TDA},
            {"Reflection", &TThemeSelect::Reflection},
            {"ReflectionSpacing", &TThemeSelect::ReflectionSpacing}});
  // The arrows are buttons in the sections S + "ArrowLeft" and S + "ArrowRight"; in a template
  // they are read as templates too, otherwise they look up their own Origin among button
  // templates.
  Out.ButtonArrowLeft = Button(S + "ArrowLeft", ATemplate);
  Out.ButtonArrowRight = Button(S + "ArrowRight", ATemplate);
  return Out;
}

TThemeCollection TThemeLoaders::Collection(const std::string& S) const {
  TThemeCollection Out;
  // Collections take no template; X, XS, Y and Z go through R.Integer and are stored as floats.
  Out.X = static_cast<float>(R.Integer(S, "X", 0));
  Out.XS = static_cast<float>(R.Integer(S, "XS", 0));
  Out.Y = static_cast<float>(R.Integer(S, "Y", 0));
  Out.Z = static_cast<float>(R.Integer(S, "Z", 0));
  Out.Visible = R.Bool(S, "Visible", true);
  Out.Text = Texts(S + "Text");
  Out.Static = Statics(S + "Static");
  return Out;
}

TThemeCollections TThemeLoaders::Collections(const std::string& S) const {
  TThemeCollections Out;
  Out.Z = R.Float(S, "Z", 0);
  // Collection sections are S + "Collection1", S + "Collection2" and so on, to the first gap.
  for (const std::string& Name : NumberedSections(R, S + "Collection")) Out.Collections.push_back(Collection(Name));
  return Out;
}

TThemeBackground TThemeLoaders::Background(const std::string& S) const {
  TThemeBackground Out;
  Out.Tex = R.String(S, "Tex", "");
  // Defaults are no texture, TexType "rgb colored" and colour "white"; the empty default Tex
  // passes the texture check.
  Out.TexType = R.String(S, "TexType", "rgb colored");
  Colour(S, "Color", "white", Out.Color, Out.ColR, Out.ColG, Out.ColB);
  Out.Effect = R.Integer(S, "Effect", 0);
  Texture(S, "Tex", Out.Tex);
  return Out;
}

TThemeCover TThemeLoaders::Cover(const std::string& S) const {
  TThemeCover Out;
  // Each key defaults to the value TThemeCover starts with.
  Out.X = R.Integer(S, "X", Out.X);
  Out.Y = R.Integer(S, "Y", Out.Y);
  Out.W = R.Integer(S, "W", Out.W);
  Out.H = R.Integer(S, "H", Out.H);
  Out.Style = R.Integer(S, "Style", Out.Style);
  Out.Reflections = R.Integer(S, "Reflections", Out.Reflections);
  return Out;
}

TThemeEqualizer TThemeLoaders::Equalizer(const std::string& S) const {
  TThemeEqualizer Out;
  // One pointer per field lets a single loop read all eleven keys, each defaulting to the record's
  // initial value.
  for (auto [Key, Field] : std::initializer_list<std::pair<const char*, int*>>{{"Visible", &Out.Visible},
                                                                               {"Direction", &Out.Direction},
                                                                               {"Alpha", &Out.Alpha},
                                                                               {"Space", &Out.Space},
                                                                               {"X", &Out.X},
                                                                               {"Y", &Out.Y},
                                                                               {"Z", &Out.Z},
                                                                               {"PieceW", &Out.PieceW},
                                                                               {"PieceH", &Out.PieceH},
                                                                               {"Bands", &Out.Bands},
                                                                               {"Length", &Out.Length}})
    *Field = R.Integer(S, Key, *Field);
  return Out;
}

TThemeEffect TThemeLoaders::Effect(const std::string& S) const {
  TThemeEffect Out;
  // Enabled only when the key equals yes under SameIniName; a missing key gives an empty string
  // and leaves it off.
  Out.Enabled = SameIniName(R.String(S, "Enabled", ""), "yes");
  Out.Chance = R.Float(S, "Chance", 0);
  // A NaN or infinite chance is handled like a negative one: reported, set to 0 and the effect
  // disabled.
  if (!std::isfinite(Out.Chance) || Out.Chance < 0) {
    // Emitters draw until a chance hits: a negative chance would never hit.
    R.Problem(S, "Chance", "below 0, the effect emits nothing");
    Out.Chance = 0;
    Out.Enabled = false;
  }
  Out.X = static_cast<float>(R.Integer(S, "X", 0));
  Out.XRandom = R.Integer(S, "XRandom", 0);
  Out.dX = static_cast<float>(R.Integer(S, "dX", 0));
  Out.dXRandom = R.Integer(S, "dXRandom", 0);
  // X2 and Y2 default to -1 where the other positions default to 0.
  Out.X2 = static_cast<float>(R.Integer(S, "X2", -1));
  Out.Y = static_cast<float>(R.Integer(S, "Y", 0));
  Out.YRandom = R.Integer(S, "YRandom", 0);
  Out.dY = static_cast<float>(R.Integer(S, "dY", 0));
  Out.dYRandom = R.Integer(S, "dYRandom", 0);
  Out.Y2 = static_cast<float>(R.Integer(S, "Y2", -1));
  Out.A = R.Float(S, "A", 1.0f);
  Out.dA = R.Float(S, "dA", -1.0f);
  Colour(S, "Color", "White", Out.Color, Out.ColR, Out.ColG, Out.ColB);
  // ColorRandom defaults to Black, Color to White.
  Colour(S, "ColorRandom", "Black", Out.ColorRandom, Out.ColRRandom, Out.ColGRandom, Out.ColBRandom);
  Out.W = static_cast<float>(R.Integer(S, "W", 0));
  Out.WS = static_cast<float>(R.Integer(S, "WS", 16));
  Out.H = static_cast<float>(R.Integer(S, "H", 16));
  return Out;
}

std::vector<TThemeText> TThemeLoaders::Texts(const std::string& AName) const {
  std::vector<TThemeText> Out;
  // One text per numbered section, in number order.
  for (const std::string& Name : NumberedSections(R, AName)) Out.push_back(Text(Name));
  return Out;
}

std::vector<TThemeStatic> TThemeLoaders::Statics(const std::string& AName) const {
  std::vector<TThemeStatic> Out;
  for (const std::string& Name : NumberedSections(R, AName)) Out.push_back(Static(Name));
  return Out;
}

TThemeOrigins TThemeLoaders::LoadOrigins(const TThemeReader& AReader) {
  TThemeOrigins Origins;
  const TThemeOrigins None;
  // Templates are read against an empty set of origins, so one template never inherits from
  // another.
  const TThemeLoaders Plain(AReader, None);
  for (const TIniSection& Section : AReader.Ini().Sections()) {
    const std::string& S = Section.Name;
    // Drops the six-character Origin prefix: section OriginStaticPanel is stored with Origin
    // StaticPanel, the value other sections put in their Origin key.
    const std::string Name = S.substr(std::min<std::size_t>(6, S.size()));
    // Sections are taken in the order Sections() gives; a later template with the same Origin is
    // never found, as FindTemplate takes the first.
    if (StartsWith(S, "OriginStatic")) {
      Origins.Static.push_back(Plain.Static(S, true));
      Origins.Static.back().Origin = Name;
    } else if (StartsWith(S, "OriginText")) {
      Origins.Text.push_back(Plain.Text(S, true));
      Origins.Text.back().Origin = Name;
    } else if (StartsWith(S, "OriginButton")) {
      Origins.Button.push_back(Plain.Button(S, true));
      Origins.Button.back().Origin = Name;
    } else if (StartsWith(S, "OriginSelect")) {
      Origins.Select.push_back(Plain.Select(S, true));
      Origins.Select.back().Origin = Name;
    }
  }
  return Origins;
}
