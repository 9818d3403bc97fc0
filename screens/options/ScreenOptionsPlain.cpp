/*
 * The lyrics and network options pages, each of which only binds its selects to settings and adds
 * the exit button.
 */
#include "screens/options/ScreenOptionsPlain.h"

TScreenOptionsLyrics::TScreenOptionsLyrics(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsLyrics", "OptionsLyrics") {
  using S = TOptionsSettings;
  AddOptionSelects({{"LyricsFont", &S::LyricsFont, 3, 0},
                    {"LyricsEffect", &S::LyricsEffect, 3, 1},
                    {"Solmization", &S::Solmization, 3, 2}});
}

TScreenOptionsNetwork::TScreenOptionsNetwork(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsNetwork", "OptionsNetwork") {
  using S = TOptionsSettings;
  // NetworkSongs stays in config.ini but is not offered: nothing uses it yet.
  AddOptionSelects({{"VersionCheck", &S::VersionCheck, 6, 0}, {"AutoSongUpdates", &S::AutoSongUpdates, 6, 2}});
}
