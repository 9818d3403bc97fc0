// cantovo-cli theme DIR [--theme NAME] [--skin NAME]: lists the themes of DIR/Themes and loads
// one as the game's start-up does (skin first, then the theme), printing it as JSON.
#include <filesystem>
#include <iostream>

#include "app/Path.h"
#include "cli/Command.h"
#include "cli/ThemeJson.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "ui/theme/Themes.h"

namespace {

// Converts a theme element and its children into JSON, depth-first, keeping the children's order.
// Each node carries its section name, name, Typ and full record, and a leaf gets an empty Children
// array.
nlohmann::ordered_json TreeJson(const TThemeElement& ANode) {
  nlohmann::ordered_json Children = nlohmann::ordered_json::array();
  for (const auto& Child : ANode.Elements) Children.push_back(TreeJson(*Child));
  return {{"SectionName", ANode.Data.SectionName},
          {"Name", ANode.Data.Name},
          {"Typ", ANode.Data.Typ},
          {"Data", RecordJson(ANode.Data)},
          {"Children", Children}};
}

// Flattens the loaded TThemes into one object: colours as [R, G, B] floats, the effects in order,
// and the screens' records keyed by the screen's Prefix plus a member suffix, so a prefix P with
// two texts gives "PText1" and "PText2".
nlohmann::ordered_json ThemeJson(const TThemes& AThemes, const std::string& AName) {
  nlohmann::ordered_json Colors = nlohmann::ordered_json::object();
  for (const auto& [Name, RGB] : AThemes.ThemeColors)
    Colors[Name] = {JsonFloat(RGB.R), JsonFloat(RGB.G), JsonFloat(RGB.B)};
  nlohmann::ordered_json Effects = nlohmann::ordered_json::array();
  for (const TThemeEffect& Effect : AThemes.Effect) Effects.push_back(RecordJson(Effect));
  nlohmann::ordered_json Records = nlohmann::ordered_json::object();
  for (const TThemeBasic& Screen : AThemes.Screens) {
    // Assigning replaces the key, so if two screens share a prefix, the later screen's records
    // win.
    Records[Screen.Prefix] = {{"Music", Screen.Music}};
    Records[Screen.Prefix + "Background"] = RecordJson(Screen.Background);
    Records[Screen.Prefix + "StaticVignette"] = RecordJson(Screen.StaticVignette);
    // Numbering starts at 1 (I + 1), to match the section names.
    for (std::size_t I = 0; I < Screen.Text.size(); ++I)
      Records[Screen.Prefix + "Text" + std::to_string(I + 1)] = RecordJson(Screen.Text[I]);
    for (std::size_t I = 0; I < Screen.Static.size(); ++I)
      Records[Screen.Prefix + "Static" + std::to_string(I + 1)] = RecordJson(Screen.Static[I]);
    Records[Screen.Prefix + "CollectionLegend"] = RecordJson(Screen.CollectionLegend);
    // These records keep their section name with no prefix added, so one can overwrite a prefixed
    // key of the same name written above.
    for (const auto& [Section, Record] : Screen.Records) Records[Section] = ThemeRecordJson(Record);
  }
  nlohmann::ordered_json Theme = {{"Name", AName},
                                  {"Hue", JsonFloat(AThemes.ColorHSL.H)},
                                  {"Colors", Colors},
                                  {"Effects", Effects},
                                  {"Records", Records}};
  // Tree is null when there is no ThemeNew or it has no top element.
  Theme["Tree"] = AThemes.ThemeNew && AThemes.ThemeNew->Top() ? TreeJson(*AThemes.ThemeNew->Top())
                                                              : nlohmann::ordered_json(nullptr);
  return Theme;
}

// Options may come before or after DIR, and a repeated --theme or --skin keeps the last value.
int RunTheme(const std::vector<std::string>& AArgs) {
  std::string Dir, ThemeName, SkinName;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    if (AArgs[I] == "--theme" || AArgs[I] == "--skin") {
      // A trailing --theme or --skin with no value is a usage error rather than an empty name.
      if (I + 1 == AArgs.size()) return CliUsageError("theme: " + AArgs[I] + " needs a NAME");
      (AArgs[I] == "--theme" ? ThemeName : SkinName) = AArgs[I + 1];
      ++I;
    } else if (!AArgs[I].empty() && AArgs[I][0] == '-') {
      return CliUsageError("theme: unknown option \"" + AArgs[I] + "\"");
    } else if (Dir.empty()) {
      Dir = AArgs[I];
    } else {
      return CliUsageError("theme: only one DIR");
    }
  }
  if (Dir.empty()) return CliUsageError("theme: usage: theme DIR [--theme NAME] [--skin NAME]");
  std::error_code Error;
  // The error_code overload reports false instead of throwing, so an unreadable path also becomes
  // the "no Themes folder" usage error.
  if (!std::filesystem::is_directory(std::filesystem::path(Dir) / "Themes", Error))
    return CliUsageError("theme: \"" + Dir + "\" has no Themes folder");
  // The trailing delimiter lets "Skins/" and "Themes/" be appended directly.
  const std::string Folder = IncludeTrailingPathDelimiter(Dir);

