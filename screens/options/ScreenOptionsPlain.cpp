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
  // NetworkSongs and AutoSongUpdates stay in config.ini but are not offered: nothing uses them yet.
  AddOptionSelects({{"VersionCheck", &S::VersionCheck, 6, 0}});
}
