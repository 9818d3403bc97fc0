/*
 * Builds the help pages once, as a table indexed by page number. Each line holds a description key
 * and up to three icon names, and empty strings mark unused icons. The song selection page comes
 * from one helper in two versions, with and without the party mode restriction.
 */
#include "screens/popup/HelpPages.h"

namespace {
// A party seats its own singers and has no free play: its page lists neither F2 nor F3.
THelpScreen SongSelection(bool AParty) {
  THelpScreen Page{{"SING_HELP_SONG_CHOOSE_SONG", "ButtonNavi", "", ""},
                   {"SING_HELP_SONG_SELECTION_SORTING", "Shift +", "ButtonUD", ""},
                   {"SING_HELP_SONG_SELECTION_FILTER", "ButtonAZ", "", ""}};
  if (!AParty) {
    Page.push_back({"SING_HELP_SONG_SELECTION_PROFILE", "ButtonF2", "", ""});
    Page.push_back({"SING_HELP_SONG_SELECTION_FREEPLAY", "ButtonF3", "", ""});
  }
  // The shared tail is appended after the optional lines, so F2 and F3 sit between the filter and
  // random lines.
  Page.insert(Page.end(), {{"SING_HELP_SONG_RANDOM", "Ctrl + R  |  Tab", "", ""},
                           {"SING_HELP_SONG_NEXTMOD", "Ctrl + M", "", ""},
                           {"SING_HELP_SONG_ZOOMIN", "Num +", "", ""},
                           {"SING_HELP_SONG_ZOOMOUT", "Num -", "", ""}});
  return Page;
}
}  // namespace

const std::vector<THelpScreen>& HelpPages() {
  // A function-local static is built on first call, so the returned reference stays valid for the
  // rest of the program.
  static const std::vector<THelpScreen> Pages{
      {},
      {{"SING_HELP_NAVIGATE", "ButtonNavi", "", ""}, {"SING_HELP_RESTARTGAME", "Ctrl + R", "", ""}},
      SongSelection(false),
      SongSelection(true),
      {},
  };
  return Pages;
}
