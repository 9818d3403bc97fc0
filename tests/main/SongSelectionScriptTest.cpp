// The game driven into the song selection and the jukebox: a demo song is chosen by typing a
// filter, its preview plays, the song menu opens and sing is chosen.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

using TFiles = std::vector<std::pair<std::string, std::string>>;

TGameProcess RunSongsScript(const std::string& AScript, const std::string& ADisplay, TFiles AFiles = {}) {
  AFiles.push_back({"Songs Script.txt", AScript});
  AFiles.push_back({"config.ini", "[Net]\nVersionCheck=Off\n[Game]\nSongDisplay=" + ADisplay + "\n"});
  return TGameProcess({"-800x600", "-script", "Songs Script.txt", "-fixedstep", "0.05"},
                      {{"SDL_VIDEODRIVER", "offscreen"}}, true, AFiles);
}

// The demo songs with a medley section of about ASeconds from their first note, as a shared song
// file marks it (the copies replace the runnable tree's).
TFiles DemoSongsWithMedleySections(double ASeconds) {
  TFiles Files;
  for (const auto& Entry : fs::directory_iterator(fs::path(CANTOVO_DATA) / "Songs")) {
    for (const auto& File : fs::directory_iterator(Entry.path())) {
      if (File.path().extension() != ".txt") continue;
      std::string Text = ReadFile(File.path());
      const std::size_t Bpm = Text.find("#BPM:");
      const double BeatsPerSecond = std::stod(Text.substr(Bpm + 5)) * 4 / 60;
      const std::string Tags = "#MEDLEYSTARTBEAT:0\n#MEDLEYENDBEAT:" +
                               std::to_string(static_cast<int>(ASeconds * BeatsPerSecond)) + "\n";
      Text.insert(Bpm, Tags);
      Files.push_back({(fs::path("Songs") / Entry.path().filename() / File.path().filename()).string(), Text});
    }
  }
  return Files;
}

// Two songs a collection may hold, added to AFiles: one whose notes cannot be read (listed by its
// header, it cannot start), and a demo song whose video is no video (sung over its background).
TFiles WithBrokenSongs(TFiles AFiles) {
  const fs::path Yankee = fs::path("Songs") / "Traditional - Yankee Doodle";
  for (auto& [Name, Text] : AFiles)
    if (Name == (Yankee / "Yankee Doodle.txt").string()) Text.insert(Text.find("#BPM:"), "#VIDEO:clip.mp4\n");
  AFiles.push_back({"Songs/Nobody - Broken/broken.txt",
                    "#TITLE:Broken Song\n#ARTIST:Nobody\n#MP3:music.ogg\n#BPM:200\n#GAP:0\n: x 2 0 la\nE\n"});
  AFiles.push_back({"Songs/Nobody - Broken/music.ogg", ReadFile(fs::path(CANTOVO_BUILD) / Yankee / "Yankee Doodle.ogg")});
  AFiles.push_back({(Yankee / "clip.mp4").string(), "this is no video"});
  return AFiles;
}

nlohmann::json Songs(const TGameProcess& AGame, const std::string& AFile) {
  return nlohmann::json::parse(ReadFile(AGame.Dir() / AFile))["songs"];
}

// Then, back in the selection, a medley of the whole list: each song plays its section and the
// next follows without a score screen; the score screen lists each song and the totals, writes no
// top five and leads back to the selection.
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
                                         // Left at once: the score screen, the top five, the selection.
                                         "key Escape\n"
                                         "waitscreen screenscore 10\n"
                                         "key Return\n"
                                         "waitscreen screentop5 10\n"
                                         "key Return\n"
                                         "waitscreen screensong 10\n"
                                         "key Escape\n"  // clears the filter: all the songs
                                         "wait 0.5\n"
                                         "key Return\n"
                                         "wait 0.2\n"
                                         "key Down\nkey Down\nkey Down\nkey Right\n"
                                         "dump medley-menu.json\n"
                                         "key Return\n"
                                         "waitscreen screensing 10\n"
                                         "wait 4\n"
                                         "dump medley-sing.json\n"
                                         "capture medley.png\n"
                                         "waitscreen screenscore 60\n"
                                         "wait 1\n"
                                         "dump medley-score.json\n"
                                         "capture medley-score.png\n"
                                         "key Return\n"
                                         "waitscreen screensong 10\n"
                                         "quit\n",
                                     "Roulette", WithBrokenSongs(DemoSongsWithMedleySections(4)));
  ASSERT_TRUE(Game.Started());
  // Two songs and a medley sung: as long as the sing scenario allows on a busy machine.
  ASSERT_EQ(Game.WaitForExit(300), 0) << Game.StdErr() << Game.Log();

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
  ASSERT_EQ(Menu["menu"].size(), 4u) << Menu;
  EXPECT_EQ(Menu["menu"][2], "Top 5");
  EXPECT_EQ(Menu["menu"][3], "Medley: 3 songs");
  EXPECT_EQ(Menu["medley_eligible"], 1);  // the filtered list holds one song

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
  // The bad video is a log line naming it each time the song starts, and no message box: the song
  // went on.
  std::size_t VideoErrors = 0;
  for (std::size_t At = Log.find("TVideoFFmpeg.Open: "); At != std::string::npos;
       At = Log.find("TVideoFFmpeg.Open: ", At + 1), ++VideoErrors) {
    const std::string Line = Log.substr(At, Log.find('\n', At) - At);
    EXPECT_NE(Line.find("clip.mp4"), std::string::npos) << Line;
  }
  EXPECT_GE(VideoErrors, 1u) << Log;
  EXPECT_EQ(Game.StdErr().find("Cantovo error"), std::string::npos) << Game.StdErr();

  const nlohmann::json MedleyMenu = Songs(Game, "medley-menu.json");
  EXPECT_EQ(MedleyMenu["menu"][3], "Medley: 5 songs") << MedleyMenu;
  EXPECT_EQ(MedleyMenu["medley_eligible"], 3);
  const nlohmann::json MedleySing = nlohmann::json::parse(ReadFile(Game.Dir() / "medley-sing.json"))["sing"];
  EXPECT_EQ(MedleySing["medley"]["song"], 1) << MedleySing;
  EXPECT_EQ(MedleySing["medley"]["count"], 3);
  // Each song's section is sung in turn (the log names each as it starts).
  for (const char* Song : {"Medley: song 1 of 3", "Medley: song 2 of 3", "Medley: song 3 of 3"})
    EXPECT_NE(Log.find(Song), std::string::npos) << Song;
  const nlohmann::json Score = nlohmann::json::parse(ReadFile(Game.Dir() / "medley-score.json"))["score"];
  ASSERT_EQ(Score["medley"]["songs"].size(), 3u) << Score;
  std::set<std::string> Titles;
  int Sum = 0;
  for (const auto& Song : Score["medley"]["songs"]) {
    Titles.insert(Song["title"].get<std::string>());
    Sum += Song["scores"][0].get<int>();
  }
  EXPECT_EQ(Titles.size(), 3u);
  EXPECT_EQ(Score["medley"]["total"][0], Sum);
  EXPECT_EQ(Score["players"][0]["ScoreTotalI"], Sum);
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
