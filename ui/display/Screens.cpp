#include "ui/display/Screens.h"

#include <map>

#include "app/Profiler.h"
#include "ui/screen/Screen.h"
#include "ui/theme/ThemeElement.h"

std::unique_ptr<TScreens> Screens;

namespace {
std::map<TScreenId, TScreens::TCreator>& ScreenCreators() {
  static std::map<TScreenId, TScreens::TCreator> Instance;
  return Instance;
}
}  // namespace

const std::array<TScreenStep, ScreenIdCount>& ScreenStepTable() {
  static const std::array<TScreenStep, ScreenIdCount> Table{{
      {0, "ScreenLoading", TScreenId::Loading},
      {9, "ScreenMain", TScreenId::Main},
      {10, "ScreenMode", TScreenId::Mode},
      {11, "ScreenMicrophoneCount", TScreenId::MicrophoneCount},
      {12, "ScreenPlayerCount", TScreenId::PlayerCount},
      {13, "ScreenName", TScreenId::Name},
      {14, "ScreenLevel", TScreenId::Level},
      {15, "ScreenNowPlaying", TScreenId::NowPlaying},
      {16, "ScreenSong", TScreenId::Song},
      {17, "ScreenSongMenu", TScreenId::SongMenu},
      {20, "ScreenJukebox", TScreenId::Jukebox},
      {22, "ScreenSing", TScreenId::Sing},
      {23, "ScreenScore", TScreenId::Score},
      {24, "ScreenTop5", TScreenId::Top5},
      {33, "ScreenOptions", TScreenId::Options},
      {34, "ScreenOptionsGame", TScreenId::OptionsGame},
      {35, "ScreenOptionsGraphics", TScreenId::OptionsGraphics},
      {36, "ScreenOptionsSound", TScreenId::OptionsSound},
      {37, "ScreenOptionsLyrics", TScreenId::OptionsLyrics},
      {38, "ScreenOptionsThemes", TScreenId::OptionsThemes},
      {39, "ScreenOptionsRecord", TScreenId::OptionsRecord},
      {40, "ScreenOptionsNetwork", TScreenId::OptionsNetwork},
      {41, "ScreenPopup", TScreenId::Popup},
      {42, "ScreenHelp", TScreenId::Help},
  }};
  return Table;
}

void TScreens::RegisterScreen(TScreenId AId, TCreator ACreator) { ScreenCreators()[AId] = std::move(ACreator); }

void TScreens::UnregisterAll() { ScreenCreators().clear(); }

TScreens::TScreens(const TThemeElement* ATop) : FTop(ATop) {}

TScreens::~TScreens() {
  // In the order of the table.
  for (auto& Screen : FScreens) Screen.reset();
}

bool TScreens::LoadNextScreen() {
  if (FLoadedScreens >= ScreenSteps) return false;
  Profiler().Event3("Screens.LoadNextScreen", pMain, ptMain, petBegin);
  const auto& Table = ScreenStepTable();
  for (std::size_t I = 0; I < Table.size(); ++I) {
    if (Table[I].Step != FLoadedScreens) continue;
    const auto Creator = ScreenCreators().find(Table[I].Id);
    if (Creator == ScreenCreators().end()) break;
    const char* Type = ScreenThemeType(Table[I].Id);
    const TThemeElement* Node = FTop ? FTop->FindByType(Type) : nullptr;
    FScreens[I] = Creator->second(Node);
    if (FScreens[I] && FScreens[I]->ThemeType.empty()) FScreens[I]->ThemeType = Type;
    break;
  }
  ++FLoadedScreens;
  Profiler().Event3("Screens.LoadNextScreen", pMain, ptMain, petEnd);
  return true;
}

TScreen* TScreens::ByType(TScreenId AId) const {
  const auto& Table = ScreenStepTable();
  for (std::size_t I = 0; I < Table.size(); ++I)
    if (AId == Table[I].Id) return FScreens[I].get();
  return nullptr;
}
