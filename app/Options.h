#pragma once
// User settings: the record of every setting value, the registry of multiple-choice options
// (category = INI section, option = key, setting = allowed value) and config.ini itself.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Ini.h"

// One recording device as configured: which players sing into its two channels.
struct TSoundCardEntry {
  std::string DeviceName;
  int Input = 0;         // input index of the device
  int ChannelL = 0;      // player number 1..6 recording from the left channel, 0 none
  int ChannelR = 0;      // the same for the right channel
  bool Present = false;  // the device exists on this machine
  bool operator==(const TSoundCardEntry&) const = default;
};

// SDL 1.2 key codes of the sort keys.
constexpr std::uint16_t KeyCodeUp = 273;
constexpr std::uint16_t KeyCodeDown = 274;
constexpr std::uint16_t KeyCodePageUp = 280;
constexpr std::uint16_t KeyCodePageDown = 281;

// Every setting value. A multiple-choice setting holds the index of its setting in the registry.
struct TOptionsSettings {
  std::array<std::string, 6> Name;  // player names P1..P6
  std::array<int, 6> ProfileNum{};  // profile index per player name (-1 none)
  int Difficulty = 0;
  int SongDisplay = 1;  // Roulette, Chessboard
  int Language = 0;     // index into the language list
  int Tabs = 0;
  int Sorting = 3;      // Edition, Genre, Language, Folder, Title, Artist
  int Debug = 0;        // Off, FPS, Simple, Full
  int Screens = 0;      // "1", "2"
  int Resolution = -1;  // index into the resolution list
  int Quality = 0;      // Very Low .. Very High
  int TextureFiltering = 0;
  int FullScreen = 1;
  int TextureSize = 0;
  int Oscilloscope = 0;
  int MovieSize = 1;      // Half, Full
  int TextureFormat = 0;  // 0..3 = RGB, BGR, RGBA, BGRA
  int MicBoost = 1;       // Off, +6dB, +12dB, +18dB
  int ClickAssist = 0;
  int BeatClick = 0;
  int SavePlayback = 0;
  int Threshold = 1;  // 3%, 5%, 10%, 15%, 20%
  int Echo = 0;
  int PreviewVolume = 7;  // Off, 10% .. 100%
  int Buffer = 0;         // Auto, 30 .. 120
  int MicDelay = 6;       // 0, 10 .. 500 ms: the microphone path's delay (MicDelayMs)
  int PitchDetector = 0;  // Standard, Precise (a new config.ini gets NewConfigPitchDetector)
  int BackingTrack = 0;   // Full song, Instrumental (when the song has an instrumental track)
  int LyricsFont = 2;     // Normal, Bold, Outline
  int LyricsEffect = 1;   // Simple, Zoom, Slide, Ball
  int Solmization = 0;    // Off, Euro, Jap, American
  int ThemeI = 0;         // index into the installed themes
  int SkinNo = -1;        // index into the skins of the theme
  int Color = 17;         // index into the 26 colour names (Cornflower Blue)
  int Card = 0;           // current sound card
  std::vector<TSoundCardEntry> CardList;
  int Joypad = 0;
  std::array<std::array<int, 2>, 8> SoundCard{};  // 8 pairs (L, R)
  int LPT = 0;
  int VersionCheck = 1;
  int NetworkSongs = 1;
  int AutoSongUpdates = 1;
  std::string Profile;     // name of the online profile
  std::string ActProfile;  // active profile
  int QuitConfirmation = 1;
  int FadeTime = 0;
  int ClapometerTime = 0;
  std::string Songs;  // the songs folder of older config files; scanned as one more song folder
  // [SongPaths]: the song folders as listed; empty when the file lists none (the defaults apply).
  std::vector<std::string> SongPaths;
  std::uint16_t KeySortPrev = KeyCodeUp;
  std::uint16_t KeySortNext = KeyCodeDown;
  int Null = 0;  // spare target for selects bound to nothing
  // Address of the version service ([Net] "VersionURL"); read, never written.
  std::string VersionURL = "https://version.cantovo.org/versions.json";

  bool operator==(const TOptionsSettings&) const = default;
};

// MicDelay holds the index of its value; the values are whole steps of 10 ms.
inline constexpr int MicDelayStepMs = 10;
inline constexpr int MicDelayMaxMs = 500;
inline constexpr int MicDelayDefaultMs = 60;
// Milliseconds of a MicDelay index, and the index of the step nearest to AMilliseconds (clamped
// to 0 .. 500 ms).
int MicDelayMs(int AIndex);
int MicDelayIndex(double AMilliseconds);

