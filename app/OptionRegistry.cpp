// The option registry of TOptions: categories (INI sections), options (keys) and their settings.
#include <algorithm>
#include <cmath>

#include "app/Language.h"
#include "app/Log.h"
#include "app/Options.h"

namespace {

// ATranslateName is given twice: as the key TranslateAll looks up, and as the shown name until
// TranslateAll replaces it.
TOptionSetting Setting(const std::string& AIniName, const std::string& ATranslateName) {
  return TOptionSetting{AIniName, ATranslateName, ATranslateName};
}

// Settings whose translate name is their ini name.
std::vector<TOptionSetting> Literal(std::initializer_list<const char*> ANames) {
  std::vector<TOptionSetting> Result;
  for (const char* Name : ANames) Result.push_back(Setting(Name, Name));
  return Result;
}

// Off is index 0 and On is index 1.
std::vector<TOptionSetting> OffOn() {
  return {Setting("Off", "SING_OPTIONS_BASIC_OFF"), Setting("On", "SING_OPTIONS_BASIC_ON")};
}

// An "Off" setting followed by literal ones.
std::vector<TOptionSetting> OffThen(std::initializer_list<const char*> ANames) {
  std::vector<TOptionSetting> Result{Setting("Off", "SING_OPTIONS_BASIC_OFF")};
  for (const char* Name : ANames) Result.push_back(Setting(Name, Name));
  return Result;
}

// The microphone delays in milliseconds (the select's label names the unit).
std::vector<TOptionSetting> MicDelays() {
  std::vector<TOptionSetting> Result;
  for (int Ms = 0; Ms <= MicDelayMaxMs; Ms += MicDelayStepMs)
    Result.push_back(Setting(std::to_string(Ms), std::to_string(Ms)));
  return Result;
}

}  // namespace

// The index is clamped to the last setting MicDelays builds, so -1 gives 0 ms and a too-large
// index gives the largest listed delay.
int MicDelayMs(int AIndex) { return std::clamp(AIndex, 0, MicDelayMaxMs / MicDelayStepMs) * MicDelayStepMs; }

// Rounds to the nearest step with nearbyint, so under the default rounding mode a value of exactly
// 2.5 steps goes to the even index 2.
int MicDelayIndex(double AMilliseconds) {
  if (!(AMilliseconds > 0)) return 0;  // also NaN
  // The check comes before dividing, so a huge value never reaches the int cast.
  if (AMilliseconds >= MicDelayMaxMs) return MicDelayMaxMs / MicDelayStepMs;
  return static_cast<int>(std::nearbyint(AMilliseconds / MicDelayStepMs));
}

// There are 26 names, and their order gives the Color setting indexes, from Red at 0 to White at
// 25.
const std::vector<std::string>& ColorNames() {
  static const std::vector<std::string> Names = {
      "Red",           "Scarlet",  "Orange Red",   "Orange",          "Brown", "Amber",   "Golden",
      "Yellow",        "Lime",     "Yellow-green", "Harlequin",       "Green", "Emerald", "Pine Green",
      "Electric Blue", "Sky Blue", "Azure",        "Cornflower Blue", "Blue",  "Indigo",  "Violet",
      "Purple",        "Pink",     "Ruby",         "Crimson",         "White"};
  return Names;
}

