// cantovo-cli config DIR [--language NAME] [--save]: loads DIR/config.ini as the game does at
// start-up and prints every setting as one JSON object.
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/FileUtil.h"
#include "app/Language.h"
#include "app/Options.h"
#include "app/Path.h"
#include "cli/Command.h"

namespace {

// ordered_json keeps insertion order, so the printed keys follow this list rather than
// alphabetical order.
nlohmann::ordered_json SettingsToJson(const TOptionsSettings& S) {
  nlohmann::ordered_json Cards = nlohmann::json::array();
  for (const TSoundCardEntry& Card : S.CardList)
    Cards.push_back({{"DeviceName", Card.DeviceName},
                     {"Input", Card.Input},
                     {"ChannelL", Card.ChannelL},
                     {"ChannelR", Card.ChannelR},
                     {"Present", Card.Present}});
  nlohmann::ordered_json SoundCard = nlohmann::json::array();
  // Each SoundCard entry becomes a two-element JSON array of its first and second value.
  for (const auto& Pair : S.SoundCard) SoundCard.push_back({Pair[0], Pair[1]});
  return {
      {"Name", S.Name},
      {"ProfileNum", S.ProfileNum},
      {"Difficulty", S.Difficulty},
      {"SongDisplay", S.SongDisplay},
      {"Language", S.Language},
      {"Tabs", S.Tabs},
      {"Sorting", S.Sorting},
      {"Debug", S.Debug},
      {"Screens", S.Screens},
      {"Resolution", S.Resolution},
      {"Quality", S.Quality},
      {"TextureFiltering", S.TextureFiltering},
      {"FullScreen", S.FullScreen},
      {"TextureSize", S.TextureSize},
      {"Oscilloscope", S.Oscilloscope},
      {"MovieSize", S.MovieSize},
      {"TextureFormat", S.TextureFormat},
      {"MicBoost", S.MicBoost},
      {"ClickAssist", S.ClickAssist},
      {"BeatClick", S.BeatClick},
      {"SavePlayback", S.SavePlayback},
      {"Threshold", S.Threshold},
      {"Echo", S.Echo},
      {"PreviewVolume", S.PreviewVolume},
      {"Buffer", S.Buffer},
      {"MicDelay", S.MicDelay},
      {"PitchDetector", S.PitchDetector},
      {"LyricsFont", S.LyricsFont},
      {"LyricsEffect", S.LyricsEffect},
      {"Solmization", S.Solmization},
      {"ThemeI", S.ThemeI},
      {"SkinNo", S.SkinNo},
      {"Color", S.Color},
      {"Card", S.Card},
      {"CardList", Cards},
      {"Joypad", S.Joypad},
      {"SoundCard", SoundCard},
      {"LPT", S.LPT},
      {"VersionCheck", S.VersionCheck},
      {"NetworkSongs", S.NetworkSongs},
      {"AutoSongUpdates", S.AutoSongUpdates},
      {"Profile", S.Profile},
      {"ActProfile", S.ActProfile},
      {"QuitConfirmation", S.QuitConfirmation},
      {"FadeTime", S.FadeTime},
      {"ClapometerTime", S.ClapometerTime},
      {"Songs", S.Songs},
      {"KeySortPrev", S.KeySortPrev},
      {"KeySortNext", S.KeySortNext},
      {"Null", S.Null},
  };
}

int RunConfig(const std::vector<std::string>& AArgs) {
  std::string Dir;
  std::string LanguageName;
  bool Save = false;
  // Options and DIR may come in any order; --save and --language may also repeat, and the last
  // --language wins.
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    if (AArgs[I] == "--save") {
      Save = true;
    } else if (AArgs[I] == "--language") {
      if (++I == AArgs.size()) return CliUsageError("config: --language needs a NAME");
      LanguageName = AArgs[I];
    } else if (!AArgs[I].empty() && AArgs[I][0] == '-' && AArgs[I] != "-") {
      return CliUsageError("config: unknown option \"" + AArgs[I] + "\"");
    } else if (Dir.empty()) {
      Dir = AArgs[I];
    } else {
      return CliUsageError("config: only one DIR");
    }
  }
  if (Dir.empty()) return CliUsageError("config: usage: config DIR [--language NAME] [--save]");
  std::error_code Error;
  // The error_code overloads make a missing or inaccessible path yield false instead of throwing.
  if (!std::filesystem::is_directory(Dir, Error)) return CliUsageError("config: \"" + Dir + "\" is not a folder");
  const std::filesystem::path File = std::filesystem::path(Dir) / "config.ini";
  // A missing config.ini is allowed and loads as defaults; only an existing file that cannot be
  // read is refused.
  if (std::filesystem::exists(File, Error) && !ReadWholeFile(File))
    return CliUsageError("config: cannot read \"" + File.string() + "\"");

  // The same steps, in the same order, as the game's start-up.
  Options = std::make_unique<TOptions>();
  Options->SetPath(Dir);
  Options->LoadAll();
  Options->LoadNames();
  Options->LoadTheme();
  Options->LoadSkin();
  Options->LoadCustomResolution();
  Options->LoadResolution();
  Language = std::make_unique<TLanguage>(TPath(TPath::DetectLayout()).LanguagesPath);
  // With no --language the system language is the default; only a non-negative result replaces the
  // Language value loaded from the ini.
  const std::string Default = LanguageName.empty() ? TLanguage::GetSystemLanguage() : LanguageName;
  const int DefaultLanguage = Options->GetSettingNumber("Game", "Language", Default);
  if (DefaultLanguage >= 0) Options->Settings.Language = DefaultLanguage;
  // Runs after Settings.Language is final, so it loads the language just chosen.
  Options->LoadLanguage();
  Options->LoadSoundCards();
  // The ini is closed after all loads, before any save.
  Options->CloseIni();

  int Result = ceOk;
  // SaveNames runs only if SaveAll succeeded, and on a failed save no JSON is printed; both write
  // failures give the same usage error.
  if (Save && !(Options->SaveAll() && Options->SaveNames()))
    Result = CliUsageError("config: cannot write \"" + File.string() + "\"");
  else
    std::cout << SettingsToJson(Options->Settings).dump(2) << "\n";
  // The global Language and Options are reset on every path after they are created, in reverse
  // order of creation.
  Language.reset();
  Options.reset();
  return Result;
}

const TCliRegistration ConfigRegistration({"config", "config DIR [--language NAME] [--save]",
                                     "Loads DIR/config.ini as the game does and prints the settings as JSON; "
                                     "--save writes them back, --language sets the default language.",
                                     RunConfig});

}  // namespace