// Indices of "Sound"/"PitchDetector".
inline constexpr int PitchDetectorStandard = 0;
inline constexpr int PitchDetectorPrecise = 1;
// The detector a config.ini gets when it has no sound settings yet; one that has them and no
// PitchDetector key was written before the choice existed and keeps the standard analysis.
extern const int NewConfigPitchDetector;

struct TOptionSetting {
  std::string IniName;         // the text in the file
  std::string TranslateName;   // translation key or literal text
  std::string TranslatedName;  // filled by TranslateAll
};

struct TOption {
  std::string Name;  // the key
  std::vector<TOptionSetting> Settings;
};

struct TOptionCategory {
  std::string Name;  // the section
  std::vector<TOption> Options;
};

// The theme the game ships with and starts with when none is chosen.
inline constexpr const char* DefaultThemeName = "Modern";

class TOptions {
 public:
  TOptions();

  TOptionsSettings Settings;
  TOptionsSettings OldSettings;

  // Folder and name of the configuration file (the folder ends with '/').
  std::string GetPath() const { return FIni.GetPath(); }
  void SetPath(const std::string& APath) { FIni.SetPath(APath); }
  std::string GetFileName() const { return FIni.GetFileName(); }
  void SetFileName(const std::string& AFileName) { FIni.SetFileName(AFileName); }
  TIni& Ini() { return FIni; }

  // Registry. Names compare exactly (case-sensitive); lookups that find nothing give -1,
  // an empty string, 0 or "asd" (translated name).
  int GetCategoryCount() const;
  int GetOptionsCount(int ACategoryNum) const;
  int GetOptionsCount(const std::string& ACategoryName) const;
  int GetSettingsCount(int ACategoryNum, int AOptionNum) const;
  int GetSettingsCount(const std::string& ACategoryName, const std::string& AOptionName) const;
  int GetCategoryNumber(const std::string& ACategoryName) const;
  int GetOptionNumber(int ACategoryNum, const std::string& AOptionName) const;
  int GetSettingNumber(int ACategoryNum, int AOptionNum, const std::string& ASettingIniName) const;
  int GetSettingNumber(const std::string& ACategoryName, const std::string& AOptionName,
                       const std::string& ASettingIniName) const;
  std::string GetSettingIniName(int ACategoryNum, int AOptionNum, int ASettingNum) const;
  std::string GetSettingIniName(const std::string& ACategoryName, const std::string& AOptionName,
                                int ASettingNum) const;
  std::string GetSettingTranslatedName(int ACategoryNum, int AOptionNum, int ASettingNum) const;
  void ClearSettings(const std::string& ACategoryName, const std::string& AOptionName);
  void AddSetting(const std::string& ACategoryName, const std::string& AOptionName, const std::string& ASettingIniName,
                  const std::string& ASettingTranslateName);
  // Every setting's TranslatedName from the current language (no-op without Language).
  void TranslateAll();
  const std::vector<TOptionCategory>& Categories() const { return FCategories; }

  // config.ini. LoadAll opens and closes the file itself; LoadNames opens it for the later loads,
  // which read from the open file; CloseIni closes it after LoadSoundCards.
  bool LoadAll();
  void LoadSoundCards();
  void LoadNames();
  void LoadTheme();
  void LoadSkin();
  void LoadResolution();
  void LoadCustomResolution();
  void LoadLanguage();
  // False when the file is open in any mode, or when it could not be written (logged).
  bool SaveAll();
  bool SaveNames();
  bool SaveProfile();
  void CloseIni();
  // One log line per registered setting: category -> option -> ini name.
  void Dump() const;

  // Sizes CardList to the detected recording devices, each present with cleared channels.
  void FillSoundCards(const std::vector<std::string>& ADeviceNames);

 private:
  void BuildRegistry();
  void LoadSetting(const std::string& ACategoryName, const std::string& AOptionName, int& AValue);
  void SaveSetting(const std::string& ACategoryName, const std::string& AOptionName, int AValue);
  TOption* FindOption(const std::string& ACategoryName, const std::string& AOptionName);
  const TOption* FindOption(const std::string& ACategoryName, const std::string& AOptionName) const;
  const TOption* OptionAt(int ACategoryNum, int AOptionNum) const;
  const TOptionSetting* SettingAt(int ACategoryNum, int AOptionNum, int ASettingNum) const;
  void LoadSoundCard(int ANumber);

  void LoadRecord();
  void LoadOther();
  void LoadPaths();
  void SaveRecord();

  std::vector<std::string> FLoadedSongPaths;  // the list as read, so an unchanged list is not written

  TIni FIni;
  std::vector<TOptionCategory> FCategories;
};

// The 26 colour names of "Themes"/"Color", in registry order.
const std::vector<std::string>& ColorNames();

extern std::unique_ptr<TOptions> Options;
