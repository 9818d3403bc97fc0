// The game driven into the song selection and the jukebox: a demo song is chosen by typing a
// filter, its preview plays, the song menu opens and sing is chosen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

using TFiles = std::vector<std::pair<std::string, std::string>>;

TGameProcess RunSongsScript(const std::string& AScript, const std::string& ADisplay, TFiles AFiles = {}) {
  AFiles.insert(AFiles.begin(), {{"Songs Script.txt", AScript},
                                 {"config.ini", "[Net]\nVersionCheck=Off\n[Game]\nSongDisplay=" + ADisplay + "\n"}});
  return TGameProcess({"-800x600", "-script", "Songs Script.txt", "-fixedstep", "0.05"},
                      {{"SDL_VIDEODRIVER", "offscreen"}}, true, AFiles);
}

// Two songs a collection may hold: one whose notes cannot be read (listed by its header, it cannot
// start), and a demo song whose video is no video (it is sung over its background picture).
TFiles BrokenSongs() {
  const fs::path Yankee = fs::path("Songs") / "Traditional - Yankee Doodle";
  std::string Text = ReadFile(fs::path(CANTOVO_BUILD) / Yankee / "Yankee Doodle.txt");
  Text.insert(Text.find("#BPM:"), "#VIDEO:clip.mp4\n");
  return {{"Songs/Nobody - Broken/broken.txt",
           "#TITLE:Broken Song\n#ARTIST:Nobody\n#MP3:music.ogg\n#BPM:200\n#GAP:0\n: x 2 0 la\nE\n"},
          {"Songs/Nobody - Broken/music.ogg", ReadFile(fs::path(CANTOVO_BUILD) / Yankee / "Yankee Doodle.ogg")},
          {(Yankee / "Yankee Doodle.txt").string(), Text},
          {(Yankee / "clip.mp4").string(), "this is no video"}};
}

nlohmann::json Songs(const TGameProcess& AGame, const std::string& AFile) {
  return nlohmann::json::parse(ReadFile(AGame.Dir() / AFile))["songs"];
}

