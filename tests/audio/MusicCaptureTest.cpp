/*
 * Tests TMusic's recording and echo paths on the test devices of MusicDiskTest, whose input is
 * written with WriteInput and whose output is read back with ReadOutput. RecordProc, a plain
 * callback, stores each delivered block's length, routing cell, samples and thread in the
 * TCaptured that the global Captured points to; the fixture sets that pointer in SetUp and clears
 * it, and MainLock, in TearDown. The tests check block size and routing cell per card and singer
 * count, stopping while a callback waits on the main lock, logged start failures, and the echo
 * reaching the output.
 */
#include <chrono>
#include <filesystem>
#include <future>
#include <ostream>
#include <thread>

#include "app/platform/MainLock.h"
#include "tests/audio/MusicTestFixture.h"

using namespace musictest;

namespace {

// What the capture callback saw. The callback is a plain function, so the
// recorder is reached through a global that each test sets.
struct TCaptured {
  // Guards every vector below, since RecordProc writes them on the audio thread while the test
  // reads them.
  std::mutex Lock;
  std::vector<std::uint32_t> Lengths;
  // The uint32 that the callback's user pointer led to, or 0 when it had none.
  std::vector<std::uint32_t> Cells;
  std::vector<std::int16_t> Samples;
  std::vector<std::thread::id> Threads;
  // When set, each callback holds the global MainLock around its recording, so it waits on whoever
  // holds that lock.
  bool TakeMainLock = false;
  std::size_t Blocks() {
    std::lock_guard<std::mutex> Guard(Lock);
    return Lengths.size();
  }
};
// RecordProc uses it on every call, so it has to stay set for as long as capture can run.
TCaptured* Captured = nullptr;

// Returning true keeps the delivery going; ALength is in bytes, so ALength / 2 int16 samples are
// stored.
bool RecordProc(TAudioHandle, const void* ABuffer, std::uint32_t ALength, void* AUser) {
  // The main lock is taken before Captured->Lock and released after it.
  if (Captured->TakeMainLock) MainLock->Lock();
  {
    std::lock_guard<std::mutex> Guard(Captured->Lock);
    Captured->Lengths.push_back(ALength);
    Captured->Cells.push_back(AUser ? *static_cast<const std::uint32_t*>(AUser) : 0);
    const auto* Samples = static_cast<const std::int16_t*>(ABuffer);
    Captured->Samples.insert(Captured->Samples.end(), Samples, Samples + ALength / 2);
    Captured->Threads.push_back(std::this_thread::get_id());
  }
  if (Captured->TakeMainLock) MainLock->Unlock();
  return true;
}

// Fills the whole buffer with 1234 and reports all ALength bytes as filled; the echo test looks
// for this value in the output.
std::uint32_t EchoProc(TAudioHandle, void* ABuffer, std::uint32_t ALength, void*) {
  auto* Samples = static_cast<std::int16_t*>(ABuffer);
  for (std::uint32_t i = 0; i < ALength / 2; ++i) Samples[i] = 1234;
  return ALength;
}

// Stereo input whose left and right samples tell their frame.
std::vector<std::int16_t> CaptureInput(int AFrames) {
  std::vector<std::int16_t> Samples(static_cast<std::size_t>(AFrames) * 2);
  for (int i = 0; i < AFrames; ++i) {
    // Left runs -1000..999 every 2000 frames and right 1..2094 every 300, so the sides differ and
    // any frame offset shows.
    Samples[2 * i] = static_cast<std::int16_t>(i % 2000 - 1000);
    Samples[2 * i + 1] = static_cast<std::int16_t>(7 * (i % 300) + 1);
  }
  return Samples;
}

// Polls every 2 ms; false once AMilliseconds pass without the condition holding.
bool WaitFor(const std::function<bool()>& ACondition, int AMilliseconds) {
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
  while (!ACondition()) {
    if (std::chrono::steady_clock::now() > Until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class MusicCapture : public MusicDiskTest {
 protected:
  void SetUp() override {
    MusicDiskTest::SetUp();
    // Points the callback's global at this test's record before any capture can start.
    Captured = &Record;
  }
  void TearDown() override {
    MusicDiskTest::TearDown();
    // Cleared only after the base teardown, so both globals stay valid while it runs.
    Captured = nullptr;
    MainLock = nullptr;
  }
  // Starts the engine with an empty sound folder string, RecordProc for input and EchoProc for the
  // echo stream.
  TMusic& StartCapture() { return Start(std::string(), TMusicCaptureProcs{&RecordProc, &EchoProc}); }
  TCaptured Record;
};

// The device's samples arrive unchanged, in 20 ms blocks, on the audio thread,
// with the routing cell of the card.
TEST_F(MusicCapture, DeliversTwentyMillisecondBlocksWithTheRoutingCell) {
  // 13230 frames is 300 ms, fifteen 882-frame blocks.
  const auto Input = CaptureInput(13230);
  WriteInput(Input);
  // Player 1 on the left channel, player 2 on the right, card present.
  Context->Cards = {{1, 2, true}};
  Context->SingerCount = 2;
  TMusic& M = StartCapture();
  M.StartRecord();
  // Starting the recording triggers exactly one clear on the context.
  EXPECT_EQ(Context->Clears.load(), 1);
  ASSERT_TRUE(WaitFor([&] { return Record.Blocks() >= 6; }, 2000));
  M.CaptureStop();
  std::lock_guard<std::mutex> Guard(Record.Lock);
  for (std::size_t i = 0; i < Record.Lengths.size(); ++i) {
    EXPECT_EQ(Record.Lengths[i], 882u * 4);
    // The right channel's player sits in the high byte and the left's in the low: players 1 and 2
    // give 0x0201.
    EXPECT_EQ(Record.Cells[i], 0x0201u);
    // Every block arrives on a thread other than the test's.
    EXPECT_NE(Record.Threads[i], std::this_thread::get_id());
  }
  // Capture stopped after at least six blocks, so only what arrived is compared with the input's
  // start.
  const std::size_t Compared = std::min(Record.Samples.size(), Input.size());
  EXPECT_TRUE(std::equal(Input.begin(), Input.begin() + static_cast<long>(Compared), Record.Samples.begin()));
}

struct TRoutingCase {
  TMusicCardRouting Card;
  int Singers;
  std::uint32_t Cell;  // 0: no capture starts
};

// Names each routing case in the test output by its players and singer count.
void PrintTo(const TRoutingCase& ACase, std::ostream* AOut) { *AOut << "L" << ACase.Card.ChannelL << " R" << ACase.Card.ChannelR << " singers " << ACase.Singers; }

class MusicCaptureRouting : public MusicCapture, public ::testing::WithParamInterface<TRoutingCase> {};

// A player numbered above the singer count is left out of the cell; when no side has a singer, or
// the card is not present, no capture starts and no callback comes.
TEST_P(MusicCaptureRouting, RoutesPlayersTheGameHas) {
  WriteInput(CaptureInput(8820));
  Context->Cards = {GetParam().Card};
  Context->SingerCount = GetParam().Singers;
  TMusic& M = StartCapture();
  M.StartRecord();
  if (GetParam().Cell == 0) {
    // 120 ms is six block periods, enough for a block to arrive had capture started.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(Record.Blocks(), 0u);
  } else {
    ASSERT_TRUE(WaitFor([&] { return Record.Blocks() >= 1; }, 2000));
    std::lock_guard<std::mutex> Guard(Record.Lock);
    EXPECT_EQ(Record.Cells[0], GetParam().Cell);
  }
  M.CaptureStop();
}

INSTANTIATE_TEST_SUITE_P(Cards, MusicCaptureRouting,
                         ::testing::Values(TRoutingCase{{1, 2, true}, 2, 0x0201},
                                           TRoutingCase{{3, 1, true}, 2, 0x0100},  // player 3 does not sing
                                           TRoutingCase{{3, 0, true}, 2, 0},
                                           TRoutingCase{{0, 3, true}, 6, 0x0300},
                                           TRoutingCase{{3, 0, true}, 6, 0x0003},
                                           TRoutingCase{{1, 2, false}, 2, 0},  // not on this machine
                                           TRoutingCase{{1, 0, true}, 0, 0}));

// Stopping releases the main lock so that a callback waiting for it can finish;
// the caller holds the lock again afterwards and no callback runs any more.
TEST_F(MusicCapture, StopsWhileACallbackWaitsForTheMainLock) {
  // One second of input, so delivery continues well past the 150 ms wait.
  WriteInput(CaptureInput(44100));
  TSDLMutex Lock;
  MainLock = &Lock;
  Record.TakeMainLock = true;
  Context->Cards = {{1, 0, true}};
  Context->SingerCount = 1;
  TMusic& M = StartCapture();
  std::promise<void> Stopped;
  std::promise<void> Release;
  std::size_t BlocksAtStop = 0;
  // Holds MainLock across StartRecord and CaptureStop as the game's main thread would, counts
  // blocks right after stopping, then keeps the lock until the test lets it go.
  std::thread MainThread([&] {
    MainLock->Lock();
    M.StartRecord();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the callback now waits
    M.CaptureStop();
    BlocksAtStop = Record.Blocks();
    Stopped.set_value();
    Release.get_future().wait();
    MainLock->Unlock();
  });
  auto Done = Stopped.get_future();
  // If CaptureStop waited for a callback that waits for MainLock, the two would block each other
  // for good; abort rather than hang the whole suite.
  if (Done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "stopping capture hangs";
    std::abort();
  }
  // After CaptureStop returned, the main thread holds the lock again.
  EXPECT_EQ(SDL_TryLockMutex(Lock.Handle()), SDL_MUTEX_TIMEDOUT);  // still held by the main thread
  Release.set_value();
  MainThread.join();
  // At least one waiting callback got through during the stop.
  EXPECT_GE(BlocksAtStop, 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  // 80 ms after the stop, no further block was recorded.
  EXPECT_EQ(Record.Blocks(), BlocksAtStop);
  Music.reset();  // before the lock goes away
  MainLock = nullptr;
}

// Two cards are routed but only one capture device exists, so the second card's start fails and is
// logged while the first still starts.
TEST_F(MusicCapture, LogsDevicesThatCannotStartAndStartsTheOthers) {
  WriteInput(CaptureInput(8820));
  Context->Cards = {{1, 0, true}, {2, 0, true}};
  Context->SingerCount = 2;
  TMusic& M = StartCapture();
  ASSERT_EQ(M.GetSoundCardCount(), 1);
  M.StartRecord();
  EXPECT_TRUE(Logged("TMusicBass.StartRecord Error initializing record [1, 2, 0]: The device number specified is invalid"));
  EXPECT_TRUE(Logged("TMusicBass.StartRecord Capture Card -> Error initializing record: The device number specified is invalid"));
  EXPECT_TRUE(Logged("TMusicBass.StartRecord DeviceNum: 0, PlayerLeft: 1, PlayerRight: 0, update perdiod: 20ms"));
  ASSERT_TRUE(WaitFor([&] { return Record.Blocks() >= 1; }, 2000));
  // While capture runs, a second start logs that device 0 is already initialised and leaves the
  // running capture alone.
  M.StartRecord();  // the first capture still runs
  EXPECT_TRUE(Logged("Error initializing record [0, 1, 0]: The device has already been initialized"));
  M.CaptureStop();
  // CaptureStop released the device, so starting again raises no driver error.
  M.StartRecord();  // after stopping, the device starts again
  EXPECT_FALSE(Logged("Error initializing record [0, 1, 0]: There is no available device driver"));
  M.CaptureStop();
}

// A device that cannot be opened (here: its input is gone) starts nothing; after
// stopping, the next song can try it again instead of finding it still taken.
TEST_F(MusicCapture, ADeviceThatFailedToOpenIsFreedWhenCaptureStops) {
  // Without its input file the device cannot be opened.
  std::filesystem::remove(InFile);
  Context->Cards = {{1, 0, true}};
  Context->SingerCount = 1;
  TMusic& M = StartCapture();
  ASSERT_EQ(M.GetSoundCardCount(), 1);
  M.StartRecord();
  ASSERT_NE(M.Engine(), nullptr);
  // No record stream handle is kept for the failed device.
  EXPECT_EQ(M.Engine()->GetSoundCards()[0].BassRecordStream, 0u);
  M.CaptureStop();
  WriteInput(CaptureInput(4410));
  M.StartRecord();
  // The failed open left nothing held, so the retry does not find the device taken.
  EXPECT_FALSE(Logged("The device has already been initialized"));
  EXPECT_TRUE(WaitFor([&] { return Record.Blocks() >= 1; }, 2000));
  M.CaptureStop();
}

// The echo stream is mixed into the output (mono on both channels) while capture runs.
TEST_F(MusicCapture, PlaysTheEchoWhileCapturing) {
  WriteInput(CaptureInput(8820));
  Context->Cards = {{1, 0, true}};
  Context->SingerCount = 1;
  // With echo on, StartRecord also creates a playback stream fed by EchoProc.
  Context->Echo = true;
  TMusic& M = StartCapture();
  M.StartRecord();
  EXPECT_TRUE(Logged("TMusicBass.StartEcho Start Echo -> Enabling playback stream"));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  M.CaptureStop();
  const auto WhileOn = ReadOutput();
  std::size_t Echoed = 0;
  // Counts frames with 1234 on both sides, EchoProc's value; 2000 frames is about 45 ms of the 250
  // ms.
  for (std::size_t i = 0; i + 1 < WhileOn.size(); i += 2) Echoed += WhileOn[i] == 1234 && WhileOn[i + 1] == 1234;
  EXPECT_GT(Echoed, 2000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const auto After = ReadOutput();
  // Past what was written while capturing plus 4096 samples (2048 frames) of slack for audio still
  // queued, the output is silence.
  for (std::size_t i = WhileOn.size() + 4096; i < After.size(); ++i) ASSERT_EQ(After[i], 0) << i;
}

TEST_F(MusicCapture, LogsAnEchoStreamThatCannotBeCreated) {
  WriteInput(CaptureInput(4410));
  Context->Cards = {{1, 0, true}};
  Context->SingerCount = 1;
  Context->Echo = true;
  // Without an echo proc the playback stream cannot be created, and the layer's error is logged
  // with its code and text.
  TMusic& M = Start(std::string(), TMusicCaptureProcs{&RecordProc, nullptr});
  M.StartRecord();
  EXPECT_TRUE(Logged("TMusicBass.StartEcho Error creating playback stream for soundcard #0: BASS_StreamCreate: "
                     "BASS_ERROR_FORMAT: The specified format is not supported."));
  M.CaptureStop();
  ASSERT_NE(M.Engine(), nullptr);
  // Card 1 does not exist, so echo cannot start there.
  EXPECT_FALSE(M.Engine()->StartEcho(1));  // no second output device
}

}  // namespace
