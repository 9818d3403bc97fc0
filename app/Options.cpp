/*
 * Keeps the TOptionsSettings record in step with config.ini through a registry of multiple-choice
 * options. Each bound int field holds an index into its option's settings, and the file stores
 * that setting's IniName text. The Bindings table pairs registry options with fields, and LoadAll
 * and SaveAll each walk it twice so that the Net section comes after the sound-card record and the
 * profile. Choices whose lists are filled later have their own loaders, which read from the file
 * that LoadNames or LoadSoundCards left open until CloseIni closes it.
 */
#include "app/Options.h"

#include "app/SongFolders.h"

#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Path.h"
#include "app/Profiler.h"

std::unique_ptr<TOptions> Options;

// A new configuration gets the precise detector: bench_pitch_accuracy shows it at least as good
// as the standard one on every octave of the standard search, in every set (docs/pitch.md).
const int NewConfigPitchDetector = PitchDetectorPrecise;

// BuildRegistry runs first so the loaders find their options, and OldSettings starts as a copy of
// the defaults.
TOptions::TOptions() {
  Profiler().Event("Options.Create", petBegin);
  BuildRegistry();
  Settings = TOptionsSettings{};
  OldSettings = Settings;
  Profiler().Event("Options.Create", petEnd);
}

// Maps stored text back to an index by exact match against the option's IniNames; with the
// settings Off, FPS, Simple, Full, the text Simple gives 2. When the option is not registered or
// no IniName matches, AValue is left as it was, so callers set the default beforehand.
void TOptions::LoadSetting(const std::string& ACategoryName, const std::string& AOptionName, int& AValue) {
  std::string Text;
  FIni.ReadString(ACategoryName, AOptionName, Text);
  const TOption* Option = FindOption(ACategoryName, AOptionName);
  if (!Option) return;
  for (std::size_t I = 0; I < Option->Settings.size(); ++I)
    if (Option->Settings[I].IniName == Text) {
      AValue = static_cast<int>(I);
      return;
    }
}

// Writes the IniName of setting AValue; when SettingAt yields none, nothing is written and the
// file keeps its earlier text for the key.
void TOptions::SaveSetting(const std::string& ACategoryName, const std::string& AOptionName, int AValue) {
  const int Category = GetCategoryNumber(ACategoryName);
  if (const TOptionSetting* Setting = SettingAt(Category, GetOptionNumber(Category, AOptionName), AValue))
    FIni.WriteString(ACategoryName, AOptionName, Setting->IniName);
}

namespace {

// Registry options bound to their fields, in the order of the file's sections. Language and
// Resolution are loaded later at start-up (their lists do not exist yet), Theme and Skin too.
struct TSettingBinding {
  const char* Category;
  const char* Option;
  int TOptionsSettings::*Field;
  // False for choices whose lists are not yet filled when LoadAll runs; SaveAll still writes every
  // non-Net row, these included.
  bool LoadedByLoadAll;
};

const TSettingBinding Bindings[] = {
    {"Game", "SongDisplay", &TOptionsSettings::SongDisplay, true},
    {"Game", "Language", &TOptionsSettings::Language, false},
    {"Game", "Tabs", &TOptionsSettings::Tabs, true},
    {"Game", "Sorting", &TOptionsSettings::Sorting, true},
    {"Game", "Debug", &TOptionsSettings::Debug, true},
    {"Graphics", "Screens", &TOptionsSettings::Screens, true},
    {"Graphics", "FullScreen", &TOptionsSettings::FullScreen, true},
    {"Graphics", "Resolution", &TOptionsSettings::Resolution, false},
    {"Graphics", "Quality", &TOptionsSettings::Quality, true},
    {"Graphics", "Oscilloscope", &TOptionsSettings::Oscilloscope, true},
    {"Graphics", "MovieSize", &TOptionsSettings::MovieSize, true},
    {"Sound", "MicBoost", &TOptionsSettings::MicBoost, true},
    {"Sound", "ClickAssist", &TOptionsSettings::ClickAssist, true},
    {"Sound", "BeatClick", &TOptionsSettings::BeatClick, true},
    {"Sound", "Threshold", &TOptionsSettings::Threshold, true},
    {"Sound", "Echo", &TOptionsSettings::Echo, true},
    {"Sound", "PreviewVolume", &TOptionsSettings::PreviewVolume, true},
    {"Sound", "Buffer", &TOptionsSettings::Buffer, true},
    {"Sound", "MicDelay", &TOptionsSettings::MicDelay, true},
    {"Sound", "PitchDetector", &TOptionsSettings::PitchDetector, true},
    {"Sound", "BackingTrack", &TOptionsSettings::BackingTrack, true},
    {"Lyrics", "LyricsFont", &TOptionsSettings::LyricsFont, true},
    {"Lyrics", "LyricsEffect", &TOptionsSettings::LyricsEffect, true},
    {"Lyrics", "Solmization", &TOptionsSettings::Solmization, true},
    {"Themes", "Theme", &TOptionsSettings::ThemeI, false},
    {"Themes", "Skin", &TOptionsSettings::SkinNo, false},
    {"Themes", "Color", &TOptionsSettings::Color, true},
    {"Net", "VersionCheck", &TOptionsSettings::VersionCheck, true},
    {"Net", "NetworkSongs", &TOptionsSettings::NetworkSongs, true},
    {"Net", "AutoSongUpdates", &TOptionsSettings::AutoSongUpdates, true},
};

// Net rows get their own pass in LoadAll and SaveAll; the comparison is on the text, not on the
// pointer.
bool IsNetwork(const TSettingBinding& ABinding) { return std::string_view(ABinding.Category) == "Net"; }

}  // namespace

