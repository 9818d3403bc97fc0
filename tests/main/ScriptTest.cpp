/*
 * Tests the script pieces without a game: ParseScript turns text into commands or an error naming
 * the line number and its text, TScriptRunner executes those commands against an IScriptHost, and
 * ReadVoiceWav loads the voices the sing command uses. The runner reads game time, screen, fade
 * and calibration from the host and acts through it with events, captures, dumps, songs, voices
 * and log lines. Each Pass advances by at most one command, and a wait holds across passes until
 * its condition holds. ExitCode stays -1 until a failing command sets 2 or a timed-out wait sets
 * 3, with Error carrying the message.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <fstream>

#include "audio/capture/RecordWav.h"
#include "main/Script.h"
#include "main/ScriptHost.h"
#include "main/ScriptRunner.h"
#include "tests/app/TempDir.h"

namespace {

// Key lookup for the parser that knows only three names; any other name yields SDLK_UNKNOWN, which
// the parser rejects (the UnknownKey case's Rocket).
std::int32_t KeyFromName(const std::string& AName) {
  if (AName == "Return") return SDLK_RETURN;
  if (AName == "Down") return SDLK_DOWN;
  if (AName == "A") return SDLK_a;
  return SDLK_UNKNOWN;
}

struct TBadCase {
  const char* Name;
  std::string Text;
  std::string Named;  // what the error must name
};

class ScriptErrors : public testing::TestWithParam<TBadCase> {};

// A bad line discards the whole script: no commands are returned, not even those parsed before it.
TEST_P(ScriptErrors, NameTheLineAndItsText) {
  const TScriptParse P = ParseScript(GetParam().Text, KeyFromName);
  EXPECT_TRUE(P.Commands.empty());
  EXPECT_NE(P.Error.find(GetParam().Named), std::string::npos) << P.Error;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrors,
                         testing::Values(TBadCase{"UnknownCommand", "wait 1\n\njump 3\n", "line 3: jump 3"},
                                         TBadCase{"UnknownKey", "# keys\nkey Rocket\n",
                                                  "line 2: key Rocket: unknown key name Rocket"},
                                         TBadCase{"UnknownModifier", "key A meta\n", "line 1: key A meta"},
                                         TBadCase{"WaitWithoutNumber", "wait soon\n", "line 1: wait soon"},
                                         TBadCase{"NegativeWait", "wait -1\n", "line 1"},
                                         TBadCase{"MouseWithoutPosition", "mouse click 10\n", "line 1: mouse click 10"},
                                         TBadCase{"UnknownMouseButton", "mouse click 1 2 middle\n", "line 1"},
                                         TBadCase{"SingWithoutFile", "sing 1\n", "line 1"},
                                         TBadCase{"SingBadPlayer", "sing 7 a.wav\n", "line 1"},
                                         TBadCase{"SongWithoutFile", "song\n", "line 1: song: song needs a song file"},
                                         TBadCase{"QuitWithArgument", "quit now\n", "line 1"},
                                         TBadCase{"WaitCalibrationTwoNumbers", "waitcalibration 1 2\n", "line 1"},
                                         TBadCase{"WaitCalibrationNoNumber", "waitcalibration soon\n", "line 1"}),
                         [](const testing::TestParamInfo<TBadCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(Script, ParsesEveryCommand) {
  const TScriptParse P = ParseScript(
      "# start\r\n  \n \v \nwait 0.5\nwaitscreen screenmain\nwaitscreen screensong 4\nkey Down ctrl shift\ntype Zoë a\n"
      "mouse click 10 20 right\ncapture My Frame.png\ndump state.json\nsing 2 voice one.wav\nquit\n",
      KeyFromName);
  ASSERT_EQ(P.Error, "");
  // Thirteen lines give ten commands: the comment ending in CRLF, the blank line and the line of
  // spaces and a vertical tab give none.
  ASSERT_EQ(P.Commands.size(), 10u);
  const auto& C = P.Commands;
  EXPECT_EQ(C[0].Op, TScriptOp::Wait);
  EXPECT_DOUBLE_EQ(C[0].Seconds, 0.5);
  EXPECT_EQ(C[0].Line, 4);  // a line of other blanks is blank too
  // A waitscreen without seconds takes DefaultWaitScreenSeconds.
  EXPECT_DOUBLE_EQ(C[1].Seconds, DefaultWaitScreenSeconds);
  EXPECT_EQ(C[2].Arg, "screensong");
  EXPECT_DOUBLE_EQ(C[2].Seconds, 4);
  EXPECT_EQ(C[3].Key, SDLK_DOWN);
  // Each modifier word adds its left-hand flag, so ctrl shift gives KMOD_LCTRL | KMOD_LSHIFT.
  EXPECT_EQ(C[3].Modifiers, KMOD_LCTRL | KMOD_LSHIFT);
  // type keeps the rest of the line, inner blank and non-ASCII letter included.
  EXPECT_EQ(C[4].Arg, "Zoë a");
  EXPECT_EQ(C[5].Mouse, TScriptMouse::Click);
  EXPECT_TRUE(C[5].RightButton);
  EXPECT_EQ(C[5].Y, 20);
  EXPECT_EQ(C[6].Arg, "My Frame.png");  // blanks and case kept
  // sing takes the player number first; the rest of the line, blank included, is the file.
  EXPECT_EQ(C[8].Player, 2);
  EXPECT_EQ(C[8].Arg, "voice one.wav");
  EXPECT_EQ(C[9].Op, TScriptOp::Quit);
  // Text holds the command's own line text, which the runner's log lines repeat after Script:.
  EXPECT_EQ(C[9].Text, "quit");
}

// A game stand-in: a screen type, a fade flag and a clock the test moves.
class TFakeHost : public IScriptHost {
 public:
  double GameTime() override { return Time; }
  std::string CurrentScreenType() override { return Screen; }
  bool Fading() override { return Fade; }
  void PushEvent(const SDL_Event& AEvent) override { Events.push_back(AEvent); }
  void RequestCapture(const std::string& AFile) override { Captures.push_back(AFile); }
  // Records the name only; no file is written and it always reports success.
  bool Dump(const std::string& AFile, std::string&) override {
    Dumps.push_back(AFile);
    return true;
  }
  // Always fails with no such file, so any sing command ends the script with exit code 2.
  bool ArmVoice(int, const std::string&, std::string& AError) override {
    AError = "no such file";
    return false;
  }
  // Records every file and sets the error text each time; only bad.txt reports failure.
  bool OpenSong(const std::string& AFile, std::string& AError) override {
    Songs.push_back(AFile);
    AError = "no song";
    return AFile != "bad.txt";
  }
  void Log(const std::string& AText) override { Logged.push_back(AText); }
  bool CalibrationRunning() override { return Calibrating; }

  // Game time the test moves by hand; waits and their limits are measured against it.
  double Time = 0;
  bool Calibrating = false;
  std::string Screen;
  bool Fade = false;
  std::vector<SDL_Event> Events;
  std::vector<std::string> Captures, Dumps, Logged, Songs;
};

// Fails the calling test on a parse error but still returns whatever commands came back.
std::vector<TScriptCommand> Parse(const std::string& AText) {
  TScriptParse P = ParseScript(AText, KeyFromName);
  EXPECT_EQ(P.Error, "");
  return P.Commands;
}

TEST(ScriptRunner, OneCommandPerPassWaitsHoldOnGameTime) {
  TFakeHost Host;
  // Pass 1 dumps; pass 2 starts the 1 s wait at time 0; at 0.9 it still holds; the pass at 1.0
  // only ends the wait, so the capture comes on pass 5.
  TScriptRunner Runner(Parse("dump a.json\nwait 1\ncapture b.png\n"), Host);
  Runner.Pass();
  EXPECT_EQ(Host.Dumps, std::vector<std::string>{"a.json"});
  Runner.Pass();  // the wait starts
  Host.Time = 0.9;
  Runner.Pass();
  EXPECT_TRUE(Host.Captures.empty());
  Host.Time = 1.0;
  Runner.Pass();  // the wait ends
  EXPECT_TRUE(Host.Captures.empty());
  Runner.Pass();
  EXPECT_EQ(Host.Captures, std::vector<std::string>{"b.png"});
  EXPECT_TRUE(Runner.Finished());
  // Running out of commands without quit leaves ExitCode at -1.
  EXPECT_EQ(Runner.ExitCode(), -1);
  // Each command is logged once when it starts, though the wait spans three passes.
  EXPECT_EQ(Host.Logged, (std::vector<std::string>{"Script: dump a.json", "Script: wait 1", "Script: capture b.png"}));
}

TEST(ScriptRunner, WaitScreenNeedsTheScreenAndNoFade) {
  TFakeHost Host;
  TScriptRunner Runner(Parse("waitscreen screenmain 5\nquit\n"), Host);
  Host.Screen = "screenmain";
  Host.Fade = true;
  // Even with the awaited screen showing, a running fade keeps the wait going.
  Runner.Pass();
  EXPECT_FALSE(Runner.Finished());
  Host.Fade = false;
  Runner.Pass();
  // The pass after the wait ends runs quit, which pushes one SDL_QUIT event.
  Runner.Pass();
  ASSERT_EQ(Host.Events.size(), 1u);
  EXPECT_EQ(Host.Events[0].type, SDL_QUIT);
}

TEST(ScriptRunner, WaitScreenTimesOutNamingTheCurrentScreen) {
  TFakeHost Host;
  Host.Screen = "screenloading";
  TScriptRunner Runner(Parse("waitscreen screenmain 2\n"), Host);
  Runner.Pass();
  Host.Time = 2.5;
  // Started at time 0 with a 2 s limit, the wait fails by 2.5: exit code 3, and the error names
  // the screen actually showing.
  Runner.Pass();
  EXPECT_EQ(Runner.ExitCode(), 3);
  EXPECT_NE(Runner.Error().find("screenloading"), std::string::npos) << Runner.Error();
}

TEST(ScriptRunner, WaitCalibrationHoldsWhileMeasuring) {
  TFakeHost Host;
  Host.Calibrating = true;
  TScriptRunner Runner(Parse("waitcalibration\nquit\n"), Host);
  Runner.Pass();
  Host.Time = 100;  // the default limit is long: the measurement runs in real time
  Runner.Pass();
  EXPECT_TRUE(Host.Events.empty());
  // Still waiting after 100 s of game time: no exit code and quit not yet run.
  EXPECT_EQ(Runner.ExitCode(), -1);
  Host.Calibrating = false;
  Runner.Pass();
  Runner.Pass();
  ASSERT_EQ(Host.Events.size(), 1u);
  EXPECT_EQ(Host.Events[0].type, SDL_QUIT);

  TFakeHost Stuck;
  Stuck.Calibrating = true;
  // With an explicit 5 s limit, time 5.5 ends the script with code 3 before quit runs.
  TScriptRunner GivesUp(Parse("waitcalibration 5\nquit\n"), Stuck);
  GivesUp.Pass();
  Stuck.Time = 5.5;
  GivesUp.Pass();
  EXPECT_EQ(GivesUp.ExitCode(), 3);
  EXPECT_TRUE(Stuck.Events.empty());
}

TEST(ScriptRunner, KeysAndTypingArriveAsSdlEvents) {
  TFakeHost Host;
  TScriptRunner Runner(Parse("key Down ctrl\ntype Aż\nmouse click 5 6\n"), Host);
  Runner.Pass();
  // key sends a key-down carrying the modifiers and then a key-up: two events.
  ASSERT_EQ(Host.Events.size(), 2u);
  EXPECT_EQ(Host.Events[0].type, SDL_KEYDOWN);
  EXPECT_EQ(Host.Events[0].key.keysym.sym, SDLK_DOWN);
  EXPECT_EQ(Host.Events[0].key.keysym.mod, KMOD_LCTRL);
  EXPECT_EQ(Host.Events[1].type, SDL_KEYUP);
  Host.Events.clear();
  Runner.Pass();
  // "A": Shift+a with its character; "ż": no key types it, so only its text.
  ASSERT_EQ(Host.Events.size(), 4u);
  EXPECT_EQ(Host.Events[0].key.keysym.sym, SDLK_a);
  EXPECT_EQ(Host.Events[0].key.keysym.mod, KMOD_LSHIFT);
  EXPECT_STREQ(Host.Events[1].text.text, "A");
  EXPECT_EQ(Host.Events[2].type, SDL_KEYUP);
  EXPECT_EQ(Host.Events[3].type, SDL_TEXTINPUT);
  EXPECT_STREQ(Host.Events[3].text.text, "\xC5\xBC");
  Host.Events.clear();
  Runner.Pass();
  // A click sends a button-down and a button-up; the up event carries the scripted x of 5.
  ASSERT_EQ(Host.Events.size(), 2u);
  EXPECT_EQ(Host.Events[0].type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(Host.Events[1].type, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(Host.Events[1].button.x, 5);
}

TEST(ScriptRunner, AFailedCommandEndsTheScriptWithItsLine) {
  TFakeHost Host;
  TScriptRunner Runner(Parse("# voice\nsing 1 missing.wav\nquit\n"), Host);
  Runner.Pass();
  // sing fails at once through ArmVoice: code 2, and the message joins the line number, the
  // command text and the host's error.
  EXPECT_EQ(Runner.ExitCode(), 2);
  EXPECT_NE(Runner.Error().find("line 2: sing 1 missing.wav: no such file"), std::string::npos) << Runner.Error();
  // After a failure later passes run nothing, so quit never pushes its event.
  Runner.Pass();
  EXPECT_TRUE(Host.Events.empty());
}

TEST(ScriptRunner, SongOpensTheFileAndAFailureEndsTheScript) {
  TFakeHost Host;
  TScriptRunner Runner(Parse("song Songs/A Song/a song.txt\nsong bad.txt\nquit\n"), Host);
  Runner.Pass();
  // The first song opens, so no exit code yet; the second fails on the next pass.
  EXPECT_EQ(Runner.ExitCode(), -1);
  Runner.Pass();
  EXPECT_EQ(Host.Songs, (std::vector<std::string>{"Songs/A Song/a song.txt", "bad.txt"}));  // blanks kept
  EXPECT_EQ(Runner.ExitCode(), 2);
  EXPECT_NE(Runner.Error().find("line 2: song bad.txt: no song"), std::string::npos) << Runner.Error();
}

// The "sing" command's voices: 44100 Hz 16-bit mono, anything else named with the reason.
TEST(ScriptVoice, ReadsMonoVoicesAndNamesWhatIsWrongWithOthers) {
  TTempDir Dir("script-voice");
  // -32768 is the lowest 16-bit sample, so the round trip covers the negative end.
  const std::vector<std::int16_t> Samples = {1, -2, 300, -32768};
  // The last two arguments vary between files: 2 channels for stereo.wav and 22050 for slow.wav,
  // both rejected below.
  ASSERT_TRUE(WriteRecordWav((Dir.Path() / "mono.wav").string(), Samples, 1, 44100));
  ASSERT_TRUE(WriteRecordWav((Dir.Path() / "stereo.wav").string(), Samples, 2, 44100));
  ASSERT_TRUE(WriteRecordWav((Dir.Path() / "slow.wav").string(), Samples, 1, 22050));
  // A file with a .wav name but no RIFF header.
  std::ofstream(Dir.Path() / "text.wav") << "no sound here";
  std::vector<std::int16_t> Read;
  std::string Error;
  ASSERT_TRUE(ReadVoiceWav((Dir.Path() / "mono.wav").string(), Read, Error)) << Error;
  EXPECT_EQ(Read, Samples);
  const struct {
    const char* File;
    const char* Reason;
  } Cases[] = {{"stereo.wav", "44100 Hz 16-bit mono"},
               {"slow.wav", "44100 Hz 16-bit mono"},
               {"text.wav", "not a RIFF/WAVE file"},
               {"absent.wav", "cannot open"}};
  for (const auto& C : Cases) {
    // Cleared so each find only sees this case's message.
    Error.clear();
    EXPECT_FALSE(ReadVoiceWav((Dir.Path() / C.File).string(), Read, Error)) << C.File;
    // Each message names the file as well as the reason; absent.wav was never written, hence
    // cannot open.
    EXPECT_NE(Error.find(C.File), std::string::npos) << Error;
    EXPECT_NE(Error.find(C.Reason), std::string::npos) << Error;
  }
}

}  // namespace
