/*
 * Checks the audio engine's pure rules without any audio hardware: sound card listing through a
 * table-driven probe, the search for a player routed to two recording channels, the mapping from
 * channel to player, the choice of capture buffer length, the buffer setting's text, and the error
 * texts. Parameterised suites hold the worked cases as tables. A per-case PrintTo keeps failure
 * messages readable.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "audio/Music.h"
#include "audio/MusicErrors.h"
#include "audio/MusicSoundCards.h"

namespace {

// Devices and inputs as a table instead of an audio layer.
class TFakeProbe : public TRecordDeviceProbe {
 public:
  // DeviceName fails for any index at or past this list's size, so the number of names decides how
  // many cards the enumerator sees.
  std::vector<std::string> Names;
  // operator[] on Inputs[Current] inserts an empty list for a device with no entry, so ProbeInput
  // and InputName see zero inputs for it.
  std::map<int, std::vector<std::string>> Inputs;  // device -> inputs; a device without entry has none
  // Set only by Init; the input lookups use the device last initialised.
  int Current = -1;
  // Counts Free calls, one per probed device in the first test.
  int Frees = 0;
  bool DeviceName(int ADevice, std::string& AName) override {
    if (ADevice >= static_cast<int>(Names.size())) return false;
    AName = Names[static_cast<std::size_t>(ADevice)];
    return true;
  }
  bool Init(int ADevice) override {
    Current = ADevice;
    return true;
  }
  // Returns 0 while the input exists and -1 once the index passes the device's list.
  int ProbeInput(int AInput) override { return AInput < static_cast<int>(Inputs[Current].size()) ? 0 : -1; }
  std::string InputName(int AInput) override {
    return AInput < static_cast<int>(Inputs[Current].size()) ? Inputs[Current][static_cast<std::size_t>(AInput)]
                                                             : std::string();
  }
  void Free() override { ++Frees; }
};

TEST(MusicSoundCards, NumbersDevicesWithTheSameName) {
  TFakeProbe Probe;
  // The second name matches the first only after trimming its spaces, so it becomes "(2)". The
  // third becomes "(3)". The fifth matches that generated "USB Mic (2)" and gets a suffix of its
  // own.
  Probe.Names = {"USB Mic", " USB Mic ", "USB Mic", "Line In", "USB Mic (2)"};
  const auto Cards = EnumerateSoundCards(Probe);
  std::vector<std::string> Names;
  for (const auto& Card : Cards) Names.push_back(Card.Description);
  EXPECT_EQ(Names, (std::vector<std::string>{"USB Mic", "USB Mic (2)", "USB Mic (3)", "Line In", "USB Mic (2) (2)"}));
  // Five devices, five Free calls: each device is released after it is probed.
  EXPECT_EQ(Probe.Frees, 5);
}

TEST(MusicSoundCards, ListsInputZeroAndEveryFollowingInput) {
  TFakeProbe Probe;
  Probe.Names = {"A", "B"};
  Probe.Inputs[0] = {"Mic", "Line", "CD"};
  const auto Cards = EnumerateSoundCards(Probe);
  ASSERT_EQ(Cards.size(), 2u);
  ASSERT_EQ(Cards[0].Input.size(), 3u);
  EXPECT_EQ(Cards[0].Input[2].Name, "CD");
  // A device that reports no input still lists input 0 (with whatever name it has).
  ASSERT_EQ(Cards[1].Input.size(), 1u);
  // Device B has no input entry, yet it still gets one input with an empty name. A probe with no
  // names yields no cards.
  EXPECT_EQ(Cards[1].Input[0].Name, "");
  TFakeProbe None;
  EXPECT_TRUE(EnumerateSoundCards(None).empty());
}

// Cards is the routing list and Count the number of cards to examine. Result is the expected
// return, and SC1, SC2 and Player are the expected output values.
struct TConfigCase {
  std::vector<TMusicCardRouting> Cards;
  int Count;
  int Result, SC1, SC2, Player;
};

// Without this, gtest prints the case as raw bytes.
void PrintTo(const TConfigCase& ACase, std::ostream* AOut) { *AOut << "result " << ACase.Result << " player " << ACase.Player; }

class MusicConfiguration : public ::testing::TestWithParam<TConfigCase> {};

TEST_P(MusicConfiguration, FindsPlayersRecordedTwice) {
  // Outputs start at -5, so an output the function never wrote fails the comparison.
  int SC1 = -5, SC2 = -5, Player = -5;
  EXPECT_EQ(TestForProperConfiguration(GetParam().Cards, GetParam().Count, SC1, SC2, Player), GetParam().Result);
  // SC1 and Player are compared only when a clash is reported, and SC2 only for result 2.
  if (GetParam().Result != 0) {
    EXPECT_EQ(SC1, GetParam().SC1);
    EXPECT_EQ(Player, GetParam().Player);
  }
  if (GetParam().Result == 2) {
    EXPECT_EQ(SC2, GetParam().SC2);
  }
}

// Traced: {1,2},{3,4},{4,6} has player 4 on card 1's second channel and card 2's first, so the
// result is 2 with SC1 1 and SC2 2. With {0,0},{1,1}, player 1 takes both channels of card 1,
// giving result 1 and SC1 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicConfiguration,
    ::testing::Values(TConfigCase{{{2, 2, true}}, 1, 1, 0, 0, 2},                              // both channels 2
                      TConfigCase{{{1, 0, true}, {1, 0, true}}, 2, 2, 0, 1, 1},                // two left 1s
                      TConfigCase{{{0, 0, true}, {0, 0, true}}, 2, 0, 0, 0, 0},                // nothing set
                      TConfigCase{{{1, 2, true}, {3, 4, true}, {5, 2, true}}, 3, 2, 0, 2, 2},  // right vs right
                      TConfigCase{{{1, 2, true}, {3, 4, true}, {4, 6, true}}, 3, 2, 1, 2, 4},
                      TConfigCase{{{1, 0, true}, {2, 0, true}, {1, 0, true}}, 2, 0, 0, 0, 0},  // third not counted
                      TConfigCase{{{0, 0, true}, {1, 1, true}}, 2, 1, 1, 0, 1},
                      TConfigCase{{{1, 0, true}}, 3, 0, 0, 0, 0}));                              // list shorter than count

TEST(MusicRouting, PlayersAboveTheSingerCountRecordNothing) {
  // Channel 3 with 2 singers gives 0, and channel 2 gives player 2. Channels 0 and -1 give 0
  // whatever the singer count.
  EXPECT_EQ(PlayerForChannel(3, 2), 0);
  EXPECT_EQ(PlayerForChannel(2, 2), 2);
  EXPECT_EQ(PlayerForChannel(0, 6), 0);
  EXPECT_EQ(PlayerForChannel(-1, 6), 0);
  // The first argument goes in the low byte and the second in the high byte: (1,2) gives 0x0201.
  EXPECT_EQ(RoutingCellValue(1, 2), 0x0201u);
  EXPECT_EQ(RoutingCellValue(3, 0), 0x0003u);
}

// Requested is the wanted length (-1 for automatic) and MinBuf the device minimum. Set is the
// expected return, and Length and AutoError the expected outputs.
struct TBufferCase {
  int Requested;
  std::uint32_t MinBuf;
  bool Set;
  int Length;
  bool AutoError;
};

void PrintTo(const TBufferCase& ACase, std::ostream* AOut) { *AOut << "request " << ACase.Requested << " minbuf " << ACase.MinBuf; }

class MusicBufferLength : public ::testing::TestWithParam<TBufferCase> {};

TEST_P(MusicBufferLength, FollowsTheRules) {
  // Both outputs start at values the function must overwrite: Length at -7, AutoError at true.
  int Length = -7;
  bool AutoError = true;
  EXPECT_EQ(ChooseBufferLength(GetParam().Requested, GetParam().MinBuf, 20, Length, AutoError), GetParam().Set);
  if (GetParam().Set || GetParam().AutoError) {
    EXPECT_EQ(Length, GetParam().Length);
  }
  EXPECT_EQ(AutoError, GetParam().AutoError);
}

// Worked cases: 1000 is accepted and 1001 rejected. Request 0 with minimum 24 gives 74, and -1
// with minimum 0 gives 50. With minimum 960 the automatic value is 1010, which fails and sets
// AutoError.
INSTANTIATE_TEST_SUITE_P(Cases, MusicBufferLength,
                         ::testing::Values(TBufferCase{100, 24, true, 100, false}, TBufferCase{1000, 24, true, 1000, false},
                                           TBufferCase{1001, 24, false, 0, false}, TBufferCase{0, 24, true, 74, false},
                                           TBufferCase{-1, 0, true, 50, false},
                                           TBufferCase{0, 0xFFFFFFFF, false, 0, false},
                                           TBufferCase{-1, 960, false, 1010, true}));

TEST(MusicBufferSetting, AutoOrTheChoicesNumber) {
  // Index 0 ("Auto") and text that is not a number both give -1. Otherwise the choice's text is
  // read as milliseconds.
  EXPECT_EQ(BufferSettingToMs(0, "Auto"), -1);
  EXPECT_EQ(BufferSettingToMs(3, "50"), 50);
  EXPECT_EQ(BufferSettingToMs(10, "120"), 120);
  EXPECT_EQ(BufferSettingToMs(2, "bad"), -1);
}

TEST(MusicErrors, MapsCodesToTexts) {
  EXPECT_EQ(RecordInitErrorText(3), "There is no available device driver");
  EXPECT_EQ(RecordInitErrorText(39), "No DX5");
  // A code with no text comes back as its decimal number, and each of the three mappings keeps its
  // own table.
  EXPECT_EQ(RecordInitErrorText(77), "77");
  EXPECT_EQ(EchoPlayErrorText(5), "BASS_ERROR_HANDLE: Handle is not a valid channel");
  EXPECT_EQ(EchoPlayErrorText(1), "1");
  EXPECT_EQ(EchoCreateErrorText(-1), "BASS_ERROR_UNKNOWN: Some other mystery problem!");
  EXPECT_EQ(EchoCreateErrorText(25), "BASS_ERROR_FREQ: Freq is out of range.");
}

}  // namespace
