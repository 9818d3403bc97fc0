#include "screens/popup/HelpPages.h"

namespace {
THelpScreen SongSelection(bool AFreePlay) {
  THelpScreen Page{{"SING_HELP_SONG_CHOOSE_SONG", "ButtonNavi", "", ""},
                   {"SING_HELP_SONG_SELECTION_SORTING", "Shift +", "ButtonUD", ""},
                   {"SING_HELP_SONG_SELECTION_FILTER", "ButtonAZ", "", ""},
                   {"SING_HELP_SONG_SELECTION_PROFILE", "ButtonF2", "", ""}};
  if (AFreePlay) Page.push_back({"SING_HELP_SONG_SELECTION_FREEPLAY", "ButtonF3", "", ""});
  Page.insert(Page.end(), {{"SING_HELP_SONG_RANDOM", "Ctrl + R  |  Tab", "", ""},
                           {"SING_HELP_SONG_NEXTMOD", "Ctrl + M", "", ""},
                           {"SING_HELP_SONG_ZOOMIN", "Num +", "", ""},
                           {"SING_HELP_SONG_ZOOMOUT", "Num -", "", ""}});
  return Page;
}
}  // namespace

const std::vector<THelpScreen>& HelpPages() {
  static const std::vector<THelpScreen> Pages{
      {},
      {{"SING_HELP_NAVIGATE", "ButtonNavi", "", ""}, {"SING_HELP_RESTARTGAME", "Ctrl + R", "", ""}},
      SongSelection(true),
      SongSelection(false),
      {},
  };
  return Pages;
}
