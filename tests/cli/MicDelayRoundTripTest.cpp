// The microphone delay, round trip through SDL's disk audio driver: a "room" sends what the game
// hands to its output back into the disk driver's capture D ms after the game's own reference says
// it was heard. The calibration measures D, and a song sung with the measured value scores as the
// on-time voice does with no delay at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assetgen/songsynth/Voice.h"
#include "audio/calibrate/CalibrationRun.h"
#include "audio/capture/RecordWav.h"
#include "audio/layer/AudioLayer.h"
#include "audio/layer/AudioMix.h"
#include "cli/ScoreRealtime.h"
#include "songs/model/Song.h"
#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace synth = cantovo::songsynth;

// 28 notes of four beats sung legato, 150 ms a beat, in seven lines: a window centred on a beat
// stays inside it, and with 112 beats one beat more or less weighs under 1 % of the score. The
// music is the voice itself, so the room sends the song back as its singer.
std::string RoundTripSong() {
  const int Pitches[] = {0, 4, 7, 2, 5, 9, 11, 3, 6, 1, 8, 10, 4, 0};
  std::string Song = "#TITLE:Round trip\n#ARTIST:Cantovo Tests\n#MP3:voice.wav\n#BPM:100\n#GAP:200\n";
  for (int N = 0; N < 28; ++N) {
    if (N > 0 && N % 4 == 0) Song += "- " + std::to_string(4 * N) + "\n";
    Song += ": " + std::to_string(4 * N) + " 4 " + std::to_string(Pitches[N % 14]) + (N % 4 ? "  la\n" : " La\n");
  }
  return Song + "E\n";
}
constexpr double SongEndMs = 200 + 28 * 4 * 150;

// The room: every frame the output hands over is written to the capture's FIFO when it falls due,
// DelayMs after it was heard. The capture opens with no delay of its own, so it delivers each block
// as soon as the room has written it.
class TLoopback {
 public:
  TLoopback(fs::path AFifo, double ADelayMs)
      : FFifo(std::move(AFifo)), FDelayNs(std::llround(ADelayMs * 1e6)) {
    fs::remove(FFifo);
    EXPECT_EQ(::mkfifo(FFifo.c_str(), 0600), 0);
    FThread = std::thread([this] { Run(); });
  }
  ~TLoopback() {
    {
      std::lock_guard<std::mutex> Guard(FLock);
      FStop = true;
    }
    FWake.notify_all();
    // A capture that never opened leaves the writer waiting for a reader.
    const int Reader = FOpened ? -1 : ::open(FFifo.c_str(), O_RDONLY | O_NONBLOCK);
    FThread.join();
    if (Reader >= 0) ::close(Reader);
  }

  // Listens to the whole output of ALayer (which must not outlive the room).
  void Attach(TAudioLayer& ALayer) {
    ALayer.SetOutputObserver(0, [this](const std::int16_t* ASamples, int AFrames, int AChannels, std::int64_t AHeard) {
      std::lock_guard<std::mutex> Guard(FLock);
      for (int F = 0; F < AFrames; ++F)
        FQueue.push_back({ASamples[F * AChannels], ASamples[F * AChannels + AChannels - 1],
                          HeardAtNs(AHeard, F) + FDelayNs});
      FWake.notify_all();
    });
  }

 private:
  struct TFrame {
    std::int16_t Left, Right;
    std::int64_t DueNs;
  };

  void Run() {
    const int Fd = ::open(FFifo.c_str(), O_WRONLY);  // until the capture opens its end
    FOpened = true;
    std::unique_lock<std::mutex> Guard(FLock);
    // What was heard before the capture opened is past.
    const std::int64_t Opened = TAudioLayer::ClockNs();
    while (!FQueue.empty() && FQueue.front().DueNs < Opened) FQueue.pop_front();
    std::vector<std::int16_t> Out;
    while (!FStop && Fd >= 0) {
      const std::int64_t Now = TAudioLayer::ClockNs();
      Out.clear();
      for (; !FQueue.empty() && FQueue.front().DueNs <= Now; FQueue.pop_front()) {
        Out.push_back(FQueue.front().Left);
        Out.push_back(FQueue.front().Right);
      }
      if (!Out.empty()) {
        Guard.unlock();
        const auto Bytes = static_cast<ssize_t>(Out.size() * sizeof(std::int16_t));
        const bool Written = ::write(Fd, Out.data(), static_cast<std::size_t>(Bytes)) == Bytes;
        Guard.lock();
        if (!Written) break;  // the capture has closed
        continue;
      }
      if (FQueue.empty()) {
        FWake.wait(Guard, [this] { return FStop || !FQueue.empty(); });
      } else {
        const std::chrono::steady_clock::time_point Due{std::chrono::nanoseconds(FQueue.front().DueNs)};
        FWake.wait_until(Guard, Due, [this] { return FStop; });
      }
    }
    if (Fd >= 0) ::close(Fd);
  }

