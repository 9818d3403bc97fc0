/*
 * Builds the screens one step at a time from creators registered by theme type name. A static
 * table ties step numbers to a screen field name and a theme type. A step with no table row, or
 * whose type has no registered creator, creates nothing but is still counted. Each created screen
 * sits in the FScreens slot of its table row and is looked up by theme type.
 */
#include "ui/display/Screens.h"

#include <map>

#include "app/Profiler.h"
#include "ui/screen/Screen.h"
#include "ui/theme/ThemeElement.h"

std::unique_ptr<TScreens> Screens;

namespace {
// A function-local static is built on its first call, so creators registered while other files are
// being statically initialized find the map ready.
std::map<std::string, TScreens::TCreator>& ScreenCreators() {
  static std::map<std::string, TScreens::TCreator> Instance;
  return Instance;
}
}  // namespace

// Step numbers are sparse: 0, 9 to 17, 20, 22 to 24 and 33 to 42. The steps between them only
// advance the counter. A row's index is also its screen's index in FScreens.
const std::array<TScreenStep, 24>& ScreenStepTable() {
  static const std::array<TScreenStep, 24> Table{{
      {0, "ScreenLoading", "screenloading"},
      {9, "ScreenMain", "screenmain"},
      {10, "ScreenMode", "screenmode"},
      {11, "ScreenMicrophoneCount", "screenmicrophonecount"},
      {12, "ScreenPlayerCount", "screenplayercount"},
      {13, "ScreenName", "screenname"},
      {14, "ScreenLevel", "screenlevel"},
      {15, "ScreenNowPlaying", "screennowplaying"},
      {16, "ScreenSong", "screensong"},
      {17, "ScreenSongMenu", "screensongmenu"},
      {20, "ScreenJukebox", "screenjukebox"},
      {22, "ScreenSing", "screensing"},
      {23, "ScreenScore", "screenscore"},
      {24, "ScreenTop5", "screentop5"},
      {33, "ScreenOptions", "screenoptions"},
      {34, "ScreenOptionsGame", "screenoptionsgame"},
      {35, "ScreenOptionsGraphics", "screenoptionsgraphics"},
      {36, "ScreenOptionsSound", "screenoptionssound"},
      {37, "ScreenOptionsLyrics", "screenoptionslyrics"},
      {38, "ScreenOptionsThemes", "screenoptionsthemes"},
      {39, "ScreenOptionsRecord", "screenoptionsrecord"},
      {40, "ScreenOptionsNetwork", "screenoptionsnetwork"},
      {41, "ScreenPopup", "screenpopup"},
      {42, "ScreenHelp", "screenhelp"},
  }};
  return Table;
}

// Registering a type a second time replaces its earlier creator.
void TScreens::RegisterScreen(const std::string& AType, TCreator ACreator) { ScreenCreators()[AType] = std::move(ACreator); }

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
    // Example: with FLoadedScreens at 18 no row matches, so the call only counts the step. At 9
    // the "screenmain" row creates its screen.
    if (Table[I].Step != FLoadedScreens) continue;
    const auto Creator = ScreenCreators().find(Table[I].Type);
    // A missing creator leaves the slot empty, and the step is still counted.
    if (Creator == ScreenCreators().end()) break;
    const TThemeElement* Node = FTop ? FTop->FindByType(Table[I].Type) : nullptr;
    FScreens[I] = Creator->second(Node);
    // A screen that named no theme type takes its row's type, so ByType can find it.
    if (FScreens[I] && FScreens[I]->ThemeType.empty()) FScreens[I]->ThemeType = Table[I].Type;
    break;
  }
  ++FLoadedScreens;
  Profiler().Event3("Screens.LoadNextScreen", pMain, ptMain, petEnd);
  return true;
}

// This is a linear search of the table. It returns nullptr for an unknown type and for a screen
// not yet created.
TScreen* TScreens::ByType(const std::string& AType) const {
  const auto& Table = ScreenStepTable();
  for (std::size_t I = 0; I < Table.size(); ++I)
    if (AType == Table[I].Type) return FScreens[I].get();
  return nullptr;
}
