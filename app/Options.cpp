#include "app/Options.h"

#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Path.h"
#include "app/Profiler.h"

std::unique_ptr<TOptions> Options;

TOptions::TOptions() {
  Profiler().Event("Options.Create", petBegin);
  BuildRegistry();
  Settings = TOptionsSettings{};
  OldSettings = Settings;
  Profiler().Event("Options.Create", petEnd);
}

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

void TOptions::SaveSetting(const std::string& ACategoryName, const std::string& AOptionName, int AValue) {
  const TOption* Option = FindOption(ACategoryName, AOptionName);
  if (!Option || AValue < 0 || AValue >= static_cast<int>(Option->Settings.size())) return;
  FIni.WriteString(ACategoryName, AOptionName, Option->Settings[static_cast<std::size_t>(AValue)].IniName);
}

bool TOptions::LoadAll() {
  Profiler().Event("Options.LoadAll", petBegin);
  if (!FIni.OpenIniFileRead()) return false;
  LoadGame();
  LoadGraphics();
  LoadSound();
  LoadLyrics();
  LoadThemes();
  LoadRecord();
  LoadNetwork();
  LoadOther();
  LoadPaths();
  FIni.CloseIniFile();
  Profiler().Event("Options.LoadAll", petEnd);
  return true;
}

void TOptions::LoadGame() {
  LoadSetting("Game", "SongDisplay", Settings.SongDisplay);
  LoadSetting("Game", "Tabs", Settings.Tabs);
  LoadSetting("Game", "Sorting", Settings.Sorting);
  LoadSetting("Game", "Debug", Settings.Debug);
}

void TOptions::LoadGraphics() {
  LoadSetting("Graphics", "Screens", Settings.Screens);
  LoadSetting("Graphics", "FullScreen", Settings.FullScreen);
  LoadSetting("Graphics", "Quality", Settings.Quality);
  LoadSetting("Graphics", "Oscilloscope", Settings.Oscilloscope);
  LoadSetting("Graphics", "MovieSize", Settings.MovieSize);
}

void TOptions::LoadSound() {
  LoadSetting("Sound", "MicBoost", Settings.MicBoost);
  LoadSetting("Sound", "ClickAssist", Settings.ClickAssist);
  LoadSetting("Sound", "BeatClick", Settings.BeatClick);
  LoadSetting("Sound", "Threshold", Settings.Threshold);
  LoadSetting("Sound", "Echo", Settings.Echo);
  LoadSetting("Sound", "PreviewVolume", Settings.PreviewVolume);
  LoadSetting("Sound", "Buffer", Settings.Buffer);
}

void TOptions::LoadLyrics() {
  LoadSetting("Lyrics", "LyricsFont", Settings.LyricsFont);
  LoadSetting("Lyrics", "LyricsEffect", Settings.LyricsEffect);
  LoadSetting("Lyrics", "Solmization", Settings.Solmization);
}

void TOptions::LoadThemes() { LoadSetting("Themes", "Color", Settings.Color); }

void TOptions::LoadRecord() {
  for (int N = 1; N <= 8; ++N) {
    auto& Pair = Settings.SoundCard[static_cast<std::size_t>(N - 1)];
    FIni.ReadInteger("SoundCards", "SoundCard" + std::to_string(N) + "L", Pair[0]);
    FIni.ReadInteger("SoundCards", "SoundCard" + std::to_string(N) + "R", Pair[1]);
  }
}

void TOptions::LoadNetwork() {
  LoadSetting("Net", "VersionCheck", Settings.VersionCheck);
  LoadSetting("Net", "NetworkSongs", Settings.NetworkSongs);
  LoadSetting("Net", "AutoSongUpdates", Settings.AutoSongUpdates);
}

void TOptions::LoadOther() {
  Settings.Profile.clear();
  FIni.ReadString("Net", "Profile", Settings.Profile);
  FIni.ReadString("Net", "VersionServer", Settings.VersionServer);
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
}

void TOptions::LoadNames() {
  FIni.OpenIniFileRead();
  for (int I = 1; I <= 6; ++I)
    if (!FIni.ReadString("Name", "P" + std::to_string(I), Settings.Name[static_cast<std::size_t>(I - 1)])) {
      ShowMessage("Error loading names", "");
      return;
    }
}

void TOptions::LoadTheme() {
  Settings.ThemeI = GetSettingsCount("Themes", "Theme") > 0 ? 0 : -1;
  LoadSetting("Themes", "Theme", Settings.ThemeI);
}

