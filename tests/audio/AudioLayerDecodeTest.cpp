#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "audio/layer/AudioDecoder.h"
#include "audio/layer/AudioTypes.h"
#include "tests/audio/MusicTestAudio.h"

using musictest::DecodeAll;

namespace {

struct TFormatCase {
  const char* Extension;
  bool Lossless;
  // Decoders with long-lived state (AAC) or a resampler in the path (Opus at
  // 48 kHz) may differ in the last bit after a seek; a sample out of place
  // differs by hundreds.
  int Tolerance;
};

void PrintTo(const TFormatCase& ACase, std::ostream* AOut) { *AOut << ACase.Extension; }

int MaxDifference(const std::vector<std::int16_t>& A, const std::vector<std::int16_t>& B) {
  int Max = A.size() == B.size() ? 0 : 65536;
  for (std::size_t i = 0; i < std::min(A.size(), B.size()); ++i) Max = std::max(Max, std::abs(A[i] - B[i]));
  return Max;
}

class AudioLayerDecode : public ::testing::TestWithParam<TFormatCase> {};

// Every seek lands on exactly the samples a full decode has at that place.
TEST_P(AudioLayerDecode, SeekMatchesFullDecode) {
  const auto Source = musictest::Tone(3.0);
  const std::string File = musictest::MakeFile(std::string("seek") + GetParam().Extension, Source);
  ASSERT_FALSE(File.empty());
  const auto Full = DecodeAll(File);
  const std::int64_t FullFrames = static_cast<std::int64_t>(Full.size() / 2);
  ASSERT_GT(FullFrames, 44100 * 2);
  if (GetParam().Lossless) {
    ASSERT_EQ(Full.size(), Source.size());
    EXPECT_EQ(Full, Source);
  }
  TAudioDecoder Decoder;
  ASSERT_EQ(Decoder.Open(File), aeOk);
  for (const std::int64_t Target : {44100LL * 2, 1000LL, 0LL, 12345LL, 44100LL + 577, 100000LL, 2LL}) {
    SCOPED_TRACE(Target);
    ASSERT_TRUE(Decoder.Seek(Target));
    EXPECT_EQ(Decoder.Position(), Target);
    std::vector<std::int16_t> Got(2000 * 2);
    ASSERT_EQ(Decoder.Read(Got.data(), 2000), 2000);
    const std::vector<std::int16_t> Want(Full.begin() + Target * 2, Full.begin() + (Target + 2000) * 2);
    EXPECT_LE(MaxDifference(Got, Want), GetParam().Tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioLayerDecode,
                         ::testing::Values(TFormatCase{".mp3", false, 0}, TFormatCase{".ogg", false, 0},
                                           TFormatCase{".flac", true, 0}, TFormatCase{".wav", true, 0},
                                           TFormatCase{".m4a", false, 4}, TFormatCase{".opus", false, 4}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Extension + 1); });

}  // namespace