  fs::path FFifo;
  std::int64_t FDelayNs;
  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TFrame> FQueue;
  bool FStop = false;
  std::atomic<bool> FOpened{false};
  std::thread FThread;
};

class MicDelayRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The room's writes after the capture has closed must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    Dir = std::make_unique<TTempDir>("mic-delay-round-trip");
    std::ofstream(Dir->Path() / "Round.txt") << RoundTripSong();
    synth::TMelody Melody;
    std::string Error;
    ASSERT_TRUE(synth::LoadMelody((Dir->Path() / "Round.txt").string(), Melody, Error)) << Error;
    std::vector<std::int16_t> Voice = synth::RenderSinger(Melody, {});
    // The song ends with its music: long enough for the last beat to be scored 300 ms late.
    Voice.resize(static_cast<std::size_t>((SongEndMs + 600) * 44.1));
    ASSERT_TRUE(WriteRecordWav((Dir->Path() / "voice.wav").string(), Voice, 1, 44100));
  }
  static void TearDownTestSuite() { Dir.reset(); }

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (Dir->Path() / "speaker.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILEIN", Fifo().c_str(), 1);
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIODELAY");
  }
  static fs::path Fifo() { return Dir->Path() / "microphone.fifo"; }

  // The output keeps the disk driver's pace; the capture, opened after it, waits for the room.
  static void CaptureFollowsTheRoom() { setenv("SDL_DISKAUDIODELAY", "0", 1); }

  // The game's calibration, on its own output and capture.
  static TCalibrationResult Calibrate(double ADelayMs) {
    TLoopback Room(Fifo(), ADelayMs);
    TAudioLayer Layer;
    EXPECT_TRUE(Layer.Init(1, AudioRate, 0));
    Room.Attach(Layer);
    CaptureFollowsTheRoom();
    TClickSeries Series;
    Series.Clicks = 6;
    TCalibrationRun Run(Layer, Series, TCapturePath{});
    std::string Error;
    EXPECT_TRUE(Run.Start(Error)) << Error;
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_TRUE(Run.WaitUntilComplete());
    Run.Stop();
    return Run.Calibration().Result();
  }

  // The song sung for real, the sing clock allowing AMicDelayMs; the total score.
  static int Sing(double ADelayMs, double AMicDelayMs) {
    TSong Song;
    EXPECT_TRUE(Song.LoadFromFile((Dir->Path() / "Round.txt").string()) && Song.Part);
    Song.RefreshExtData();
    TLoopback Room(Fifo(), ADelayMs);
    TRealtimeSingOptions Options;
    Options.Fps = 200;
    Options.MicDelayMs = AMicDelayMs;
    Options.OnOutputStarted = [&Room](TAudioLayer& ALayer) {
      Room.Attach(ALayer);
      CaptureFollowsTheRoom();
    };
    TSingResult Result;
    std::string Error;
    EXPECT_TRUE(SingRealtime(Song, Options, Result, Error)) << Error;
    unsetenv("SDL_DISKAUDIODELAY");
    if (Result.Players.empty()) return -1;
    const TSingPlayerResult& P = Result.Players[0];
    std::cout << "[ round trip ] notes " << P.ScoreI << ", lines " << P.ScoreLineI << " (";
    for (const TSingLineResult& Line : P.Lines) std::cout << " " << Line.LineBonusScore;
    std::cout << " ), detection beats " << Result.DetectionBeats << "\n";
    return P.ScoreTotalI;
  }

  static std::unique_ptr<TTempDir> Dir;
};

std::unique_ptr<TTempDir> MicDelayRoundTrip::Dir;

TEST_F(MicDelayRoundTrip, ASungSongScoresAsOnTimeWithTheMeasuredDelay) {
  const int OnTime = Sing(0, 0);
  std::cout << "[ round trip ] on time, no delay: " << OnTime << "\n";
  ASSERT_GE(OnTime, 8000) << "the on-time voice must score well for the comparison to mean something";
  for (const double Delay : {60.0, 150.0, 300.0}) {
    SCOPED_TRACE(Delay);
    const TCalibrationResult Measured = Calibrate(Delay);
    ASSERT_TRUE(Measured.Ok) << Measured.Reason;
    const int Score = Sing(Delay, Measured.DelayMs);
    std::cout << "[ round trip ] " << Delay << " ms late: measured " << Measured.DelayMs << " ms (spread "
              << Measured.SpreadMs << "), score " << Score << "\n";
    EXPECT_NEAR(Measured.DelayMs, Delay, 5);
    EXPECT_NEAR(Score, OnTime, OnTime / 100.0);
  }
}

}  // namespace