void TOptions::LoadSkin() {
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
  if (!Entry) {
    Settings.CardList.push_back(TSoundCardEntry{Name, 0, 0, 0, false});
    Entry = &Settings.CardList.back();
  }
  FIni.ReadInteger("Record", "Input" + Suffix, Entry->Input);
  FIni.ReadInteger("Record", "ChannelL" + Suffix, Entry->ChannelL);
  FIni.ReadInteger("Record", "ChannelR" + Suffix, Entry->ChannelR);
}

void TOptions::FillSoundCards(const std::vector<std::string>& ADeviceNames) {
  Settings.CardList.clear();
  for (const std::string& Name : ADeviceNames) Settings.CardList.push_back(TSoundCardEntry{Name, 0, 0, 0, true});
}

void TOptions::CloseIni() { FIni.CloseIniFile(); }

bool TOptions::SaveAll() {
  if (!FIni.OpenIniFileWrite()) return false;
  SaveGame();
  SaveGraphics();
  SaveSound();
  SaveLyrics();
  SaveThemes();
  SaveRecord();
  SaveNetwork();
  return FIni.CloseIniFile();
}

void TOptions::SaveGame() {
  SaveSetting("Game", "SongDisplay", Settings.SongDisplay);
  SaveSetting("Game", "Language", Settings.Language);
  SaveSetting("Game", "Tabs", Settings.Tabs);
  SaveSetting("Game", "Sorting", Settings.Sorting);
  SaveSetting("Game", "Debug", Settings.Debug);
}

void TOptions::SaveGraphics() {
  SaveSetting("Graphics", "Screens", Settings.Screens);
  SaveSetting("Graphics", "FullScreen", Settings.FullScreen);
  SaveSetting("Graphics", "Resolution", Settings.Resolution);
  SaveSetting("Graphics", "Quality", Settings.Quality);
  SaveSetting("Graphics", "Oscilloscope", Settings.Oscilloscope);
  SaveSetting("Graphics", "MovieSize", Settings.MovieSize);
}

void TOptions::SaveSound() {
  SaveSetting("Sound", "MicBoost", Settings.MicBoost);
  SaveSetting("Sound", "ClickAssist", Settings.ClickAssist);
  SaveSetting("Sound", "BeatClick", Settings.BeatClick);
  SaveSetting("Sound", "Threshold", Settings.Threshold);
  SaveSetting("Sound", "Echo", Settings.Echo);
  SaveSetting("Sound", "PreviewVolume", Settings.PreviewVolume);
  SaveSetting("Sound", "Buffer", Settings.Buffer);
}

void TOptions::SaveLyrics() {
  SaveSetting("Lyrics", "LyricsFont", Settings.LyricsFont);
  SaveSetting("Lyrics", "LyricsEffect", Settings.LyricsEffect);
  SaveSetting("Lyrics", "Solmization", Settings.Solmization);
}

void TOptions::SaveThemes() {
  SaveSetting("Themes", "Theme", Settings.ThemeI);
  SaveSetting("Themes", "Skin", Settings.SkinNo);
  SaveSetting("Themes", "Color", Settings.Color);
}

void TOptions::SaveRecord() {
  for (std::size_t I = 0; I < Settings.CardList.size(); ++I) {
    const TSoundCardEntry& Card = Settings.CardList[I];
    const std::string Suffix = std::to_string(I + 1);
    FIni.WriteString("Record", "DeviceName" + Suffix, Card.DeviceName);
    FIni.WriteInteger("Record", "Input" + Suffix, Card.Input);
    FIni.WriteInteger("Record", "ChannelL" + Suffix, Card.ChannelL);
    FIni.WriteInteger("Record", "ChannelR" + Suffix, Card.ChannelR);
  }
}

void TOptions::SaveNetwork() {
  FIni.WriteString("Net", "Profile", Settings.Profile);
  SaveSetting("Net", "VersionCheck", Settings.VersionCheck);
  SaveSetting("Net", "NetworkSongs", Settings.NetworkSongs);
  SaveSetting("Net", "AutoSongUpdates", Settings.AutoSongUpdates);
}

bool TOptions::SaveNames() {
  if (!FIni.OpenIniFileWrite()) return false;
  for (int I = 1; I <= 6; ++I)
    FIni.WriteString("Name", "P" + std::to_string(I), Settings.Name[static_cast<std::size_t>(I - 1)]);
  return FIni.CloseIniFile();
}

bool TOptions::SaveProfile() {
  if (!FIni.OpenIniFileWrite()) return false;
  if (!Settings.Profile.empty())
    FIni.WriteString("Net", "Profile", Settings.Profile);
  else
    FIni.DeleteKey("Net", "Profile");
  return FIni.CloseIniFile();
}
