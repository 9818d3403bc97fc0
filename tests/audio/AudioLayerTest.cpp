/*
 * Tests the audio layer's pieces without sound hardware: the integer mix helpers and
 * HeardPosition, the TSampleRing stereo ring, the capture channel's cutting of device input into
 * whole blocks, and TAudioLayer's error codes and position conversions. The API fixture points SDL
 * at its dummy driver before making a fresh layer for each test. The capture test reaches its
 * collector through the global Blocks pointer, set before feeding and cleared at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "audio/layer/AudioCapture.h"
#include "audio/layer/AudioChannel.h"
#include "audio/layer/AudioLayer.h"
#include "audio/layer/AudioMix.h"
#include "tests/audio/MusicTestAudio.h"

namespace {

TEST(AudioLayerMix, AddsScalesAndClamps) {
  std::int32_t Acc[4] = {0, 0, 0, 0};
  const std::int16_t Music[4] = {1000, -1000, 30000, -30000};
  const std::int16_t Sound[4] = {101, 3, 10000, -10000};
  MixAdd(Acc, Music, 2, 1.0f);
  MixAdd(Acc, Sound, 2, 0.5f);
  EXPECT_EQ(Acc[0], 1050);  // 50.5 rounds to even
  // -1000 plus 3 * 0.5: the 1.5 also rounds to even, to 2, which gives -998.
  EXPECT_EQ(Acc[1], -998);
  std::int16_t Out[4];
  // Acc[2] holds 30000 + 5000 = 35000 and Acc[3] -35000; MixStore clamps each into the int16
  // range.
  MixStore(Out, Acc, 4);
  EXPECT_EQ(Out[2], 32767);
  EXPECT_EQ(Out[3], -32768);
  std::int32_t Mono[4] = {0, 0, 0, 0};
  const std::int16_t Voice[2] = {7, -9};
  // Each mono sample goes to both sides of a stereo frame, so 2 voice samples fill all 4
  // accumulator slots.
  MixAddMono(Mono, Voice, 2, 1.0f);
  EXPECT_EQ(Mono[0], 7);
  EXPECT_EQ(Mono[1], 7);
  EXPECT_EQ(Mono[3], -9);
}

TEST(AudioLayerMix, HeardPositionIsHandedLessWhatWaits) {
  // Only the part of the last hand-over not yet played is subtracted: 1024 - 500 = 524.
  EXPECT_EQ(HeardPosition(10000, 1024, 0), 10000 - 1024);
  EXPECT_EQ(HeardPosition(10000, 1024, 500), 10000 - 524);
  EXPECT_EQ(HeardPosition(10000, 1024, 5000), 10000);  // the buffer has played out
  // The result never goes below zero: 500 - 1024 clamps to 0.
  EXPECT_EQ(HeardPosition(500, 1024, 0), 0);
  EXPECT_EQ(HeardPosition(10000, 0, -3), 10000);
}

TEST(AudioLayerRing, WrapsAroundInOrder) {
  TSampleRing Ring(5, 2);
  const std::int16_t In[14] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
  EXPECT_EQ(Ring.Push(In, 4), 4);
  std::vector<std::int16_t> Out;
  // Take appends ACount stereo frames from each piece Pop hands over.
  auto Take = [&](const std::int16_t* ASrc, int, int ACount) { Out.insert(Out.end(), ASrc, ASrc + ACount * 2); };
  EXPECT_EQ(Ring.Pop(3, Take), 3);
  // After 4 pushed and 3 popped, one frame is held; these 3 carry the write position past the end
  // of the 5-frame storage.
  EXPECT_EQ(Ring.Push(In + 8, 3), 3);
  EXPECT_EQ(Ring.Push(In, 2), 1);  // room for one more only
  EXPECT_EQ(Ring.Free(), 0);
  // Asking for 10 yields only the 5 held frames, in push order across the wrap, ending with the
  // single 1 from the partial push.
  EXPECT_EQ(Ring.Pop(10, Take), 5);
  EXPECT_EQ(Out, (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 1, 1}));
}

// Whatever sizes the device hands over, the callback sees whole blocks in order.
std::vector<std::uint8_t>* Blocks = nullptr;
int BlockCalls = 0;
// Every delivery must be exactly one block: 882 frames of two 16-bit samples, 3528 bytes.
bool CollectBlock(TAudioHandle, const void* ABuffer, std::uint32_t ALength, void*) {
  const auto* Bytes = static_cast<const std::uint8_t*>(ABuffer);
  EXPECT_EQ(ALength, 882u * 4);
  Blocks->insert(Blocks->end(), Bytes, Bytes + ALength);
  return ++BlockCalls < 3;  // false ends the delivery
}

TEST(AudioLayerCapture, SplitsInputIntoWholeBlocksUntilTheCallbackSaysStop) {
  std::vector<std::uint8_t> Collected;
  Blocks = &Collected;
  BlockCalls = 0;
  TCaptureChannel Capture(1, 2, 20, &CollectBlock, nullptr);
  // 882 frames is 20 ms at 44100 Hz.
  EXPECT_EQ(Capture.BlockFrames(), 882);
  std::vector<std::uint8_t> Input(882 * 4 * 5);
  // The bytes vary from one to the next, so a shifted or repeated piece fails the comparison
  // below.
  for (std::size_t i = 0; i < Input.size(); ++i) Input[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  std::size_t At = 0;
  // The pieces add up to 17295 bytes, enough for four whole 3528-byte blocks, and cross block
  // edges at odd byte counts.
  for (const std::size_t Piece : {100u, 4096u, 3u, 2000u, 7000u, 4096u}) {
    const std::size_t Count = std::min(Piece, Input.size() - At);
    Capture.Feed(Input.data() + At, static_cast<int>(Count));
    At += Count;
  }
  // The third call returned false, so the fourth complete block is never delivered.
  EXPECT_EQ(BlockCalls, 3);
  ASSERT_EQ(Collected.size(), 3u * 882 * 4);
  EXPECT_TRUE(std::equal(Collected.begin(), Collected.end(), Input.begin()));
  Blocks = nullptr;
}

class AudioLayerApi : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the layer is made, so its start-up uses the dummy driver and needs no hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Layer = std::make_unique<TAudioLayer>();
  }
  std::unique_ptr<TAudioLayer> Layer;
};

TEST_F(AudioLayerApi, ReportsErrorCodes) {
  EXPECT_EQ(Layer->StreamCreateFile("x.mp3", 0), 0u);
  EXPECT_EQ(Layer->ErrorGetCode(), aeInit);  // before Init
  TAudioInfo Info;
  EXPECT_FALSE(Layer->GetInfo(Info));
  // Device 2 is refused with aeDevice and any rate but AudioRate with aeFreq; device 1 at
  // AudioRate opens, and a second Init reports aeAlready.
  EXPECT_FALSE(Layer->Init(2, AudioRate, 0));
  EXPECT_EQ(Layer->ErrorGetCode(), aeDevice);
  EXPECT_FALSE(Layer->Init(1, 48000, 0));
  EXPECT_EQ(Layer->ErrorGetCode(), aeFreq);
  ASSERT_TRUE(Layer->Init(1, AudioRate, 0));
  EXPECT_FALSE(Layer->Init(1, AudioRate, 0));
  EXPECT_EQ(Layer->ErrorGetCode(), aeAlready);
  ASSERT_TRUE(Layer->GetInfo(Info));
  EXPECT_GT(Info.MinBuf, 0u);
  EXPECT_FALSE(Layer->ChannelPlay(77, false));
  EXPECT_EQ(Layer->ErrorGetCode(), aeHandle);
  // Handle 0 gives -1 for a length, and a negative byte count converts to -1 seconds.
  EXPECT_EQ(Layer->ChannelGetLength(0, apByte), -1);
  EXPECT_EQ(Layer->ChannelBytes2Seconds(0, -1), -1.0);
  EXPECT_EQ(Layer->StreamCreateFile((musictest::TempDir() / "none.ogg").string(), 0), 0u);
  EXPECT_EQ(Layer->ErrorGetCode(), aeFileOpen);
  // StreamCreate also accepts only AudioRate.
  EXPECT_EQ(Layer->StreamCreate(22050, 1, 0, nullptr, nullptr), 0u);
  EXPECT_EQ(Layer->ErrorGetCode(), aeFreq);
  EXPECT_FALSE(Layer->SetConfig(acBuffer, 1));
  EXPECT_EQ(Layer->ErrorGetCode(), aeIllParam);
  // No recording was set up, so recording calls fail with aeInit even though output has started.
  EXPECT_FALSE(Layer->RecordSetDevice(0));
  EXPECT_FALSE(Layer->RecordFree());
  EXPECT_EQ(Layer->ErrorGetCode(), aeInit);
}

// Byte positions and seconds convert in the stream's own frame size.
TEST_F(AudioLayerApi, ConvertsPositionsAndKeepsSeeksInsideTheStream) {
  ASSERT_TRUE(Layer->Init(1, AudioRate, 0));
  const std::string File = musictest::MakeFile("positions.wav", musictest::Tone(0.5));
  const TAudioHandle Stream = Layer->StreamCreateFile(File, afPrescan);
  ASSERT_NE(Stream, 0u);
  // Tone(0.5) gives 22050 stereo frames of 4 bytes each.
  EXPECT_EQ(Layer->ChannelGetLength(Stream, apByte), 22050 * 4);
  EXPECT_EQ(Layer->ChannelSeconds2Bytes(Stream, 0.25), 11025 * 4);
  EXPECT_DOUBLE_EQ(Layer->ChannelBytes2Seconds(Stream, 11025 * 4), 0.25);
  EXPECT_TRUE(Layer->ChannelSetPosition(Stream, 11025 * 4, apByte));
  EXPECT_EQ(Layer->ChannelGetPosition(Stream, apByte), 11025 * 4);
  // One frame past the 22050-frame length is refused with aePosition.
  EXPECT_FALSE(Layer->ChannelSetPosition(Stream, 22051 * 4, apByte));
  EXPECT_EQ(Layer->ErrorGetCode(), aePosition);
  EXPECT_FALSE(Layer->ChannelSetAttribute(Stream, aaVolume, -1.0f));
  EXPECT_TRUE(Layer->StreamFree(Stream));
  // The freed handle is no longer valid, so a second free fails.
  EXPECT_FALSE(Layer->StreamFree(Stream));
}

}  // namespace