  // The order of the game's start-up: colours and skins, the theme list, the skin, the theme.
  Colors = std::make_unique<TColors>();
  // Colors, Skin and Themes are globals the loaders read; they are created here and reset before
  // returning.
  Skin = std::make_unique<TSkin>(Folder + "Skins/");
  Themes = std::make_unique<TThemes>();
  Themes->LoadList(Folder + "Themes/");
  // With no --theme the first listed theme (index 0) is used; an unknown name gives a negative
  // index.
  int Index = ThemeName.empty() ? 0 : Themes->FindTheme(ThemeName);
  int Result = ceFailure;
  if (Index < 0) {
    std::cerr << "cantovo-cli: theme: no theme named \"" << ThemeName << "\"\n";
  } else if (!Themes->Theme.empty()) {
    const std::string Chosen = Themes->Theme[static_cast<std::size_t>(Index)].Name;
    // The skins offered for the chosen theme; the first is used unless --skin names one, and a
    // --skin name is loaded even if it is not in this list.
    const std::vector<std::string> Skins = Skin->OnThemeChange(&Chosen);
    const std::string UseSkin = !SkinName.empty() ? SkinName : (Skins.empty() ? std::string() : Skins.front());
    if (!UseSkin.empty()) Skin->LoadSkin(UseSkin);
    bool Loaded = Themes->LoadTheme(Index, 0);
    // If the asked theme fails to load, theme 0 is tried instead, and Index is updated so the
    // printed name is the theme actually loaded. The skin chosen for the asked theme stays.
    if (!Loaded && Index != 0) Loaded = Themes->LoadTheme(Index = 0, 0);
    if (Loaded) {
      nlohmann::ordered_json Names = nlohmann::ordered_json::array();
      for (const TThemeEntry& Entry : Themes->Theme) Names.push_back(Entry.Name);
      const nlohmann::ordered_json Out = {
          {"themes", Names}, {"theme", ThemeJson(*Themes, Themes->Theme[static_cast<std::size_t>(Index)].Name)}};
      std::cout << Out.dump(2) << "\n";
      // Problems go to standard error after the JSON, so standard output holds only JSON. They do
      // not change the exit code.
      for (const std::string& Problem : Themes->Problems()) std::cerr << "cantovo-cli: theme: " << Problem << "\n";
      Result = ceOk;
    }
  }
  // Reset in reverse order of creation, on every path past the folder check.
  Themes.reset();
  Skin.reset();
  Colors.reset();
  return Result;
}

// A static object, so the command is in CliCommands before main looks it up.
const TCliRegistration ThemeRegistration({"theme", "theme DIR [--theme NAME] [--skin NAME]",
                                     "Lists the themes of DIR/Themes, loads one (with its skin from DIR/Skins) as "
                                     "the game does and prints it as JSON.",
                                     RunTheme});

}  // namespace