bool TOptions::LoadAll() {
  Profiler().Event("Options.LoadAll", petBegin);
  if (!FIni.OpenIniFileRead()) return false;
  // Must precede the loop: a file with no [Sound] section counts as new and gets the precise
  // detector, yet a PitchDetector key still overrides it; a file with [Sound] but no such key
  // keeps index 0.
  if (!FIni.SectionExists("Sound")) Settings.PitchDetector = NewConfigPitchDetector;
  for (const TSettingBinding& Binding : Bindings)
    if (Binding.LoadedByLoadAll && !IsNetwork(Binding))
      LoadSetting(Binding.Category, Binding.Option, Settings.*Binding.Field);
  LoadRecord();
  for (const TSettingBinding& Binding : Bindings)
    if (IsNetwork(Binding)) LoadSetting(Binding.Category, Binding.Option, Settings.*Binding.Field);
  LoadOther();
  LoadPaths();
  FIni.CloseIniFile();
  Profiler().Event("Options.LoadAll", petEnd);
  return true;
}

void TOptions::LoadRecord() {
  // Keys SoundCard1L to SoundCard8R fill the eight pairs; N = 3 reads SoundCard3L into
  // SoundCard[2][0].
  for (int N = 1; N <= 8; ++N) {
    auto& Pair = Settings.SoundCard[static_cast<std::size_t>(N - 1)];
    FIni.ReadInteger("SoundCards", "SoundCard" + std::to_string(N) + "L", Pair[0]);
    FIni.ReadInteger("SoundCards", "SoundCard" + std::to_string(N) + "R", Pair[1]);
  }
}

void TOptions::LoadOther() {
  // Cleared so the profile comes only from this file, never from an earlier value.
  Settings.Profile.clear();
  FIni.ReadString("Net", "Profile", Settings.Profile);
  FIni.ReadString("Net", "VersionURL", Settings.VersionURL);
  // Preset so that stored text other than Key_PageUp means the arrow key; SortNext follows the
  // same rule with Key_PageDown.
  std::string Key = "Key_Up";
  FIni.ReadString("Keys", "SortPrev", Key);
  Settings.KeySortPrev = Key == "Key_PageUp" ? KeyCodePageUp : KeyCodeUp;
  Key = "Key_Down";
  FIni.ReadString("Keys", "SortNext", Key);
  Settings.KeySortNext = Key == "Key_PageDown" ? KeyCodePageDown : KeyCodeDown;
}

void TOptions::LoadPaths() {
  Settings.Songs.clear();
  FIni.ReadString("Path", "Songs", Settings.Songs);
  Settings.SongPaths = SongFoldersFromSection(FIni.SectionValues(SongPathsSection));
  // The list as read; SaveAll compares against it to decide whether [SongPaths] is written.
  FLoadedSongPaths = Settings.SongPaths;
}

void TOptions::LoadNames() {
  // Opens the file for reading and leaves it open for the later loaders; the first name that
  // ReadString reports as failed shows a message and stops the loop.
  FIni.OpenIniFileRead();
  for (int I = 1; I <= 6; ++I)
    if (!FIni.ReadString("Name", "P" + std::to_string(I), Settings.Name[static_cast<std::size_t>(I - 1)])) {
      ShowMessage("Error loading names", "");
      return;
    }
}

void TOptions::LoadTheme() {
  // Without a stored choice the shipped theme is used, wherever its file sorts among the others.
  const int Shipped = GetSettingNumber("Themes", "Theme", DefaultThemeName);
  // With installed themes sorted A, Modern, Z, the default is 1; with no theme named Modern it is
  // 0, or -1 when none is registered. A stored choice then overrides it.
  Settings.ThemeI = Shipped >= 0 ? Shipped : (GetSettingsCount("Themes", "Theme") > 0 ? 0 : -1);
  LoadSetting("Themes", "Theme", Settings.ThemeI);
}

void TOptions::LoadSkin() {
  // -1 marks a theme with no skins; otherwise the first skin stays chosen until a stored one
  // matches.
  if (GetSettingsCount("Themes", "Skin") == 0) {
    Settings.SkinNo = -1;
    return;
  }
  Settings.SkinNo = 0;
  LoadSetting("Themes", "Skin", Settings.SkinNo);
}

void TOptions::LoadCustomResolution() {
  Settings.Resolution = -1;
  std::string Text;
  FIni.ReadString("Graphics", "Resolution", Text);
  // A stored size such as 1366x768 that the list lacks is added as both its ini and translate
  // name, so LoadResolution, reading the same key, can match it.
  if (Text.find('x') != std::string::npos && GetSettingNumber("Graphics", "Resolution", Text) < 0)
    AddSetting("Graphics", "Resolution", Text, Text);
}

