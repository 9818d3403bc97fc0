/*
 * Lists the theme files of a folder and loads one of them, each load replacing all state from the
 * previous one. LoadList scans the folder and LoadHeader keeps each file whose [Theme] Version
 * matches. LoadTheme picks a listed entry and passes through LoadThemeFile, which reads the INI,
 * to LoadThemeIndex. That step builds the reader, colours, origins, effects, the element tree and
 * each screen's record view in schema order. The element factory's section reader reads the tree
 * owned here, so the destructor and every reload clear it before that tree is freed.
 */
#include "ui/theme/Themes.h"

#include <algorithm>
#include <filesystem>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Profiler.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "ui/element/ElementFactory.h"

// Null until something creates it; the particle hooks check for that before reading effects.
std::unique_ptr<TThemes> Themes;

namespace fs = std::filesystem;

namespace {

// The default theme has a few thousand lines; anything far beyond is not a theme.
constexpr std::uintmax_t MaxThemeBytes = 16u << 20;

// Translation keys for the main screen, stored in this order; each one also has a long form under
// the same key plus "_DESC".
const char* const MainDescriptions[] = {"SING_SING", "SING_MAIN_JUKEBOX", "SING_GAME_OPTIONS", "SING_EXIT"};
// Keys for the options screen; these get no long form.
const char* const OptionDescriptions[] = {"SING_OPTIONS_GAME",    "SING_OPTIONS_GRAPHICS", "SING_OPTIONS_SOUND",
                                          "SING_OPTIONS_LYRICS",  "SING_OPTIONS_THEMES",   "SING_OPTIONS_RECORD",
                                          "SING_OPTIONS_NETWORK", "SING_OPTIONS_EXIT"};

}  // namespace

TThemes::TThemes() {
  Profiler().Event("Theme.Create", petBegin);
  SetAnimationColorLookup(ThemeColor);
  Profiler().Event("Theme.Create", petEnd);
}

TThemes::~TThemes() {
  // Elements made from this theme must not read a freed theme.
  TElementFactory::SectionReader = nullptr;
}

void TThemes::LoadList(const std::string& AThemePath) {
  Profiler().Event("Theme.LoadList", petBegin);
  std::vector<fs::path> Files;
  std::error_code Error;
  // The error_code overloads stop the loop at the first error instead of throwing, so a missing
  // folder gives an empty list and the message below.
  for (fs::directory_iterator It(AThemePath, Error), End; !Error && It != End; It.increment(Error))
    if (LowerAscii(It->path().extension().string()) == ".ini") Files.push_back(It->path());
  // Sorting by path fixes the list order, and so the theme indices, whatever order the directory
  // returns.
  std::sort(Files.begin(), Files.end());
  for (const fs::path& File : Files) LoadHeader(File.string());
  if (Theme.empty()) {
    Log.Error("No themes found");
    ShowMessage("No themes found", "Cantovo error");
  }
  Profiler().Event("Theme.LoadList", petEnd);
}

void TThemes::LoadHeader(const std::string& AFileName) {
  const auto Ini = TIniIndex::LoadFromFile(AFileName, MaxThemeBytes);
  // A file that cannot be read, or has another Version, is skipped silently.
  if (!Ini || Ini->ReadString("Theme", "Version") != ThemeFileVersion) return;
  Theme.push_back({Ini->ReadString("Theme", "Theme"), Ini->ReadString("Theme", "Name"), AFileName});
}

int TThemes::FindTheme(const std::string& AName) const {
  // The first match wins when names repeat.
  for (std::size_t I = 0; I < Theme.size(); ++I)
    if (Theme[I].Name == AName) return static_cast<int>(I);
  return -1;
}

bool TThemes::LoadTheme(int AIndex, int AColor) {
  // An index out of range, such as 3 with three entries, returns before anything is reset, so the
  // loaded theme stays as it was.
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= Theme.size()) {
    ShowMessage("Cannot load theme: no theme number " + std::to_string(AIndex), "Cantovo error");
    return false;
  }
  return LoadThemeFile(Theme[static_cast<std::size_t>(AIndex)].FileName, AColor);
}

bool TThemes::CheckTexture(const std::string& ASection, const std::string& AKey, const std::string& AValue) const {
  (void)ASection;
  (void)AKey;
  // A value with an extension must resolve inside the theme file's folder.
  if (HasFileExtension(AValue)) return ResolveInFolder(fs::path(FFileName).parent_path(), AValue).has_value();
  // Names without an extension are the skin's; without a loaded skin there is nothing to check.
  if (!Skin || Skin->SkinTexture.empty()) return true;
  try {
    // A missing skin texture is reported by throwing ESkinTexture, which is turned into false.
    Skin->GetTextureFileName(AValue);
    return true;
  } catch (const ESkinTexture&) {
    return false;
  }
}