// Assigns FCategories anew, in the order Game, Graphics, Sound, Lyrics, Themes, Record, Net
// (indexes 0 to 6). Options given {} start without settings and are filled at run time through
// AddSetting, as LoadList does for Game/Language. Calling this after those fills empties them
// again.
void TOptions::BuildRegistry() {
  std::vector<TOptionSetting> Colors;
  for (const std::string& Name : ColorNames()) Colors.push_back(Setting(Name, Name));
  // This list is copied into both ChannelL and ChannelR, so each option owns its own list.
  std::vector<TOptionSetting> Channels = Literal({"0", "1", "2", "3", "4", "5", "6"});

  FCategories = {
      {"Game",
       {{"SongDisplay",
         {Setting("Roulette", "SING_OPTIONS_GAME_SONG_DISPLAY_ROULETTE"),
          Setting("Chessboard", "SING_OPTIONS_GAME_SONG_DISPLAY_CHESSBOARD")}},
        {"Language", {}},
        {"Tabs", OffOn()},
        {"Sorting",
         {Setting("Edition", "SING_OPTIONS_GAME_SORTING_EDITION"), Setting("Genre", "SING_OPTIONS_GAME_SORTING_GENRE"),
          Setting("Language", "SING_OPTIONS_GAME_SORTING_LANGUAGE"),
          Setting("Folder", "SING_OPTIONS_GAME_SORTING_FOLDER"), Setting("Title", "SING_OPTIONS_GAME_SORTING_TITLE"),
          Setting("Artist", "SING_OPTIONS_GAME_SORTING_ARTIST")}},
        {"Debug",
         {Setting("Off", "SING_OPTIONS_BASIC_OFF"), Setting("FPS", "FPS"),
          Setting("Simple", "SING_OPTIONS_GAME_DEBUG_SIMPLE"), Setting("Full", "SING_OPTIONS_GAME_DEBUG_FULL")}}}},
      {"Graphics",
       {{"Screens", Literal({"1", "2"})},
        {"Resolution", {}},
        {"FullScreen", OffOn()},
        {"Quality",
         {Setting("Very Low", "SING_OPTIONS_BASIC_VERY_LOW"), Setting("Low", "SING_OPTIONS_BASIC_LOW"),
          Setting("Medium", "SING_OPTIONS_BASIC_MEDIUM"), Setting("High", "SING_OPTIONS_BASIC_HIGH"),
          Setting("Very High", "SING_OPTIONS_BASIC_VERY_HIGH")}},
        {"Oscilloscope", OffOn()},
        {"MovieSize",
         {Setting("Half", "SING_OPTIONS_GRAPHICS_MOVIE_SIZE_HALF"),
          Setting("Full", "SING_OPTIONS_GRAPHICS_MOVIE_SIZE_FULL")}}}},
      {"Sound",
       {{"MicBoost", OffThen({"+6dB", "+12dB", "+18dB"})},
        {"ClickAssist", OffOn()},
        {"BeatClick", OffOn()},
        {"Threshold", Literal({"3%", "5%", "10%", "15%", "20%"})},
        {"Echo", OffOn()},
        {"PreviewVolume", OffThen({"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"})},
        {"Buffer", Literal({"Auto", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120"})},
        {"MicDelay", MicDelays()},
        {"PitchDetector",
         {Setting("Standard", "SING_OPTIONS_SOUND_PITCH_DETECTOR_STANDARD"),
          Setting("Precise", "SING_OPTIONS_SOUND_PITCH_DETECTOR_PRECISE")}},
        {"BackingTrack",
         {Setting("Full", "SING_OPTIONS_SOUND_BACKING_FULL"),
          Setting("Instrumental", "SING_OPTIONS_SOUND_BACKING_INSTRUMENTAL")}}}},
      {"Lyrics",
       {{"LyricsFont",
         {Setting("Normal", "SING_OPTIONS_LYRICS_FONT_NORMAL"), Setting("Bold", "SING_OPTIONS_LYRICS_FONT_BOLD"),
          Setting("Outline", "SING_OPTIONS_LYRICS_FONT_OUTLINE")}},
        {"LyricsEffect",
         {Setting("Simple", "SING_OPTIONS_LYRICS_EFFECT_SIMPLE"), Setting("Zoom", "SING_OPTIONS_LYRICS_EFFECT_ZOOM"),
          Setting("Slide", "SING_OPTIONS_LYRICS_EFFECT_SLIDE"), Setting("Ball", "SING_OPTIONS_LYRICS_EFFECT_BALL")}},
        {"Solmization", OffThen({"Euro", "Jap", "American"})}}},
      {"Themes", {{"Theme", {}}, {"Skin", {}}, {"Color", Colors}}},
      {"Record", {{"SoundCard", {}}, {"Input", {}}, {"ChannelL", Channels}, {"ChannelR", Channels}}},
      {"Net", {{"VersionCheck", OffOn()}, {"NetworkSongs", OffOn()}, {"AutoSongUpdates", OffOn()}}},
  };
}

int TOptions::GetCategoryCount() const { return static_cast<int>(FCategories.size()); }

// Negative or too-large numbers, such as the -1 of an unknown name, give 0.
int TOptions::GetOptionsCount(int ACategoryNum) const {
  if (ACategoryNum < 0 || ACategoryNum >= GetCategoryCount()) return 0;
  return static_cast<int>(FCategories[static_cast<std::size_t>(ACategoryNum)].Options.size());
}

// Name lookups are linear, exact and case-sensitive, and return -1 when the name is absent. Every
// number-taking method treats -1 as out of range, so these overloads chain without checks.
int TOptions::GetOptionsCount(const std::string& ACategoryName) const {
  return GetOptionsCount(GetCategoryNumber(ACategoryName));
}

// GetOptionsCount already checks the category, so this one test covers both numbers.
const TOption* TOptions::OptionAt(int ACategoryNum, int AOptionNum) const {
  if (AOptionNum < 0 || AOptionNum >= GetOptionsCount(ACategoryNum)) return nullptr;
  return &FCategories[static_cast<std::size_t>(ACategoryNum)].Options[static_cast<std::size_t>(AOptionNum)];
}

int TOptions::GetSettingsCount(int ACategoryNum, int AOptionNum) const {
  const TOption* Option = OptionAt(ACategoryNum, AOptionNum);
  return Option ? static_cast<int>(Option->Settings.size()) : 0;
}

int TOptions::GetSettingsCount(const std::string& ACategoryName, const std::string& AOptionName) const {
  const int Category = GetCategoryNumber(ACategoryName);
  return GetSettingsCount(Category, GetOptionNumber(Category, AOptionName));
}

int TOptions::GetCategoryNumber(const std::string& ACategoryName) const {
  for (std::size_t I = 0; I < FCategories.size(); ++I)
    if (FCategories[I].Name == ACategoryName) return static_cast<int>(I);
  return -1;
}

int TOptions::GetOptionNumber(int ACategoryNum, const std::string& AOptionName) const {
  // With an invalid category the count is 0 and the loop does not run.
  for (int I = 0; I < GetOptionsCount(ACategoryNum); ++I)
    if (OptionAt(ACategoryNum, I)->Name == AOptionName) return I;
  return -1;
}

// Returns the first setting with that ini name, so after a repeated AddSetting the later duplicate
// is never found.
int TOptions::GetSettingNumber(int ACategoryNum, int AOptionNum, const std::string& ASettingIniName) const {
  const TOption* Option = OptionAt(ACategoryNum, AOptionNum);
  if (!Option) return -1;
  for (std::size_t I = 0; I < Option->Settings.size(); ++I)
    if (Option->Settings[I].IniName == ASettingIniName) return static_cast<int>(I);
  return -1;
}

int TOptions::GetSettingNumber(const std::string& ACategoryName, const std::string& AOptionName,
                               const std::string& ASettingIniName) const {
  const int Category = GetCategoryNumber(ACategoryName);
  return GetSettingNumber(Category, GetOptionNumber(Category, AOptionName), ASettingIniName);
}

const TOptionSetting* TOptions::SettingAt(int ACategoryNum, int AOptionNum, int ASettingNum) const {
  const TOption* Option = OptionAt(ACategoryNum, AOptionNum);
  if (!Option || ASettingNum < 0 || ASettingNum >= static_cast<int>(Option->Settings.size())) return nullptr;
  return &Option->Settings[static_cast<std::size_t>(ASettingNum)];
}

std::string TOptions::GetSettingIniName(int ACategoryNum, int AOptionNum, int ASettingNum) const {
  const TOptionSetting* Setting = SettingAt(ACategoryNum, AOptionNum, ASettingNum);
  // Any number out of range gives empty text.
  return Setting ? Setting->IniName : "";
}

std::string TOptions::GetSettingIniName(const std::string& ACategoryName, const std::string& AOptionName,
                                        int ASettingNum) const {
  const int Category = GetCategoryNumber(ACategoryName);
  return GetSettingIniName(Category, GetOptionNumber(Category, AOptionName), ASettingNum);
}

std::string TOptions::GetSettingTranslatedName(int ACategoryNum, int AOptionNum, int ASettingNum) const {
  const TOptionSetting* Setting = SettingAt(ACategoryNum, AOptionNum, ASettingNum);
  return Setting ? Setting->TranslatedName : "asd";
}

// Reuses the const lookup; casting the const away is valid because *this is not const here.
TOption* TOptions::FindOption(const std::string& ACategoryName, const std::string& AOptionName) {
  return const_cast<TOption*>(std::as_const(*this).FindOption(ACategoryName, AOptionName));
}

const TOption* TOptions::FindOption(const std::string& ACategoryName, const std::string& AOptionName) const {
  const int Category = GetCategoryNumber(ACategoryName);
  return OptionAt(Category, GetOptionNumber(Category, AOptionName));
}

void TOptions::ClearSettings(const std::string& ACategoryName, const std::string& AOptionName) {
  if (TOption* Option = FindOption(ACategoryName, AOptionName)) Option->Settings.clear();
}

void TOptions::AddSetting(const std::string& ACategoryName, const std::string& AOptionName,
                          const std::string& ASettingIniName, const std::string& ASettingTranslateName) {
  // Appends in call order without checking for an existing ini name; unknown category or option
  // names do nothing.
  if (TOption* Option = FindOption(ACategoryName, AOptionName))
    Option->Settings.push_back(Setting(ASettingIniName, ASettingTranslateName));
}

// Recomputes every shown name from its translate key, so calling it again after ChangeLanguage
// refreshes all names. With Language null the names stay as they are.
void TOptions::TranslateAll() {
  if (!Language) return;
  for (TOptionCategory& Category : FCategories)
    for (TOption& Option : Category.Options)
      for (TOptionSetting& Setting : Option.Settings)
        Setting.TranslatedName = Language->Translate(Setting.TranslateName);
}

void TOptions::Dump() const {
  // Each category, option and setting triple goes out through Log.Error, which writes at any level
  // and enabled state, subject only to the line cap and to the file opening.
  for (const TOptionCategory& Category : FCategories)
    for (const TOption& Option : Category.Options)
      for (const TOptionSetting& Setting : Option.Settings)
        Log.Error(Category.Name + " -> " + Option.Name + " -> " + Setting.IniName);
}
