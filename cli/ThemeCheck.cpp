/*
 * Checks a theme by running the game's own loaders on its file with read tracking on, collecting
 * findings instead of stopping. CheckTheme builds a TChecker over the result. Run picks the theme
 * file (listed or unlisted), checks its version and name, loads the skin that names the theme and
 * checks that skin's files. It then replays the loaders in load order with a texture callback,
 * builds the element tree, and checks the screens, the tree, the reader's problems, colour names
 * and English texts. Run must create the global Colors and Skin first because the checks read
 * them, and CheckUnread runs last so every reading pass has already marked its keys.
 */
#include "cli/ThemeCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/FileUtil.h"
#include "app/Options.h"
#include "app/Path.h"
#include "cli/ThemeCheckTree.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/theme/Themes.h"

namespace fs = std::filesystem;

namespace {

// 16 << 20 bytes (16 MiB) is the cap on each ini file read.
constexpr std::uintmax_t MaxFileBytes = 16u << 20;

// Textures the game asks the skin for by name, whatever the theme says.
const char* const GameTextures[] = {"GrayLeft",    "GrayMid",      "GrayRight", "NoteBGLeft", "NoteBGMid",
                                    "NoteBGRight", "NoteStar",     "LineBonus", "Ball",       "SingLine",
                                    "SongCover",   "IconQuestion", "IconError", "IconInfo",   "ButtonNavi",
                                    "ButtonUD",    "ButtonAZ",     "ButtonF2",  "ButtonF3"};

// Keys that name a colour of the colour table.
const char* const ColourKeys[] = {"Color",   "SColor",  "DColor",   "TColor",
                                  "TDColor", "STColor", "STDColor", "ColorRandom"};

// Fixed sections a screen can do without (the loaders take their defaults and nothing shows).
bool Optional(const std::string& ASection) {
  // Built once; these sections are optional by exact name.
  static const std::set<std::string> Names = {"SongEqualizer",    "SongStaticNonParty", "SongTextNonParty",
                                              "Top5StaticNumber", "Top5TextNumber",     "Top5TextName",
                                              "Top5TextScore"};
  // The score screen shows its cards; the per-player sections of the older layout are read but
  // nothing draws them.
  const bool PerPlayer = !ASection.empty() && std::isdigit(static_cast<unsigned char>(ASection.back()));
  return Names.count(ASection) || ASection.rfind("ScorePlayer", 0) == 0 ||
         (PerPlayer && (ASection.rfind("ScoreText", 0) == 0 || ASection.rfind("ScoreStatic", 0) == 0));
}

// Member counts the screens index: (section, collections, statics and texts in each).
struct TCount {
  // The section name the screen's collections are looked up under.
  const char* Section;
  // The least number of collections needed, and of statics and texts in each collection.
  std::size_t Collections, Statics, Texts;
};
// For example, ScoreScore needs 5 collections, each with 6 statics and 11 texts.
const TCount Counts[] = {{"SingSingData", 6, 2, 2}, {"SingSingNotes", 6, 0, 0}, {"ScoreScore", 5, 6, 11}};

// A theme the game does not list (its Version is another): the file of the theme named AName, or
// with no name asked for the default theme's, else the first file with a [Theme] section. Empty when
// there is none, so a wrong Version is still reported against the theme's own file.
std::string UnlistedThemeFile(const std::string& AThemePath, const std::string& AName) {
  std::vector<fs::path> Files;
  std::error_code Error;
  // With the error_code iteration, an unreadable folder just ends the loop with no files.
  for (fs::directory_iterator It(AThemePath, Error), End; !Error && It != End; It.increment(Error))
    if (LowerAscii(It->path().extension().string()) == ".ini") Files.push_back(It->path());
  // Sorting by path makes "the first file" the same on every run.
  std::sort(Files.begin(), Files.end());
  const std::string Wanted = AName.empty() ? DefaultThemeName : AName;
  std::string First;
  for (const fs::path& File : Files) {
    const auto Ini = TIniIndex::LoadFromFile(File.string(), MaxFileBytes);
    // Files that cannot be loaded, or that have no [Theme] section, are skipped.
    if (!Ini || !Ini->FindSection("Theme")) continue;
    if (Ini->ReadString("Theme", "Name") == Wanted) return File.string();
    if (First.empty()) First = File.string();
  }
  // When a name was asked there is no fallback: the result is empty unless a file has that name.
  return AName.empty() ? First : std::string();
}

// Appends findings to the caller's result. Run sets FFile (the theme file), FThemeFolder (its
// folder) and FSkinFile (the skin's file) before the check methods use them.
class TChecker {
 public:
  TChecker(TThemeCheckResult& AResult) : FResult(AResult) {}

