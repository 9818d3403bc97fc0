// The options screens in the real game: one setting changed on each screen ends up in config.ini
// and nothing else does; the restart question puts the language back when declined; the
// recording screen works without any capture device.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "audio/calibrate/Calibration.h"

namespace {

// What the game writes from its defaults on this machine (the dummy driver's one capture
// device), with a comment, an unknown key and an unknown section it must keep.
const std::string StartConfig =
    "; my settings, edited by hand\n"
    "[Game]\nSongDisplay=Chessboard\nLanguage=English\nTabs=Off\nSorting=Folder\nDebug=Off\n\n"
    "[Graphics]\nScreens=1\nFullScreen=On\nQuality=Very Low\nOscilloscope=Off\nMovieSize=Full\n\n"
    "[Sound]\nMicBoost=+6dB\nClickAssist=Off\nBeatClick=Off\nThreshold=5%\nMine=kept\nEcho=Off\n"
    "PreviewVolume=70%\nBuffer=Auto\nMicDelay=60\nPitchDetector=Standard\nBackingTrack=Full\n\n"
    "[Lyrics]\nLyricsFont=Outline\nLyricsEffect=Zoom\nSolmization=Off\n\n"
    "[Themes]\nTheme=Modern\nSkin=Modern\nColor=Cornflower Blue\n\n"
    "[Record]\nDeviceName1=System audio capture device\nInput1=0\nChannelL1=1\nChannelR1=0\n\n"
    "[Net]\nProfile=\nVersionCheck=On\nNetworkSongs=On\nAutoSongUpdates=On\n\n"
    "[Extra]\n# also kept\nKeep=1\n";

std::string Keys(const std::string& AKey, int ACount) {
  std::string Script;
  for (int I = 0; I < ACount; ++I) Script += "key " + AKey + "\n";
  return Script;
}

// Into the options menu, then into the screen of button AButton.
std::string IntoOptionsScreen(int AButton, const std::string& AType) {
  return "waitscreen screenmain 60\nkey Down\nkey Down\nkey Return\nwaitscreen screenoptions\n" +
         Keys("Right", AButton) + "key Return\nwaitscreen " + AType + "\n";
}

const std::string BackToMainAndQuit = "key Escape\nwaitscreen screenoptions\nkey Escape\nwaitscreen screenmain\nquit\n";

TGameProcess RunOptions(const std::string& AScript, const TGameProcess::TEnv& AEnv = {}) {
  TGameProcess::TEnv Env{{"SDL_VIDEODRIVER", "offscreen"}};
  Env.insert(Env.end(), AEnv.begin(), AEnv.end());
  return TGameProcess({"-800x600", "-script", "Options Script.txt", "-fixedstep", "0.05"}, Env, true,
                      {{"Options Script.txt", AScript}, {"config.ini", StartConfig}, {"empty.conf", ""}});
}

nlohmann::json ReadOptionsState(const TGameProcess& AGame, const std::string& AFile) {
  return nlohmann::json::parse(ReadFile(AGame.Dir() / AFile));
}

std::string Replaced(const std::string& AText, const std::string& AOld, const std::string& ANew) {
  std::string Result = AText;
  const auto At = Result.find(AOld);
  if (At != std::string::npos) Result.replace(At, AOld.size(), ANew);
  return Result;
}

struct TSettingCase {
  const char* Name;
  int Button;        // in the options menu
  const char* Type;  // the screen's theme type
  int Row;           // the select changed
  const char* Key;   // Right or Left
  const char* Before;
  const char* After;
};

const TSettingCase SettingCases[] = {
    {"Game", 0, "screenoptionsgame", 3, "Right", "Sorting=Folder", "Sorting=Title"},
    {"Graphics", 1, "screenoptionsgraphics", 3, "Right", "Oscilloscope=Off", "Oscilloscope=On"},
    {"Sound", 2, "screenoptionssound", 3, "Right", "Threshold=5%", "Threshold=10%"},
    {"MicDelay", 2, "screenoptionssound", 7, "Left", "MicDelay=60", "MicDelay=50"},
    {"Lyrics", 3, "screenoptionslyrics", 1, "Right", "LyricsEffect=Zoom", "LyricsEffect=Slide"},
    // Leaving recolours every screen and coloured texture: the game goes on without errors.
    {"Themes", 4, "screenoptionsthemes", 2, "Right", "Color=Cornflower Blue", "Color=Blue"},
    {"Record", 5, "screenoptionsrecord", 3, "Right\nkey Right", "ChannelR1=0", "ChannelR1=2"},
    {"Network", 6, "screenoptionsnetwork", 0, "Left", "VersionCheck=On", "VersionCheck=Off"},
};

// One game visits every options screen in turn, changes one setting there and goes back to the
// options menu (which saves). Each screen's change must be its only one: at the end config.ini
// is the start with exactly these replacements, and each screen is dumped where it was changed.
TEST(OptionsScript, EachScreenChangesOnlyItsOwnSettingInConfigIni) {
  std::string Script = "waitscreen screenmain 60\nkey Down\nkey Down\nkey Return\nwaitscreen screenoptions\n";
  std::string Expected = StartConfig;
  // The menu keeps its focus while a screen of it is open; the cases go through it in order.
  int Focus = 0;
  for (const TSettingCase& C : SettingCases) {
    Script += Keys("Right", C.Button - Focus) + "key Return\nwaitscreen " + C.Type + "\n" + Keys("Down", C.Row) +
              "key " + C.Key + "\ndump changed-" + C.Name + ".json\nkey Escape\nwaitscreen screenoptions\n";
    Focus = C.Button;
    ASSERT_NE(Expected.find(C.Before), std::string::npos) << C.Before;
    Expected = Replaced(Expected, C.Before, C.After);
  }
  TGameProcess Game = RunOptions(Script + "key Escape\nwaitscreen screenmain\nquit\n");
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  for (const TSettingCase& C : SettingCases) {
    const nlohmann::json Changed = ReadOptionsState(Game, std::string("changed-") + C.Name + ".json");
    EXPECT_EQ(Changed["screen"], C.Type) << C.Name;
    EXPECT_EQ(Changed["restart_pending"], false) << C.Name;
    EXPECT_EQ(Changed["interaction"], C.Row) << C.Name;
  }
  EXPECT_EQ(ReadFile(Game.Dir() / "config.ini"), Expected);
  EXPECT_EQ(Game.Log().find("ERROR"), std::string::npos) << Game.Log();
}

TEST(OptionsScriptRestart, DecliningTheRestartPutsTheLanguageBack) {
  TGameProcess Game = RunOptions(IntoOptionsScreen(0, "screenoptionsgame") +
                                 "key Down\nkey Right\ndump pending.json\nkey Escape\nwait 0.5\ndump question.json\n"
                                 "key Right\nkey Return\nwaitscreen screenoptions\ndump declined.json\n"
                                 "key Return\nwaitscreen screenoptionsgame\ndump again.json\n" +
                                 BackToMainAndQuit);
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Pending = ReadOptionsState(Game, "pending.json");
  EXPECT_EQ(Pending["restart_pending"], true);
  EXPECT_EQ(Pending["selects"][1]["value"], 1) << Pending;
  const nlohmann::json Question = ReadOptionsState(Game, "question.json");
  EXPECT_EQ(Question["popup"], "pmRestart");
  EXPECT_EQ(Question["popup_buttons"].size(), 2u);
  EXPECT_EQ(Question["screen"], "screenoptionsgame");
  const nlohmann::json Declined = ReadOptionsState(Game, "declined.json");
  EXPECT_TRUE(Declined["popup"].is_null()) << Declined;
  EXPECT_EQ(Declined["restart_pending"], false);
  const nlohmann::json Again = ReadOptionsState(Game, "again.json");
  EXPECT_EQ(Again["selects"][1]["value"], 0) << Again;
  EXPECT_EQ(Again["restart_pending"], false);
  // Nothing changed, nothing restarted.
  EXPECT_EQ(ReadFile(Game.Dir() / "config.ini"), StartConfig);
  EXPECT_EQ(Game.Log().find("restart game"), std::string::npos);
}

TEST(OptionsScriptRecord, WithoutAnyCaptureDeviceTheRowsChangeNothingThatIsSaved) {
  // ALSA with an empty configuration lists no device at all.
  TGameProcess Game = RunOptions(IntoOptionsScreen(5, "screenoptionsrecord") + "dump record.json\n" + Keys("Right", 2) +
                                     "key Down\n" + Keys("Right", 2) + "key Down\n" + Keys("Right", 2) + "key Down\n" +
                                     Keys("Right", 2) + "dump changed.json\n" + BackToMainAndQuit,
                                 {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "empty.conf"}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  const nlohmann::json Record = ReadOptionsState(Game, "record.json");
  ASSERT_EQ(Record["selects"].size(), 4u) << Record;
  EXPECT_EQ(Record["selects"][0]["shown"], nlohmann::json::array()) << Record;
  EXPECT_EQ(Record["selects"][1]["shown"], nlohmann::json::array()) << Record;
  const nlohmann::json Changed = ReadOptionsState(Game, "changed.json");
  EXPECT_EQ(Changed["screen"], "screenoptionsrecord");
  EXPECT_EQ(Changed["interaction"], 3);
  // The device the file names is not plugged in: it is kept as it was.
  EXPECT_EQ(ReadFile(Game.Dir() / "config.ini"), StartConfig);
}

}  // namespace

namespace {

TEST(OptionsScriptSave, AConfigThatCannotBeWrittenIsANoticeAndBlocksTheRestart) {
  // A folder where config.ini belongs: it can be neither read nor replaced.
  TGameProcess Game({"-800x600", "-script", "Options Script.txt", "-fixedstep", "0.05"},
                    {{"SDL_VIDEODRIVER", "offscreen"}}, true,
                    {{"Options Script.txt",
                      "waitscreen screenmain 60\nkey Down\nkey Down\nkey Return\nwaitscreen screenoptions\n"
                      "key Escape\nwaitscreen screenmain\ndump left.json\nkey Return\nwait 0.5\n"
                      "key R ctrl\nwait 0.5\nkey Return\nwait 0.5\ndump restart.json\nquit\n"},
                     {"config.ini/keep", "not a file"}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();
  const nlohmann::json Left = nlohmann::json::parse(ReadFile(Game.Dir() / "left.json"));
  EXPECT_EQ(Left["popup"], "pmSaveFailed") << Left;
  // "Yes" to the restart question cannot save either: the game stays and says so again.
  const nlohmann::json Restart = nlohmann::json::parse(ReadFile(Game.Dir() / "restart.json"));
  EXPECT_EQ(Restart["popup"], "pmSaveFailed") << Restart;
  EXPECT_EQ(Restart["screen"], "screenmain");
  const std::string Log = Game.Log();
  EXPECT_NE(Log.find("TScreenPopup.ShowRestartPopup"), std::string::npos) << Log;
  EXPECT_NE(Log.find("config.ini could not be written"), std::string::npos) << Log;
  EXPECT_EQ(ReadFile(Game.Dir() / "config.ini" / "keep"), "not a file");
}

}  // namespace

namespace {

// What the disk driver's microphone hears: 16-bit stereo at 44100 Hz, the first singer on the
// left; the clicks ADelayMs after they were played, over noise, some of them missed.
std::string CaptureFile(double ADelayMs, const std::set<int>& AMissed) {
  const TClickSeries Series;
  const auto Shift = static_cast<std::int64_t>(std::lround(ADelayMs * Series.Rate / 1000));
  std::mt19937 Random(5);
  std::uniform_int_distribution<int> Noise(-600, 600);
  std::string Bytes;
  for (std::int64_t F = 0; F < SeriesFrames(Series) + Series.Rate; ++F) {
    const double Ms = static_cast<double>(F - Shift) * 1000 / Series.Rate - Series.LeadMs;
    const int Click = Ms < 0 ? -1 : static_cast<int>(Ms / Series.IntervalMs);
    const int Heard = AMissed.count(Click) ? 0 : ClickSampleAt(Series, F - Shift) / 2;
    const std::int16_t Frame[2] = {static_cast<std::int16_t>(Heard + Noise(Random)), 0};
    Bytes.append(reinterpret_cast<const char*>(Frame), sizeof Frame);
  }
  return Bytes;
}

class OptionsScriptCalibration : public testing::TestWithParam<double> {};

// The calibrate button's overlay measures the delay, shows the clicks and onsets and, accepted,
// puts the result into the select and config.ini. A capture file written beforehand is no
// loopback (the disk driver paces output and capture by separate sleeps), so the value it
// measures, and whether its offsets agree, depend on timing; the value itself is proved by the
// round trip in tests/cli/MicDelayRoundTripTest.cpp.
TEST_P(OptionsScriptCalibration, MeasuresTheDelayAndSavesIt) {
  const double Delay = GetParam();
  const std::string Script = IntoOptionsScreen(2, "screenoptionssound") + Keys("Down", 10) +
                             "key Return\ndump running.json\nwaitcalibration\ndump measured.json\n"
                             "key Return\ndump accepted.json\n" +
                             BackToMainAndQuit;
  TGameProcess Game(
      {"-800x600", "-script", "Options Script.txt", "-fixedstep", "0.05"},
      {{"SDL_VIDEODRIVER", "offscreen"},
       {"SDL_AUDIODRIVER", "disk"},
       {"SDL_DISKAUDIOFILEIN", "microphone.raw"},
       {"SDL_DISKAUDIOFILE", "speaker.raw"}},
      true,
      {{"Options Script.txt", Script}, {"config.ini", StartConfig}, {"microphone.raw", CaptureFile(Delay, {3, 8})}});
  ASSERT_TRUE(Game.Started());
  ASSERT_EQ(Game.WaitForExit(), 0) << Game.StdErr() << Game.Log();

  const nlohmann::json Running = ReadOptionsState(Game, "running.json");
  EXPECT_EQ(Running["calibration"]["state"], "running") << Running;
  const nlohmann::json Measured = ReadOptionsState(Game, "measured.json");
  const nlohmann::json& C = Measured["calibration"];
  const bool Done = C["state"] == "done";
  ASSERT_TRUE(Done || C["state"] == "failed") << Measured;
  std::cout << "[ calibration ] " << C << "\n";
  EXPECT_EQ(C["clicks"], 12);
  // Every click was marked as played, and every onset as heard.
  EXPECT_EQ(C["clicks_shown"], 12);
  EXPECT_EQ(C["onsets_shown"], 10);
  // Accepted, a measurement that counts goes into the select and config.ini; a failed one keeps 60.
  const int Setting = Done ? C["setting_ms"].get<int>() : 60;
  EXPECT_TRUE(Setting >= 0 && Setting <= 500 && Setting % 10 == 0) << Setting;
  const nlohmann::json Accepted = ReadOptionsState(Game, "accepted.json");
  EXPECT_EQ(Accepted["calibration"]["state"], "idle");
  EXPECT_EQ(Accepted["selects"][7]["value"], Setting / 10) << Accepted;
  EXPECT_EQ(ReadFile(Game.Dir() / "config.ini"),
            Replaced(StartConfig, "MicDelay=60", "MicDelay=" + std::to_string(Setting)));
  EXPECT_EQ(Game.Log().find("ERROR"), std::string::npos) << Game.Log();
}

INSTANTIATE_TEST_SUITE_P(Delays, OptionsScriptCalibration, testing::Values(60.0, 150.0, 300.0));

}  // namespace