bool TThemes::LoadThemeFile(const std::string& AFileName, int AColor) {
  Profiler().Event("Themes.LoadTheme", petBegin, ptMain, 0, AFileName);
  // The destructor closes the profiler event on every return path, the early failure included.
  struct TEnd {
    ~TEnd() { Profiler().Event("Themes.LoadTheme", petEnd); }
  } End;
  auto Ini = TIniIndex::LoadFromFile(AFileName, MaxThemeBytes);
  if (!Ini) {
    ShowMessage("Cannot load theme \"" + AFileName + "\"", "Cantovo error");
    return false;
  }
  return LoadThemeIndex(std::move(*Ini), AFileName, AColor);
}

bool TThemes::LoadThemeIndex(TIniIndex AIni, const std::string& AFileName, int AColor) {
  // Everything from the previous load is dropped first, and the factory reader before the tree it
  // reads, so nothing old survives even when this load fails.
  FFileName = AFileName;
  TElementFactory::SectionReader = nullptr;
  ThemeNew.reset();
  Screens.clear();
  Effect.clear();
  EffectSections.clear();
  ThemeColors.clear();
  Origins = TThemeOrigins();
  // The reader is reset before the index it was built on is replaced, then rebuilt over the index
  // this object now owns.
  FReader.reset();
  FThemeIni = std::make_unique<TIniIndex>(std::move(AIni));
  FReader = std::make_unique<TThemeReader>(*FThemeIni, AFileName);
  FReader->Translate = Translate;
  const TThemeReader& R = *FReader;

  // Hue is read in degrees and stored as a fraction of a turn: 180 becomes 0.5, and a missing key
  // gives 0.
  ColorHSL.H = R.Float("Theme", "Hue", 0) / 360.0f;
  if (Skin) Skin->Color = AColor;
  if (const TIniSection* ColorSection = FThemeIni->FindSection("Colors"))
    for (const TIniKey& Key : ColorSection->Keys()) {
      const TRGB RGB = TColors::ExtractColor(Key.Value);
      ThemeColors.emplace_back(Key.Name, RGB);
      if (Colors) Colors->SetColor(Key.Name, RGB);
    }
  Origins = TThemeLoaders::LoadOrigins(R);
  TThemeLoaders Loaders(R, Origins);
  Loaders.CheckTexture = [this](const std::string& S, const std::string& K, const std::string& V) {
    return CheckTexture(S, K, V);
  };
  // Both lists grow together, so entry i of Effect came from section i of EffectSections.
  for (const std::string& Section : NumberedSections(R, "Effect")) {
    Effect.push_back(Loaders.Effect(Section));
    EffectSections.push_back(Section);
  }
  // A file without a [Theme] Name keeps its colours, origins and effects but gets no tree, no
  // screens and no factory reader, and still counts as loaded.
  if (R.String("Theme", "Name", "").empty()) return true;

  // A texture error in any screen fails the whole load: the tree and screens are dropped, while
  // colours and effects read above stay.
  try {
    ThemeNew = std::make_unique<TTheme>(R);
    ThemeNew->ReadTheme();
    for (const TThemeScreenSchema& Schema : ThemeScreenSchemas())
      Screens.push_back(LoadThemeScreen(Loaders, R, Schema));
  } catch (const EThemeTexture& Error) {
    Log.Error("TThemes.LoadTheme: " + Error.Message);
    ShowMessage("Cannot load theme \"" + AFileName + "\": " + Error.Message, "Cantovo error");
    ThemeNew.reset();
    Screens.clear();
    return false;
  }
  // Without a Translate function each key is used as its own text.
  auto Translated = [this](const std::string& AKey) { return Translate ? Translate(AKey) : AKey; };
  for (TThemeBasic& Screen : Screens) {
    if (Screen.Prefix == "Main") {
      for (const char* Key : MainDescriptions) {
        Screen.Description.push_back(Translated(Key));
        Screen.DescriptionLong.push_back(Translated(std::string(Key) + "_DESC"));
      }
      for (auto& [Section, Record] : Screen.Records) {
        // These sections must hold text records here, or std::get throws; each starts with the
        // first description.
        if (Section == "MainTextDescription") std::get<TThemeText>(Record).Text = Screen.Description[0];
        if (Section == "MainTextDescriptionLong") std::get<TThemeText>(Record).Text = Screen.DescriptionLong[0];
      }
    } else if (Screen.Prefix == "Options") {
      for (const char* Key : OptionDescriptions) Screen.Description.push_back(Translated(Key));
      for (auto& [Section, Record] : Screen.Records)
        if (Section == "OptionsTextDescription") std::get<TThemeText>(Record).Text = Screen.Description[0];
    }
  }
  // Installed last, and only after a full success.
  const TTheme* Tree = ThemeNew.get();
  TElementFactory::SectionReader = [Tree](const std::string& ASection) { return Tree->ReadElementData(ASection); };
  return true;
}

const TThemeBasic* TThemes::Screen(const std::string& APrefix) const {
  // The first screen with that prefix, or null.
  for (const TThemeBasic& Basic : Screens)
    if (Basic.Prefix == APrefix) return &Basic;
  return nullptr;
}

std::vector<std::string> TThemes::Problems() const {
  // Before any load there is no reader and so no problems.
  return FReader ? FReader->Problems() : std::vector<std::string>();
}