  void Error(const std::string& AFile, const std::string& ASection, const std::string& AKey, const std::string& AText) {
    FResult.Errors.push_back({AFile, ASection, AKey, AText});
  }
  void Warning(const std::string& AFile, const std::string& ASection, const std::string& AKey,
               const std::string& AText) {
    FResult.Warnings.push_back({AFile, ASection, AKey, AText});
  }

  void Run(const std::string& ADir, const std::string& AThemeName);

 private:
  void CheckSkinFiles(const TSkinEntry& AEntry);
  void CheckTexture(const std::string& ASection, const std::string& AKey, const std::string& AValue,
                    const std::string& AWhy = {});
  void CheckColours(const TIniIndex& AIni);
  void CheckTexts(const TIniIndex& AIni, const std::string& ADir);
  void CheckScreens(const TThemeLoaders& ALoaders, const TThemeReader& AReader);
  void CheckUnread(const TIniIndex& AIni, const TThemeReader& AReader);

  TThemeCheckResult& FResult;
  std::string FFile, FSkinFile, FThemeFolder;
};

void TChecker::CheckSkinFiles(const TSkinEntry& AEntry) {
  for (const TSkinTexture& Texture : Skin->SkinTexture) {
    // Only texture names with a file extension are looked for as files in the skin's folder.
    if (!HasFileExtension(Texture.FileName)) continue;
    if (!ResolveInFolder(AEntry.Path, Texture.FileName))
      Error(FSkinFile, "Textures", Texture.Name, "no file \"" + Texture.FileName + "\" in the skin folder");
  }
}

void TChecker::CheckTexture(const std::string& ASection, const std::string& AKey, const std::string& AValue,
                            const std::string& AWhy) {
  // An empty value means no texture and is not checked.
  if (AValue.empty()) return;
  // A value with a file extension is a file in the theme's folder; without one it names a skin
  // texture.
  if (HasFileExtension(AValue)) {
    if (!ResolveInFolder(FThemeFolder, AValue))
      Error(FFile, ASection, AKey, "no file \"" + AValue + "\" in the theme's folder");
    return;
  }
  if (!Skin->IsTexture(AValue)) Error(FFile, ASection, AKey, "the skin has no texture \"" + AValue + "\"" + AWhy);
}

void TChecker::CheckColours(const TIniIndex& AIni) {
  std::set<std::string> Known;
  // Both sides are lowered, so colour names match case-insensitively.
  for (const std::string& Name : Colors->GetColorNames()) Known.insert(LowerAscii(Name));
  for (const TIniSection& Section : AIni.Sections())
    for (const char* Key : ColourKeys)
      if (const TIniKey* Value = Section.Find(Key))
        if (!Known.count(LowerAscii(Value->Value)))
          Error(FFile, Section.Name, Value->Name, "no colour named \"" + Value->Value + "\"");
}

void TChecker::CheckTexts(const TIniIndex& AIni, const std::string& ADir) {
  // The texts are checked against DIR/Languages/English.ini; if it is unreadable, one error is
  // reported and no text is checked.
  const std::string English = (fs::path(ADir) / "Languages" / "English.ini").string();
  const auto Language = TIniIndex::LoadFromFile(English, MaxFileBytes);
  if (!Language) {
    Error(English, "", "", "cannot read the English texts");
    return;
  }
  for (const TIniSection& Section : AIni.Sections()) {
    // Templates are copied, not shown: their texts are not translated.
    if (Section.Name.rfind("Origin", 0) == 0) continue;
    const TIniKey* Text = Section.Find("Text");
    // A non-empty Text value must be a key of English.ini's [Text] section.
    if (Text && !Text->Value.empty() && !Language->ValueExists("Text", Text->Value))
      Error(FFile, Section.Name, Text->Name, "no English text for \"" + Text->Value + "\"");
  }
}

void TChecker::CheckScreens(const TThemeLoaders& ALoaders, const TThemeReader& R) {
  for (const TThemeScreenSchema& Schema : ThemeScreenSchemas()) {
    // The screen is loaded through the same reader, so its reads are recorded for CheckUnread.
    const TThemeBasic Basic = LoadThemeScreen(ALoaders, R, Schema);
    for (const TThemeSectionSchema& Section : Schema.Sections) {
      if (Optional(Section.Section)) continue;
      // Lists may have no sections at all; only fixed sections are required.
      const bool IsList = Section.Kind == skStaticList || Section.Kind == skTextList;
      if (!IsList && !R.HasSection(Section.Section))
        Error(FFile, Section.Section, "", "the " + Schema.Prefix + " screen needs this section");
      // A selector section S needs the sibling sections SArrowLeft and SArrowRight.
      if (Section.Kind == skSelect)
        for (const char* Arrow : {"ArrowLeft", "ArrowRight"})
          if (!R.HasSection(Section.Section + Arrow))
            Error(FFile, Section.Section + Arrow, "", "every option selector needs both arrows");
    }
    for (const TCount& Count : Counts) {
      const TThemeCollections* Record = Basic.Get<TThemeCollections>(Count.Section);
      if (!Record) continue;
      // Names the first missing collection: with 4 of 6, the error points at
      // SingSingDataCollection5.
      if (Record->Collections.size() < Count.Collections)
        Error(FFile, Count.Section + std::string("Collection") + std::to_string(Record->Collections.size() + 1), "",
              "the screen uses " + std::to_string(Count.Collections) + " collections");
      for (std::size_t I = 0; I < Record->Collections.size(); ++I) {
        const TThemeCollection& C = Record->Collections[I];
        const std::string Name = Count.Section + std::string("Collection") + std::to_string(I + 1);
        if (C.Static.size() < Count.Statics)
          Error(FFile, Name + "Static" + std::to_string(C.Static.size() + 1), "",
                "each collection needs " + std::to_string(Count.Statics) + " statics");
        if (C.Text.size() < Count.Texts)
          Error(FFile, Name + "Text" + std::to_string(C.Text.size() + 1), "",
                "each collection needs " + std::to_string(Count.Texts) + " texts");
      }
    }
    // Score cards take the player number on their textures.
    if (const TThemeCollections* Cards = Basic.Get<TThemeCollections>("ScoreScore"))
      for (const TThemeCollection& Card : Cards->Collections)
        for (std::size_t I : {0u, 2u, 3u, 4u, 5u})
          if (I < Card.Static.size() && !Card.Static[I].Tex.empty())
            for (int P = 1; P <= 6; ++P)
              CheckTexture(Card.Static[I].Name, "Tex", Card.Static[I].Tex + std::to_string(P),
                           " (the card of player " + std::to_string(P) + ")");
  }
}

void TChecker::CheckUnread(const TIniIndex& AIni, const TThemeReader& R) {
  for (const TIniSection& Section : AIni.Sections()) {
    // [Colors] is skipped because Run reads its keys directly rather than through the reader.
    if (SameIniName(Section.Name, "Colors")) continue;
    std::size_t Unread = 0;
    for (const TIniKey& Key : Section.Keys()) Unread += R.WasRead(Section.Name, Key.Name) ? 0 : 1;
    if (Unread == 0) continue;
    // When every key is unread, one section warning replaces a warning per key.
    if (Unread == Section.Keys().size()) {
      Warning(FFile, Section.Name, "", "nothing reads this section");
      continue;
    }
    for (const TIniKey& Key : Section.Keys())
      if (!R.WasRead(Section.Name, Key.Name)) Warning(FFile, Section.Name, Key.Name, "nothing reads this key");
  }
}

void TChecker::Run(const std::string& ADir, const std::string& AThemeName) {
  const std::string Folder = IncludeTrailingPathDelimiter(ADir);
  Colors = std::make_unique<TColors>();
  // The "Color..." shades exist once a colour is chosen, as at start-up.
  Colors->SetThemeColor(0);
  Skin = std::make_unique<TSkin>(Folder + "Skins/");
  TThemes List;
  List.LoadList(Folder + "Themes/");
  // With no name asked, the default theme is looked up; otherwise the asked one.
  int Index = AThemeName.empty() ? List.FindTheme(DefaultThemeName) : List.FindTheme(AThemeName);
  // Falls back to the first listed theme only when no name was asked; an asked but unlisted name
  // goes to UnlistedThemeFile.
  if (Index < 0 && AThemeName.empty() && !List.Theme.empty()) Index = 0;
  FFile = Index >= 0 ? List.Theme[static_cast<std::size_t>(Index)].FileName
                     : UnlistedThemeFile(Folder + "Themes/", AThemeName);
  if (FFile.empty()) {
    Error(Folder + "Themes", "", "",
          AThemeName.empty() ? "no theme in the folder" : "no theme named \"" + AThemeName + "\"");
    return;
  }
  // Textures given as files are looked up in this folder.
  FThemeFolder = fs::path(FFile).parent_path().string();
  const auto Ini = TIniIndex::LoadFromFile(FFile, MaxFileBytes);
  if (!Ini) {
    Error(FFile, "", "", "cannot read the theme");
    return;
  }
  TThemeReader R(*Ini, FFile);
  // From here on, reads are recorded so CheckUnread can tell which keys were used.
  R.RecordReads(true);
  // A theme of another version is not offered by the game; the rest is still worth checking.
  const std::string Version = R.String("Theme", "Version", "");
  if (Version != ThemeFileVersion)
    Error(FFile, "Theme", "Version",
          "the version is \"" + Version + "\" but the game lists only themes of version \"" + ThemeFileVersion +
              "\"");
  // Counts the Theme key of [Theme] as read, so CheckUnread does not report it.
  R.MarkRead("Theme", "Theme");
  const std::string Name = R.String("Theme", "Name", "");
  if (Name.empty())
    Error(FFile, "Theme", "Name", "a theme needs a name");
  else if (Name != fs::path(FFile).stem().string())
    Error(FFile, "Theme", "Name", "the name \"" + Name + "\" differs from the file's name");

  // Skins are found by the theme's name, and the first is loaded, as the game does.
  const std::vector<std::string> Skins = Skin->OnThemeChange(&Name);
  if (Skins.empty()) {
    Error(FFile, "Theme", "Name", "no skin in Skins/ names the theme \"" + Name + "\"");
  } else {
    Skin->LoadSkin(Skins.front());
    const TSkinEntry& SkinEntry = Skin->Skin[static_cast<std::size_t>(Skin->GetSkinNumber(Skins.front()))];
    FSkinFile = (fs::path(SkinEntry.Path) / SkinEntry.FileName).string();
    CheckSkinFiles(SkinEntry);
    // These are required whether or not the theme mentions them.
    for (const char* Texture : GameTextures)
      if (!Skin->IsTexture(Texture)) Error(FSkinFile, "Textures", Texture, "the game draws this texture by name");
  }

  // The real loaders, in the order of loading; textures are collected instead of stopping.
  R.Float("Theme", "Hue", 0);
  // The [Colors] entries are added to Colors before the loaders run, so CheckColours counts
  // colours the theme defines as known.
  if (const TIniSection* ColorSection = Ini->FindSection("Colors"))
    for (const TIniKey& Key : ColorSection->Keys()) Colors->SetColor(Key.Name, TColors::ExtractColor(Key.Value));
  const TThemeOrigins Origins = TThemeLoaders::LoadOrigins(R);
  TThemeLoaders Loaders(R, Origins);
  const bool HaveSkin = !Skins.empty();
  // The callback returns true so the loaders keep going. Without a skin, texture checks are
  // skipped, since the missing skin was already reported.
  Loaders.CheckTexture = [&](const std::string& S, const std::string& K, const std::string& V) {
    if (HaveSkin) CheckTexture(S, K, V);
    return true;
  };
  for (const std::string& Section : NumberedSections(R, "Effect")) {
    const TThemeEffect Effect = Loaders.Effect(Section);
    // An enabled effect whose chance is 0 never shows, so it is worth a warning.
    if (Effect.Enabled && Effect.Chance == 0)
      Warning(FFile, Section, "Chance", "the effect is enabled but its chance is 0: it never shows");
  }
  // The tree is read through the same reader, so its reads are also recorded.
  TTheme Tree(R);
  Tree.ReadTheme();
  CheckScreens(Loaders, R);
  std::function<void(const TThemeElement&)> TreeTextures = [&](const TThemeElement& ANode) {
    // Nodes with no section name are not checked.
    if (HaveSkin && !ANode.Data.SectionName.empty()) CheckTexture(ANode.Data.SectionName, "Tex", ANode.Data.Tex);
    for (const auto& Child : ANode.Elements) TreeTextures(*Child);
  };
  TreeTextures(*Tree.Top());
  CheckThemeTree(*Ini, Tree.Top(),
                 [&](const std::string& S, const std::string& K, const std::string& M) { Error(FFile, S, K, M); });
  // Problems the reader recorded while loading are reported as errors.
  for (const TThemeProblem& Problem : R.ProblemRecords()) {
    // A loop in the tree or a bad number: the loaders fall back to defaults, the author must fix it.
    Error(FFile, Problem.Section, Problem.Key, Problem.Message);
  }
  CheckColours(*Ini);
  CheckTexts(*Ini, ADir);
  // Runs last, after every reading pass has marked its keys.
  CheckUnread(*Ini, R);
}

}  // namespace

// Builds a TChecker over Result and runs it, then resets the global Skin and Colors, also when Run
// stopped early.
TThemeCheckResult CheckTheme(const std::string& AGameDir, const std::string& AThemeName) {
  TThemeCheckResult Result;
  TChecker(Result).Run(AGameDir, AThemeName);
  Skin.reset();
  Colors.reset();
  return Result;
}