TEST(SongSelectionScript, TypingAFilterChoosesADemoSongWhosePreviewPlaysAndTheSongMenuSingsIt) {
  TGameProcess Game = RunSongsScript(ChainToSongSelection +
                                         "dump start.json\n"
                                         // The song that cannot start sends the player back with a word.
                                         "type broken\n"
                                         "wait 0.5\n"
                                         "key Return\n"
                                         "wait 0.2\n"
                                         "key Return\n"
                                         "wait 3\n"
                                         "waitscreen screensong 10\n"
                                         "dump failed.json\n"
                                         "key Escape\n"
                                         "type yank\n"
                                         "wait 0.5\n"
                                         "dump filtered.json\n"
                                         "key Return\n"
                                         "wait 0.2\n"
                                         "dump menu.json\n"
                                         "key Return\n"
                                         "waitscreen screensing 10\n"
                                         "wait 3\n"
                                         "dump sing.json\n"
                                         "quit\n",
                                     "Roulette", BrokenSongs());
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Start = Songs(Game, "start.json");
  EXPECT_EQ(Start["mode"], "roulette");
  EXPECT_EQ(Start["number"], "1/4") << Start;
  const nlohmann::json Failed = Songs(Game, "failed.json");
  EXPECT_EQ(Failed["title"], "Broken Song") << Failed;
  EXPECT_EQ(Failed["notice"], "This song could not be loaded") << Failed;
  EXPECT_EQ(Start["filter"], "");

  // "yank" leaves one song, selected, shown alone in front at full size, its preview playing.
  const nlohmann::json Filtered = Songs(Game, "filtered.json");
  EXPECT_EQ(Filtered["filter"], "yank");
  EXPECT_EQ(Filtered["title"], "Yankee Doodle");
  EXPECT_EQ(Filtered["number"], "1/1");
  ASSERT_EQ(Filtered["covers"].size(), 1u) << Filtered;
  EXPECT_EQ(Filtered["covers"][0]["index"], Filtered["selected"]);
  EXPECT_EQ(Filtered["covers"][0]["h"], 200);
  const std::string Preview = Filtered["preview"]["file"];
  EXPECT_NE(Preview.find("Yankee Doodle"), std::string::npos) << Filtered;
  EXPECT_GT(Filtered["preview"]["position"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(Filtered["preview"]["volume"].get<double>(), 0.7);

  const nlohmann::json Menu = Songs(Game, "menu.json");
  EXPECT_EQ(Menu["menu"].size(), 3u) << Menu;
  EXPECT_EQ(Menu["menu"][2], "Top 5");

  const nlohmann::json Sing = nlohmann::json::parse(ReadFile(Game.Dir() / "sing.json"));
  EXPECT_EQ(Sing["screen"], "screensing") << Sing;
  // The song is sung: its clock runs on the music the selection opened.
  EXPECT_GT(Sing["sing"]["time"].get<double>(), 2.0) << Sing;
  EXPECT_EQ(Sing["sing"]["players"].size(), 1u) << Sing;
  const std::string Log = Game.Log();
  EXPECT_NE(Log.find("TScreenSong.ShowSelf"), std::string::npos);
  // The selection and the start of the song log no error (capture on the test's audio driver
  // is the sing screen's concern).
  for (const char* Place :
       {"ERROR | TScreenSong", "ERROR | TSongsDisplay", "ERROR | OpenSing", "ERROR | OpenSongMusic"})
    EXPECT_EQ(Log.find(Place), std::string::npos) << Place << "\n" << Log;
  // The bad video is one log line naming it, and no message box: the song went on.
  const std::size_t VideoError = Log.find("TVideoFFmpeg.Open: ");
  ASSERT_NE(VideoError, std::string::npos) << Log;
  EXPECT_NE(Log.find("clip.mp4", VideoError), std::string::npos) << Log;
  EXPECT_EQ(Log.find("TVideoFFmpeg.Open: ", VideoError + 1), std::string::npos) << Log;
  EXPECT_EQ(Game.StdErr().find("Cantovo error"), std::string::npos) << Game.StdErr();
}

TEST(SongSelectionScript, TheJukeboxChessboardMovesFiltersAndLeaves) {
  TGameProcess Game = RunSongsScript(
      "waitscreen screenmain 60\n"
      "key Down\n"
      "key Return\n"
      "waitscreen screenjukebox 10\n"
      "key End\n"
      "wait 0.2\n"
      "dump end.json\n"
      "mouse move 100 150\n"
      "wait 0.2\n"
      "dump hover.json\n"
      "mouse click 100 150\n"
      "wait 0.2\n"
      "dump clicked.json\n"
      "key Escape\n"
      "key Home\n"
      "type tw\n"
      "wait 0.2\n"
      "dump filtered.json\n"
      "key Escape\n"
      "wait 0.2\n"
      "dump cleared.json\n"
      "key Escape\n"
      "waitscreen screenmain 10\n"
      "quit\n",
      "Chessboard");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json End = Songs(Game, "end.json");
  EXPECT_EQ(End["mode"], "chessboard");
  EXPECT_EQ(End["number"], "3/3") << End;
  EXPECT_EQ(End["covers"].size(), 3u);
  EXPECT_EQ(End["covers"].back()["index"], End["selected"]);  // the selection is drawn on top
  // Hovering a cover of the chessboard selects it; a click on the selection opens the menu.
  const nlohmann::json Hover = Songs(Game, "hover.json");
  EXPECT_EQ(Hover["number"], "1/3") << Hover;
  EXPECT_TRUE(Hover["menu"].is_null());
  EXPECT_EQ(Songs(Game, "clicked.json")["menu"], nlohmann::json({"Play"}));
  const nlohmann::json Filtered = Songs(Game, "filtered.json");
  EXPECT_EQ(Filtered["title"], "Twinkle, Twinkle, Little Star") << Filtered;
  EXPECT_EQ(Filtered["covers"].size(), 1u);
  // Escape clears the filter and keeps the song; the next one leaves.
  const nlohmann::json Cleared = Songs(Game, "cleared.json");
  EXPECT_EQ(Cleared["filter"], "");
  EXPECT_EQ(Cleared["title"], "Twinkle, Twinkle, Little Star");
  EXPECT_EQ(Cleared["covers"].size(), 3u);
  EXPECT_NE(Game.Log().find("TScreenJukebox.ShowSelf"), std::string::npos);
}

}  // namespace
