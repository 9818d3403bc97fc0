/*
 * Registers each menu, set-up, sing and score screen class with TScreens under its TScreenId, and
 * the "top5" element with the element factory, so both can later be built by id or type from theme
 * sections. Registration only records factories; no screen is created here.
 */
#include "screens/MenuScreens.h"

#include "screens/loading/ScreenLoading.h"
#include "screens/main/ScreenMain.h"
#include "screens/options/ScreenOptions.h"
#include "screens/options/ScreenOptionsGame.h"
#include "screens/options/ScreenOptionsGraphics.h"
#include "screens/options/ScreenOptionsPlain.h"
#include "screens/options/ScreenOptionsRecord.h"
#include "screens/options/ScreenOptionsSound.h"
#include "screens/options/ScreenOptionsThemes.h"
#include "screens/popup/ScreenHelp.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/songs/ScreenJukebox.h"
#include "screens/songs/ScreenSong.h"
#include "screens/songs/ScreenSongMenu.h"
#include "screens/score/MenuTop5.h"
#include "screens/score/ScreenScore.h"
#include "screens/score/ScreenTop5.h"
#include "screens/setup/ScreenCount.h"
#include "screens/setup/ScreenLevel.h"
#include "screens/setup/ScreenMode.h"
#include "screens/setup/ScreenName.h"
#include "screens/setup/ScreenNowPlaying.h"
#include "screens/sing/ScreenSing.h"
#include "ui/display/Screens.h"
#include "ui/element/ElementFactory.h"

namespace {
// The factory lambda captures nothing and builds a T from the theme node it is given.
template <typename T>
void Register(TScreenId AId) {
  TScreens::RegisterScreen(AId, [](const TThemeElement* ANode) { return std::make_unique<T>(ANode); });
}
}  // namespace

void RegisterMenuScreens() {
  Register<TScreenLoading>(TScreenId::Loading);
  Register<TScreenMain>(TScreenId::Main);
  Register<TScreenPopup>(TScreenId::Popup);
  Register<TScreenHelp>(TScreenId::Help);
  Register<TScreenMode>(TScreenId::Mode);
  Register<TScreenMicrophoneCount>(TScreenId::MicrophoneCount);
  Register<TScreenPlayerCount>(TScreenId::PlayerCount);
  Register<TScreenName>(TScreenId::Name);
  Register<TScreenLevel>(TScreenId::Level);
  Register<TScreenNowPlaying>(TScreenId::NowPlaying);
  Register<TScreenSong>(TScreenId::Song);
  Register<TScreenSongMenu>(TScreenId::SongMenu);
  Register<TScreenJukebox>(TScreenId::Jukebox);
  Register<TScreenSing>(TScreenId::Sing);
  Register<TScreenScore>(TScreenId::Score);
  Register<TScreenTop5>(TScreenId::Top5);
  // Registered with the element factory rather than as a screen, so any theme section can place a
  // TMenuTop5 element under the type name "top5".
  TElementFactory::RegisterType("top5", [] { return std::make_unique<TMenuTop5>(); });
  Register<TScreenOptions>(TScreenId::Options);
  Register<TScreenOptionsGame>(TScreenId::OptionsGame);
  Register<TScreenOptionsGraphics>(TScreenId::OptionsGraphics);
  Register<TScreenOptionsSound>(TScreenId::OptionsSound);
  Register<TScreenOptionsLyrics>(TScreenId::OptionsLyrics);
  Register<TScreenOptionsThemes>(TScreenId::OptionsThemes);
  Register<TScreenOptionsRecord>(TScreenId::OptionsRecord);
  Register<TScreenOptionsNetwork>(TScreenId::OptionsNetwork);
}
