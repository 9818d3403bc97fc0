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
template <typename T>
void Register(const char* AType) {
  TScreens::RegisterScreen(AType, [](const TThemeElement* ANode) { return std::make_unique<T>(ANode); });
}
}  // namespace

void RegisterMenuScreens() {
  Register<TScreenLoading>("screenloading");
  Register<TScreenMain>("screenmain");
  Register<TScreenPopup>("screenpopup");
  Register<TScreenHelp>("screenhelp");
  Register<TScreenMode>("screenmode");
  Register<TScreenMicrophoneCount>("screenmicrophonecount");
  Register<TScreenPlayerCount>("screenplayercount");
  Register<TScreenName>("screenname");
  Register<TScreenLevel>("screenlevel");
  Register<TScreenNowPlaying>("screennowplaying");
  Register<TScreenSong>("screensong");
  Register<TScreenSongMenu>("screensongmenu");
  Register<TScreenJukebox>("screenjukebox");
  Register<TScreenSing>("screensing");
  Register<TScreenScore>("screenscore");
  Register<TScreenTop5>("screentop5");
  TElementFactory::RegisterType("top5", [] { return std::make_unique<TMenuTop5>(); });
  Register<TScreenOptions>("screenoptions");
  Register<TScreenOptionsGame>("screenoptionsgame");
  Register<TScreenOptionsGraphics>("screenoptionsgraphics");
  Register<TScreenOptionsSound>("screenoptionssound");
  Register<TScreenOptionsLyrics>("screenoptionslyrics");
  Register<TScreenOptionsThemes>("screenoptionsthemes");
  Register<TScreenOptionsRecord>("screenoptionsrecord");
  Register<TScreenOptionsNetwork>("screenoptionsnetwork");
}