void TOptions::LoadResolution() {
  Settings.Resolution = -1;
  LoadSetting("Graphics", "Resolution", Settings.Resolution);
}

void TOptions::LoadLanguage() { LoadSetting("Game", "Language", Settings.Language); }

void TOptions::LoadSoundCards() {
  Profiler().Event("Options.LoadSoundCards", petBegin);
  FIni.OpenIniFileRead();
  int N = 1;
  // Reads DeviceName1, DeviceName2 and so on until the first missing number, so a gap ends the
  // scan: with only DeviceName1 and DeviceName3, one device is read.
  while (FIni.ValueExists("Record", "DeviceName" + std::to_string(N))) {
    LoadSoundCard(N);
    ++N;
  }
  // Nothing configured yet: the first device records player 1 on its left channel.
  if (N == 1 && !Settings.CardList.empty()) Settings.CardList[0].ChannelL = 1;
  Profiler().Event("Options.LoadSoundCards", petEnd);
}

void TOptions::LoadSoundCard(int ANumber) {
  const std::string Suffix = std::to_string(ANumber);
  std::string Name;
  FIni.ReadString("Record", "DeviceName" + Suffix, Name);
  TSoundCardEntry* Entry = nullptr;
  for (TSoundCardEntry& Card : Settings.CardList)
    if (Card.DeviceName == Name) {
      Entry = &Card;
      break;
    }
  // A stored device that is not among the detected ones is appended with Present false, so it
  // stays in CardList and SaveRecord writes it back.
  if (!Entry) {
    Settings.CardList.push_back(TSoundCardEntry{Name, 0, 0, 0, false});
    Entry = &Settings.CardList.back();
  }
  FIni.ReadInteger("Record", "Input" + Suffix, Entry->Input);
  FIni.ReadInteger("Record", "ChannelL" + Suffix, Entry->ChannelL);
  FIni.ReadInteger("Record", "ChannelR" + Suffix, Entry->ChannelR);
}

void TOptions::FillSoundCards(const std::vector<std::string>& ADeviceNames) {
  // When this runs before LoadSoundCards, stored entries merge into these by name and keep Present
  // true.
  Settings.CardList.clear();
  for (const std::string& Name : ADeviceNames) Settings.CardList.push_back(TSoundCardEntry{Name, 0, 0, 0, true});
}

void TOptions::CloseIni() { FIni.CloseIniFile(); }

bool TOptions::SaveAll() {
  if (!FIni.OpenIniFileWrite()) return false;
  for (const TSettingBinding& Binding : Bindings)
    if (!IsNetwork(Binding)) SaveSetting(Binding.Category, Binding.Option, Settings.*Binding.Field);
  SaveRecord();
  // Written only once the player changed it: until then the defaults follow the installation.
  if (Settings.SongPaths != FLoadedSongPaths) WriteSongFolders(FIni, Settings.SongPaths);
  // Written even when empty, unlike SaveProfile, which removes an empty profile.
  FIni.WriteString("Net", "Profile", Settings.Profile);
  for (const TSettingBinding& Binding : Bindings)
    if (IsNetwork(Binding)) SaveSetting(Binding.Category, Binding.Option, Settings.*Binding.Field);
  const bool Saved = FIni.CloseIniFile();
  // The snapshot moves only after a successful close, so after a failed save the folders are
  // written again next time.
  if (Saved) FLoadedSongPaths = Settings.SongPaths;
  return Saved;
}

void TOptions::SaveRecord() {
  // Numbers run 1, 2, 3 without gaps in CardList order, matching the scan in LoadSoundCards, and
  // include devices that are not present.
  for (std::size_t I = 0; I < Settings.CardList.size(); ++I) {
    const TSoundCardEntry& Card = Settings.CardList[I];
    const std::string Suffix = std::to_string(I + 1);
    FIni.WriteString("Record", "DeviceName" + Suffix, Card.DeviceName);
    FIni.WriteInteger("Record", "Input" + Suffix, Card.Input);
    FIni.WriteInteger("Record", "ChannelL" + Suffix, Card.ChannelL);
    FIni.WriteInteger("Record", "ChannelR" + Suffix, Card.ChannelR);
  }
}

bool TOptions::SaveNames() {
  if (!FIni.OpenIniFileWrite()) return false;
  for (int I = 1; I <= 6; ++I)
    FIni.WriteString("Name", "P" + std::to_string(I), Settings.Name[static_cast<std::size_t>(I - 1)]);
  return FIni.CloseIniFile();
}

bool TOptions::SaveProfile() {
  if (!FIni.OpenIniFileWrite()) return false;
  // An empty profile removes the key instead of storing empty text.
  if (!Settings.Profile.empty())
    FIni.WriteString("Net", "Profile", Settings.Profile);
  else
    FIni.DeleteKey("Net", "Profile");
  return FIni.CloseIniFile();
}
