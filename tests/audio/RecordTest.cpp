/*
 * Tests the capture side of TRecord and its per-player TBuffer. It covers how interleaved stereo
 * blocks given to MusicBassProcessInput are routed by the cell value and slide into each
 * 4096-sample window, and when the whole recording in BufferFinal grows. It also covers how the
 * echo callback paces and mixes ready samples, how the callbacks lock against MainLock, how
 * SaveToFile numbers its Voice files, and where capture settings come from when no source is set.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/Log.h"
#include "app/Options.h"
#include "audio/capture/RecordWav.h"
#include "tests/audio/RecordFixture.h"

namespace {

using RecordTest = RecordFixture;

void FillWindow(TBuffer& ABuffer) {
  // Values 1 to WindowLength make every position recognisable, so after a shift by N, position i
  // holds i + 1 + N.
  for (int I = 0; I < TBuffer::WindowLength; ++I) ABuffer.BufferArray[I] = static_cast<std::int16_t>(I + 1);
}

TEST_F(RecordTest, InitCreatesSixNumberedBuffers) {
  ASSERT_EQ(Record->Buffer.size(), 6u);
  for (int I = 0; I < 6; ++I) {
    EXPECT_EQ(Record->Buffer[I]->Num, I);
    // Num is zero-based, while Player() counts from 1.
    EXPECT_EQ(Record->Buffer[I]->n, 4096);
  }
}

TEST_F(RecordTest, HundredNewSamplesShiftTheWindowByHundred) {
  TBuffer& B = Player(1);
  FillWindow(B);  // BufferArray[i] = i (1-based)
  for (int I = 0; I < 100; ++I) B.BufferNew.push_back(static_cast<std::int16_t>(-1 - I));
  B.ProcessNewBuffer();
  // The 3996 oldest kept values moved forward by 100: position 0 now holds 101, which was at
  // position 100.
  for (int I = 1; I <= 3996; ++I) ASSERT_EQ(B.BufferArray[I - 1], I + 100) << I;
  // The 100 new samples, -1 to -100, fill the tail in the order they arrived.
  for (int I = 3997; I <= 4096; ++I) ASSERT_EQ(B.BufferArray[I - 1], -(I - 3996)) << I;
}

TEST_F(RecordTest, FiveThousandRightSamplesLeaveTheLastWindowful) {
  FillWindow(Player(1));
  // Cell 0x0100 gives the right channel to player 1 and the left channel to nobody. Of the right
  // samples 10000 to 14999, the window keeps the last 4096, which start at frame 904 (5000 -
  // 4096).
  Deliver(Frames(5000, 0, 10000), 0x0100);  // right channel only, player 1
  for (int I = 0; I < 4096; ++I) ASSERT_EQ(Player(1).BufferArray[I], 10000 + 904 + I) << I;
}

TEST_F(RecordTest, NineThousandLeftFramesDeliverOnlyTheFirstEightThousand) {
  Settings.SavePlayback = 1;
  Deliver(Frames(9000, 0, 0), 0x0001);
  const TBuffer& B = Player(1);
  // Frames 3905..8000 (1-based) are the values 3904..7999.
  for (int I = 0; I < 4096; ++I) ASSERT_EQ(B.BufferArray[I], 3904 + I) << I;
  EXPECT_EQ(B.BufferNew.size(), 8000u);
  EXPECT_EQ(B.BufferFinal().size(), 8000u);
}

// Going by the cases below, the low byte of Cell picks the player for the left channel and the
// next byte the player for the right.
struct RoutingCase {
  std::uint32_t Cell;
  int LeftPlayer;   // 0 = nobody gets the left channel
  int RightPlayer;  // 0 = nobody gets the right channel
};

class RecordRouting : public RecordFixture, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(RecordRouting, FeedsThePlayersOfTheCell) {
  const RoutingCase Case = GetParam();
  // A 7 marks a player that was not fed. The newest of the 50 frames is 1049 on the left and 2049
  // on the right.
  for (int P = 1; P <= 6; ++P) Player(P).BufferArray.fill(7);
  Deliver(Frames(50, 1000, 2000), Case.Cell);
  for (int P = 1; P <= 6; ++P) {
    const std::int16_t Newest = Player(P).BufferArray[4095];
    if (P == Case.LeftPlayer)
      EXPECT_EQ(Newest, 1049) << "player " << P;
    else if (P == Case.RightPlayer)
      EXPECT_EQ(Newest, 2049) << "player " << P;
    else
      EXPECT_EQ(Newest, 7) << "player " << P << " must not be fed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, RecordRouting,
                         ::testing::Values(RoutingCase{0x0201, 1, 2}, RoutingCase{0x0003, 3, 0},
                                           RoutingCase{0x0600, 0, 6}, RoutingCase{0x0000, 0, 0},
                                           RoutingCase{0x0007, 0, 0},    // left beyond the six players
                                           RoutingCase{0x0900, 0, 0},    // right beyond the six players
                                           RoutingCase{0xFF05, 5, 0}));  // right 255 is not a player

TEST_F(RecordTest, NoUserDataFeedsNobody) {
  Player(1).BufferArray.fill(7);
  const auto Block = Frames(10, 1, 1);
  // Without a cell, the callback still returns true but leaves every window unchanged. 40 bytes
  // are the 10 stereo frames.
  EXPECT_TRUE(MusicBassProcessInput(0, Block.data(), 40, nullptr));
  EXPECT_EQ(Player(1).BufferArray[4095], 7);
}

TEST_F(RecordTest, WholeRecordingGrowsOnlyWhileSavingOrEcho) {
  struct Case {
    int SavePlayback, Echo;
    std::size_t Expected;
  };
  // Only SavePlayback 1 or Echo on keeps the whole recording, and SavePlayback 2 behaves as off.
  // Three blocks of 100 left samples give 300.
  for (const Case C : {Case{0, 0, 0}, Case{1, 0, 300}, Case{0, 1, 300}, Case{1, 1, 300}, Case{2, 0, 0}}) {
    Record->Clear();
    Settings.SavePlayback = C.SavePlayback;
    Settings.Echo = C.Echo;
    for (int Block = 0; Block < 3; ++Block) Deliver(Frames(100, Block * 100, 0), 0x0001);
    EXPECT_EQ(Player(1).BufferFinal().size(), C.Expected) << C.SavePlayback << "/" << C.Echo;
    if (C.Expected) {
      // Block B carries B * 100 + frame, so sample 250 is block 2, frame 50.
      EXPECT_EQ(Player(1).BufferFinal()[250], 250);
    }
  }
}

TEST_F(RecordTest, ClearEmptiesTheRecordingButKeepsTheWindow) {
  Settings.Echo = 1;
  Deliver(Frames(100, 5, 0), 0x0001);
  Record->Clear();
  EXPECT_TRUE(Player(1).BufferFinal().empty());
  EXPECT_TRUE(Player(1).BufferNew.empty());
  // The window still holds the newest sample, 5 + 99, after Clear.
  EXPECT_EQ(Player(1).BufferArray[4095], 104);
}

// The echo stream's view: request AWanted samples through the real callback.
std::vector<std::int16_t> Echo(int AWanted) {
  // The filler 12345 would show through wherever the callback wrote nothing. The callback must
  // report the full byte length as written.
  std::vector<std::int16_t> Out(AWanted, 12345);
  EXPECT_EQ(MusicBassEchoOutput(0, Out.data(), static_cast<std::uint32_t>(AWanted * 2), nullptr),
            static_cast<std::uint32_t>(AWanted * 2));
  return Out;
}

TEST_F(RecordTest, EchoIsSilentWhileTheSecondSingerHasRecordedNothing) {
  Settings.Echo = 1;
  Settings.Singers = 2;
  Deliver(Frames(500, 1000, 0), 0x0001);
  // The second singer has recorded nothing, so no sample counts as ready even though player 1 has
  // 500.
  EXPECT_EQ(Record->InputSamplesReady(), 0);
  for (std::int16_t S : Echo(256)) ASSERT_EQ(S, 0);
}

TEST_F(RecordTest, EchoPlaysReadySamplesAtTheEndOfTheBlockThenMovesOn) {
  Settings.Echo = 1;
  Deliver(Frames(100, 1000, 0), 0x0001);
  EXPECT_EQ(Record->InputSamplesReady(), 100);
  // With fewer ready samples than asked for, the voice goes at the end of the block, each sample
  // halved and rounded half to even.
  auto Out = Echo(160);  // 100 ready: the first 60 stay silent
  for (int I = 0; I < 60; ++I) ASSERT_EQ(Out[I], 0);
  for (int I = 0; I < 100; ++I) ASSERT_EQ(Out[60 + I], std::nearbyint((1000 + I) / 2.0)) << I;
  // 1001 / 2 = 500.5 rounds to the even 500.
  EXPECT_EQ(Out[61], 500);
  EXPECT_EQ(Out[63], 502);  // 501.5 rounds to even
  EXPECT_EQ(Record->InputSamplesReady(), 0);
  Deliver(Frames(300, 0, 0), 0x0001);
  Out = Echo(200);  // enough ready: the whole block is voice
  // Samples 0 to 199 of the 300 are played: 199 / 2 = 99.5 rounds to 100, and 100 stay ready.
  EXPECT_EQ(Out[199], 100);
  EXPECT_EQ(Record->InputSamplesReady(), 100);
}

TEST_F(RecordTest, EchoMixesSingersWithoutWrappingRound) {
  Settings.Echo = 1;
  Settings.Singers = 3;
  std::vector<std::int16_t> Loud;
  for (int F = 0; F < 10; ++F) Loud.insert(Loud.end(), {30000, -30000});
  // Cell 0x0201 sends left +30000 to player 1 and right -30000 to player 2. Cell 0x0003 then sends
  // +30000 to player 3.
  Deliver(Loud, 0x0201);
  Deliver(Loud, 0x0003);
  std::vector<std::int16_t> Out(10);
  Record->GetMixedSamples(Out.data(), 0, 10);
  EXPECT_EQ(Record->Boost, 1);
  // Player 1 and 3 give +15000 each, player 2 -15000: 15000 in all.
  EXPECT_EQ(Out[0], 15000);
  for (std::uint32_t Cell : {1u, 2u, 3u}) Deliver(Loud, Cell);
  Record->GetMixedSamples(Out.data(), 0, 10);
  // Each of players 1 to 3 now gives +15000. The 45000 sum clamps to 32767 instead of wrapping
  // round to a negative value.
  EXPECT_EQ(Out[0], 32767);  // 45000 saturates
}

TEST_F(RecordTest, LaterSingerWithLessRecordedGivesSilenceNotARewind) {
  Settings.Echo = 1;
  Deliver(Frames(100, 1000, 0), 0x0001);
  Echo(100);
  Settings.Singers = 2;  // player 2 has nothing: fewer ready than played
  // Readiness is now measured against player 2's empty recording: 0 recorded minus 100 already
  // played gives a negative count.
  EXPECT_LT(Record->InputSamplesReady(), 0);
  // A negative count gives silence, not a replay of samples already heard.
  for (std::int16_t S : Echo(50)) ASSERT_EQ(S, 0);
  Settings.Singers = 1;
  EXPECT_EQ(Record->InputSamplesReady(), 0);
}

TEST_F(RecordTest, CallbacksWaitForMainLockAndBuffersLockRecursively) {
  TSDLMutex Lock;
  MainLock = &Lock;
  MainLock->Lock();
  Record->LockBuffers();
  // The holder of the buffer lock takes it again inside AnalyzeBuffer; this must not deadlock.
  Player(1).AnalyzeBuffer();  // a re-lock by the holder must not block
  Record->UnlockBuffers();
  std::atomic<bool> Done{false};
  std::thread Audio([&] {
    Deliver(Frames(10, 500, 0), 0x0001);
    Done = true;
  });
  // 50 ms gives the audio thread time to finish if it were not blocked on MainLock.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Done.load());
  EXPECT_NE(Player(1).BufferArray[4095], 509);
  MainLock->Unlock();
  Audio.join();
  // Once MainLock is released, the delivery completes: 500 + 9 is the newest sample.
  EXPECT_EQ(Player(1).BufferArray[4095], 509);
  MainLock = nullptr;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& AFile) {
  std::ifstream In(AFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<std::uint8_t>& ABytes, std::size_t AAt) {
  // Reads little-endian. The top byte is widened to uint32 so that shifting it by 24 cannot
  // overflow int.
  return ABytes[AAt] | ABytes[AAt + 1] << 8 | ABytes[AAt + 2] << 16 | static_cast<std::uint32_t>(ABytes[AAt + 3]) << 24;
}

TEST_F(RecordTest, SaveToFileTakesTheNextFreeNumberAndWritesRawAndWav) {
  // Numbers 1 and 2 are taken by raw files, so the save must use 0003.
  std::ofstream(Dir / "Voice0001.raw") << "x";
  std::ofstream(Dir / "Voice0002.raw") << "y";
  Settings.SavePlayback = 1;
  std::vector<std::int16_t> Block;
  for (int F = 0; F < 882; ++F) Block.insert(Block.end(), {static_cast<std::int16_t>(F - 400), 0});
  // 50 blocks of 882 frames give 44100 samples, which is 88200 bytes.
  for (int B = 0; B < 50; ++B) Deliver(Block, 0x0001);  // 44100 samples
  // The name argument does not name the file that is written.
  Player(1).SaveToFile("ignored.wav");

  const auto Raw = FileBytes(Dir / "Voice0003.raw");
  const auto Wav = FileBytes(Dir / "Voice0003.wav");
  ASSERT_EQ(Raw.size(), 88200u);
  ASSERT_EQ(Wav.size(), 44u + 88200u);
  EXPECT_FALSE(std::filesystem::exists(Dir / "ignored.wav"));
  EXPECT_EQ(std::string(Wav.begin(), Wav.begin() + 4), "RIFF");
  // RIFF size is data plus 36 header bytes, and the data chunk size sits at byte 40 of the 44-byte
  // header.
  EXPECT_EQ(U32(Wav, 4), 88200u + 36);
  EXPECT_EQ(U32(Wav, 40), 88200u);
  EXPECT_TRUE(std::equal(Raw.begin(), Raw.end(), Wav.begin() + 44));
  EXPECT_EQ(Raw[0], 0x70);  // -400 little-endian: 0xFE70
  EXPECT_EQ(Raw[1], 0xFE);
  const TRecordWav Read = ReadRecordWav((Dir / "Voice0003.wav").string());
  ASSERT_EQ(Read.Error, "");
  EXPECT_EQ(Read.SampleRate, 44100);
  EXPECT_EQ(Read.Channels, 1);
  EXPECT_EQ(Read.Samples, Player(1).BufferFinal());

  Player(1).SaveToFile("");
  EXPECT_EQ(FileBytes(Dir / "Voice0004.raw").size(), 88200u);
  // The next save takes 0004 and leaves the earlier files untouched.
  EXPECT_EQ(FileBytes(Dir / "Voice0001.raw").size(), 1u);  // never overwritten
}

TEST_F(RecordTest, SaveToFileSkipsANumberWhoseWavExists) {
  std::ofstream(Dir / "Voice0001.wav") << "keep";
  Player(1).SaveToFile("");
  EXPECT_EQ(FileBytes(Dir / "Voice0001.wav").size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(Dir / "Voice0001.raw"));
  // Number 1 is skipped because its wav exists. 44 bytes is a header with no data, since nothing
  // was recorded.
  EXPECT_EQ(FileBytes(Dir / "Voice0002.wav").size(), 44u);
}

TEST_F(RecordTest, SaveToFileWritesNothingWhenEveryNumberIsTaken) {
  for (int I = 1; I <= 9999; ++I) {
    char Name[32];
    std::snprintf(Name, sizeof Name, "Voice%04d.raw", I);
    std::ofstream(Dir / Name).put('x');
  }
  std::vector<std::string> Errors;
  Log.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Errors.push_back(AText);
  });
  Player(1).SaveToFile("");
  Log.SetListener(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Dir / "Voice10000.raw"));
  EXPECT_FALSE(std::filesystem::exists(Dir / "Voice0001.wav"));
  // With all 9999 numbers taken, no file is added and exactly one error is logged.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 9999);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0].rfind("TBuffer.SaveToFile ", 0), 0u);
}

}  // namespace

namespace {

TEST(RecordSettings, DefaultSourceFollowsTheOptions) {
  // With no source set, CaptureSettings reads Options, and Singers defaults to 1 while Options is
  // unset.
  SetCaptureSettingsSource(nullptr);
  EXPECT_EQ(CaptureSettings().Singers, 1);
  Options = std::make_unique<TOptions>();
  Options->Settings.Threshold = 4;
  Options->Settings.MicBoost = 2;
  Options->Settings.Difficulty = 3;
  Options->Settings.SavePlayback = 1;
  Options->Settings.Echo = 1;
  const TCaptureSettings S = CaptureSettings();
  EXPECT_EQ(S.Threshold, 4);
  EXPECT_EQ(S.MicBoost, 2);
  EXPECT_EQ(S.Difficulty, 3);
  EXPECT_EQ(S.SavePlayback, 1);
  EXPECT_EQ(S.Echo, 1);
  EXPECT_EQ(OptionsCaptureSettings(4).Singers, 4);
  // Reset so later tests run without these Options.
  Options.reset();
}

}  // namespace
