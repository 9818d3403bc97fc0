/*
 * Tests TMusic and its TMusicBass engine on the test output and capture devices: device listing,
 * playback whose reported position follows what the device has heard, moving, stopping and
 * resuming, menu sounds mixed over music, load failures, buffer sizing, a start without any output
 * device, and start on a separate thread. Output is read back with ReadOutput and searched with
 * FindFrames for the samples DecodeAll gives, so every match is an exact sample comparison.
 * MakeSounds writes the five menu sound files the engine loads from a sound folder.
 */
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/CommandLine.h"
#include "audio/layer/AudioDecoder.h"
#include "tests/audio/MusicTestFixture.h"

using namespace musictest;

namespace {

// The frame index where ANeedle's first AFrames frames stand in AHay, or -1.
long FindFrames(const std::vector<std::int16_t>& AHay, const std::vector<std::int16_t>& ANeedle, std::size_t AFrames) {
  // Samples to match; stepping At by 2 keeps the search on frame boundaries.
  const std::size_t Count = AFrames * 2;
  // A needle shorter than AFrames frames never matches.
  if (ANeedle.size() < Count) return -1;
  for (std::size_t At = 0; At + Count <= AHay.size(); At += 2)
    if (std::equal(ANeedle.begin(), ANeedle.begin() + static_cast<long>(Count), AHay.begin() + static_cast<long>(At)))
      return static_cast<long>(At / 2);
  return -1;
}

// Polls every 5 ms and returns on finish or timeout without saying which, so callers check
// Finished themselves.
void WaitUntilFinished(TMusic& AMusic, double ASeconds) {
  const auto Until = std::chrono::steady_clock::now() + std::chrono::duration<double>(ASeconds);
  while (!AMusic.Finished() && std::chrono::steady_clock::now() < Until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Writes the five menu sounds (AClick as the click) into a fresh folder; AMissing is left out.
std::string MakeSounds(const std::string& AFolder, const std::vector<std::int16_t>& AClick,
                       const std::string& AMissing = std::string()) {
  const auto Dir = TempDir() / AFolder;
  std::filesystem::create_directories(Dir);
  for (const char* Name : {"Common Start.mp3", "Common Back.mp3", "select music change music.mp3",
                           "option change col.mp3", "rimshot022b.mp3"}) {
    // A const char* compared with std::string compares the text.
    if (Name == AMissing) continue;
    EXPECT_FALSE(MakeFile(AFolder + "/" + Name, AClick).empty());
  }
  // Ends with a slash because callers append file names to it.
  return Dir.string() + "/";
}

TEST_F(MusicDiskTest, ListsTheCaptureDevicesWithADefaultInput) {
  TMusic& M = Start();
  EXPECT_EQ(M.State(), msInitialized);
  ASSERT_GE(M.GetSoundCardCount(), 1);
  EXPECT_FALSE(M.GetSoundCardDescription(0).empty());
  // Each capture device reports one input, named Default.
  EXPECT_EQ(M.GetSoundCardInputCount(0), 1);
  EXPECT_EQ(M.GetSoundCardInputName(0, 0), "Default");
  // Indices out of range give an empty name or a count of 0 rather than failing.
  EXPECT_EQ(M.GetSoundCardDescription(M.GetSoundCardCount()), "");
  EXPECT_EQ(M.GetSoundCardDescription(-1), "");
  EXPECT_EQ(M.GetSoundCardInputCount(-1), 0);
  EXPECT_EQ(M.GetSoundCardInputName(0, 1), "");
  EXPECT_EQ(M.GetSoundCardInputName(5, 0), "");
}

// The device receives exactly the decoded stream, and the position follows
// what has been handed to it less what still waits in its buffer.
TEST_F(MusicDiskTest, PlaysTheWholeStreamAndReportsWhatIsHeard) {
  const std::string File = MakeFile("play.mp3", Tone(0.6, 300, 0.3));
  const auto Decoded = DecodeAll(File);
  TMusic& M = Start();
  ASSERT_TRUE(M.OpenMusic(File, true));
  EXPECT_EQ(M.FileName(), File);
  // The length is taken from the decoded samples, so it matches to 1e-9.
  EXPECT_NEAR(M.GetMusicLength(), Decoded.size() / 2 / 44100.0, 1e-9);  // precise: the decoded length
  // Nothing plays before Play, so the music counts as finished.
  EXPECT_TRUE(M.Finished());
  // Frames in the output before playing; dividing by 4 turns bytes into stereo 16-bit frames.
  const auto Before = std::filesystem::file_size(OutFile) / 4;
  const auto Played = std::chrono::steady_clock::now();
  M.Play();
  EXPECT_FALSE(M.Finished());
  // The position is read after a look at what the device has written.
  struct TLook {
    std::uintmax_t WrittenBefore;
    double Position;
    double SincePlay;
  };
  std::vector<TLook> Looks;
  const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!M.Finished() && std::chrono::steady_clock::now() < Until) {
    TLook Look;
    // The file size is read before Position, so the written count can only lag the moment of the
    // position.
    Look.WrittenBefore = std::filesystem::file_size(OutFile) / 4;
    Look.Position = M.Position();
    Look.SincePlay = std::chrono::duration<double>(std::chrono::steady_clock::now() - Played).count();
    Looks.push_back(Look);
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
  }
  ASSERT_TRUE(M.Finished());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto Output = ReadOutput();
  // The whole decoded stream has to appear unbroken in the output.
  const long Start = FindFrames(Output, Decoded, Decoded.size() / 2);
  // The stream begins at most 2048 frames before the output's length at Play.
  ASSERT_GE(Start, static_cast<long>(Before) - 2048);
  // One device buffer in seconds, the most the position may trail what has been written.
  const double Latency = TAudioLayer::DeviceFrames / 44100.0;
  double Last = 0;
  ASSERT_GT(Looks.size(), 20u);
  for (const TLook& Look : Looks) {
    // Positions never go backwards.
    EXPECT_GE(Look.Position, Last);
    Last = Look.Position;
    // Heard = handed minus what still waits: never ahead of the clock, at most one
    // device buffer behind what the device has written (the file may lag, never lead).
    EXPECT_LE(Look.Position, Look.SincePlay + 0.002);
    EXPECT_GE(Look.Position, (static_cast<double>(Look.WrittenBefore) - Start) / 44100.0 - Latency - 0.005);
  }
  // Once finished, the position is the full decoded length.
  EXPECT_NEAR(M.Position(), Decoded.size() / 2 / 44100.0, 1e-9);
}

TEST_F(MusicDiskTest, MovesPreciselyAndResumesAfterStop) {
  const std::string File = MakeFile("move.mp3", Tone(1.0, 350, 0.3));
  const auto Decoded = DecodeAll(File);
  TMusic& M = Start();
  ASSERT_TRUE(M.OpenMusic(File, false));
  M.MoveTo(0.5);
  // Moving before playing sets the position exactly.
  EXPECT_NEAR(M.Position(), 0.5, 1e-9);
  M.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  M.Stop();
  EXPECT_TRUE(M.Finished());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const double Stopped = M.Position();
  // 0.5 s plus about 150 ms of play, with room for timing.
  EXPECT_GT(Stopped, 0.55);
  EXPECT_LT(Stopped, 0.8);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // While stopped, the position does not move.
  EXPECT_EQ(M.Position(), Stopped);
  M.Play();  // resumes, no restart
  WaitUntilFinished(M, 3);
  ASSERT_TRUE(M.Finished());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const auto Output = ReadOutput();
  // Both pieces, and nothing else of the stream, reached the device exactly.
  const std::vector<std::int16_t> FromHalf(Decoded.begin() + 22050 * 2, Decoded.end());
  EXPECT_GE(FindFrames(Output, FromHalf, 4000), 0);
  const long StoppedFrame = std::lround(Stopped * 44100);
  const std::vector<std::int16_t> Rest(Decoded.begin() + StoppedFrame * 2, Decoded.end());
  // The remainder from the stopped frame appears whole, so playing resumed where it stopped.
  EXPECT_GE(FindFrames(Output, Rest, Rest.size() / 2), 0);
  // Frames from 1000 on never appear, so nothing before the move target was played.
  EXPECT_LT(FindFrames(Output, std::vector<std::int16_t>(Decoded.begin() + 1000 * 2, Decoded.end()), 4000), 0);
}

// A menu sound is added to the music sample by sample, scaled by its volume.
TEST_F(MusicDiskTest, MixesMenuSoundsOverTheMusic) {
  const std::string File = MakeFile("bed.mp3", Tone(0.8, 200, 0.25));
  const auto Music = DecodeAll(File);
  // All five sounds are the same tone, so the click and the start sound have the same samples.
  const std::string Sounds = MakeSounds("mix-sounds", Tone(0.15, 900, 0.25));
  const auto Click = DecodeAll(Sounds + "rimshot022b.mp3");
  TMusic& M = Start(Sounds);
  ASSERT_TRUE(M.OpenMusic(File, true));
  M.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  M.PlayClick();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  M.PlayStart();  // volume 0.5
  WaitUntilFinished(M, 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const auto Output = ReadOutput();
  // The music is found by its first 2000 frames.
  const long Start = FindFrames(Output, Music, 2000);
  ASSERT_GE(Start, 0);
  // What is not music is the sounds.
  std::vector<std::int16_t> Rest(Music.size());
  // Music subtracted frame by frame leaves only the mixed sounds.
  for (std::size_t i = 0; i < Music.size(); ++i) Rest[i] = static_cast<std::int16_t>(Output[Start * 2 + i] - Music[i]);
  const long ClickAt = FindFrames(Rest, Click, Click.size() / 2);
  EXPECT_GT(ClickAt, 0);
  std::vector<std::int16_t> HalfClick(Click.size());
  // lrint rounds halves to even in the default mode, as the mix helpers do.
  for (std::size_t i = 0; i < Click.size(); ++i) HalfClick[i] = static_cast<std::int16_t>(std::lrint(Click[i] * 0.5f));
  const long StartAt = FindFrames(Rest, HalfClick, HalfClick.size() / 2);
  // The start sound follows the whole click.
  EXPECT_GT(StartAt, ClickAt + static_cast<long>(Click.size() / 2));
}

TEST_F(MusicDiskTest, LogsMenuSoundsThatCannotBeLoaded) {
  const std::string Sounds = MakeSounds("missing-sounds", Tone(0.05), "rimshot022b.mp3");
  // Common Back now exists but holds text, so it fails to open with aeFileForm.
  std::ofstream(Sounds + "Common Back.mp3", std::ios::trunc) << "not a sound";
  TMusic& M = Start(Sounds);
  EXPECT_TRUE(Logged("TMusicBass.LoadSoundFromFile Soundfile not found: \"" + Sounds + "rimshot022b.mp3\""));
  EXPECT_TRUE(Logged("TMusicBass.LoadSoundFromFile Failed to open soundfile: \"" + Sounds +
                     "Common Back.mp3\", MsgNum: " + std::to_string(aeFileForm)));
  ASSERT_NE(M.Engine(), nullptr);
  // Index 4 is the missing rimshot and 1 the broken Common Back; index 0, Common Start, loaded.
  EXPECT_EQ(M.Engine()->SoundHandle(4), 0u);
  EXPECT_EQ(M.Engine()->SoundHandle(1), 0u);
  EXPECT_NE(M.Engine()->SoundHandle(0), 0u);
  M.PlayClick();  // nothing to play, nothing happens
  M.PlayBack();
  M.PlayOption();
  EXPECT_EQ(M.Engine()->Layer().ChannelIsActive(M.Engine()->SoundHandle(3)), aaStopped);
}

// The sounds the game ships load and are short, audible sounds.
TEST_F(MusicDiskTest, LoadsTheShippedMenuSounds) {
  const std::string Sounds = std::string(CANTOVO_DATA) + "/Sounds/";
  TMusic& M = Start(Sounds);
  // No load error is logged for any shipped sound.
  EXPECT_FALSE(Logged("LoadSoundFromFile"));
  for (int i = 0; i < 5; ++i) EXPECT_NE(M.Engine()->SoundHandle(i), 0u) << i;
  for (const char* Name : {"Common Start.mp3", "Common Back.mp3", "select music change music.mp3",
                           "option change col.mp3", "rimshot022b.mp3"}) {
    const auto Samples = DecodeAll(Sounds + Name);
    // More than 1000 frames and less than one second of stereo.
    EXPECT_GT(Samples.size(), 2000u) << Name;
    EXPECT_LT(Samples.size(), 44100u * 2) << Name;
    int Peak = 0;
    for (const std::int16_t Sample : Samples) Peak = std::max(Peak, std::abs(static_cast<int>(Sample)));
    EXPECT_GT(Peak, 10000) << Name;
  }
}

TEST_F(MusicDiskTest, RejectsFilesThatAreNotAudio) {
  const std::string Text = (TempDir() / "notes.txt").string();
  std::ofstream(Text) << "#TITLE:Not music\n";
  TMusic& M = Start();
  EXPECT_FALSE(M.OpenMusic(Text, false));
  // A missing file is refused too, and nothing stays loaded.
  EXPECT_FALSE(M.OpenMusic((TempDir() / "missing.mp3").string(), true));
  EXPECT_FALSE(M.Engine()->Loaded());
  M.MoveTo(1.0);
  M.Play();
  EXPECT_TRUE(M.Finished());
  // With nothing loaded the length reads 20 s.
  EXPECT_EQ(M.GetMusicLength(), 20.0);  // no length known
}

TEST_F(MusicDiskTest, ChoosesTheBufferLength) {
  Context->BufferIndex = 3;
  Context->BufferIniName = "50";
  TMusic& M = Start();
  TMusicBass& Bass = *M.Engine();
  // The chosen entry, named 50, sets a 50 ms buffer.
  EXPECT_EQ(Bass.Layer().GetConfig(acBuffer), 50u);
  // 1001 is refused and the buffer stays at 50.
  EXPECT_FALSE(Bass.SetBufferSize(1001));
  EXPECT_EQ(Bass.Layer().GetConfig(acBuffer), 50u);
  M.SetBufferSize(0);  // automatic: device minimum + update period + 30 ms
  EXPECT_EQ(Bass.Layer().GetConfig(acBuffer), Bass.Info().MinBuf + 20 + 30);
  EXPECT_TRUE(Bass.SetBufferSize(120));
  EXPECT_EQ(Bass.Layer().GetConfig(acBuffer), 120u);
}

struct TInitFailureCase {
  std::vector<std::string> Params;
  bool Boxes;
};

void PrintTo(const TInitFailureCase& ACase, std::ostream* AOut) { *AOut << ACase.Params.size() << " switches"; }

class MusicInitFailure : public MusicDiskTest, public ::testing::WithParamInterface<TInitFailureCase> {};

// Without an output device the game goes on silently.
TEST_P(MusicInitFailure, ShowsTheMessageAndGoesOnWithoutSound) {
  // An unknown SDL driver makes the output fail to start with aeDriver.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The switches are read during InitSync and reset right after it.
  CommandLine = std::make_unique<TCommandLine>(GetParam().Params);
  Music = std::make_unique<TMusic>();
  Music->SetContext(Context);
  // The start says it failed, so a caller that needs sound can stop.
  EXPECT_FALSE(Music->InitSync(true, true));
  EXPECT_EQ(Music->State(), msNone);
  CommandLine.reset();
  const std::vector<std::string> Boxes = {"Cantovo error|The sound system cannot start (code " +
                                          std::to_string(aeDriver) + "). The game goes on without sound."};
  // The box appears with no switches and with -fullscreen -debug, but not with -noerrors or with
  // -debug alone.
  EXPECT_EQ(TakeMessages(), GetParam().Boxes ? Boxes : std::vector<std::string>{});
  // With no engine, every call below does nothing and playback stays finished.
  EXPECT_EQ(Music->GetSoundCardCount(), 0);
  EXPECT_FALSE(Music->OpenMusic(MakeFile("silent.wav", Tone(0.1)), false));
  Music->Play();
  Music->PlayClick();
  EXPECT_TRUE(Music->Finished());
  Music->StartRecord();
  Music->CaptureStop();
}

INSTANTIATE_TEST_SUITE_P(Switches, MusicInitFailure,
                         ::testing::Values(TInitFailureCase{{}, true}, TInitFailureCase{{"-noerrors"}, false},
                                           TInitFailureCase{{"-debug"}, false},
                                           TInitFailureCase{{"-fullscreen", "-debug"}, true}));

TEST_F(MusicDiskTest, InitialisesOnItsOwnThread) {
  Music = std::make_unique<TMusic>();
  EXPECT_EQ(Music->State(), msNone);
  // Before any start, the count returns 0 without waiting.
  EXPECT_EQ(Music->GetSoundCardCount(), 0);  // nothing to wait for yet
  Music->SetContext(Context);
  Music->InitAsync(true, true);
  // InitAsync moves the state off msNone at once, before the thread is done.
  EXPECT_NE(Music->State(), msNone);
  EXPECT_GE(Music->GetSoundCardCount(), 1);  // waits for the thread
  EXPECT_EQ(Music->State(), msInitialized);
  EXPECT_NE(Music->Engine(), nullptr);
}

}  // namespace
