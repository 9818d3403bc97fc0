/*
 * Checks that the game's decoder reads each music format found in shared song folders. A
 * two-second tone is encoded with FFmpeg at test time and opened with TAudioDecoder. The scanned
 * length, the estimated length and sample-exact seeks are then compared with the source and with a
 * full decode of the same file. A format whose encoder is not available is skipped rather than
 * failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "audio/layer/AudioDecoder.h"
#include "audio/layer/AudioTypes.h"
#include "tests/audio/MusicTestAudio.h"

namespace {

// The music formats of shared song folders, each written at test time by FFmpeg's own encoder.
struct TMusicFormat {
  const char* Name;
  const char* File;
  const char* Codec;  // empty: the extension's usual encoder
  // Frames the file may have beyond the source: encoder delay that the container does not
  // record (raw AAC) and padding to the codec's last frame.
  int ExtraFrames;
  int SeekTolerance;  // see AudioLayerDecodeTest
};

void PrintTo(const TMusicFormat& AFormat, std::ostream* AOut) { *AOut << AFormat.Name; }

class MusicFormats : public testing::TestWithParam<TMusicFormat> {};

TEST_P(MusicFormats, DurationAndSeek) {
  const TMusicFormat& F = GetParam();
  const auto Source = musictest::Tone(2.0);
  TAudioEncodeOptions Options;
  Options.Codec = F.Codec;
  const std::string File = (musictest::TempDir() / F.File).string();
  std::string Error;
  if (!EncodeAudioFile(File, Source, Options, &Error)) GTEST_SKIP() << F.Name << ": " << Error;

  TAudioDecoder Decoder;
  ASSERT_EQ(Decoder.Open(File), aeOk);
  // The source is interleaved stereo, so two samples make one frame.
  const std::int64_t SourceFrames = static_cast<std::int64_t>(Source.size() / 2);
  const std::int64_t Scanned = Decoder.ScanLength();
  // The scan may come up to 64 frames short of the source and may run over by at most ExtraFrames.
  EXPECT_GE(Scanned, SourceFrames - 64);
  EXPECT_LE(Scanned, SourceFrames + F.ExtraFrames);
  const std::int64_t Estimated = Decoder.EstimatedLength();
  // A negative estimate means the length is unknown. Otherwise it must be within 50 ms (2205
  // frames) of the scan.
  if (Estimated >= 0) {
    EXPECT_NEAR(static_cast<double>(Estimated), static_cast<double>(Scanned), 44100 * 0.05);
  }

  const auto Full = musictest::DecodeAll(File);
  // The targets go forward and then back to 0, so backward seeks are exercised too. At 60000,
  // reading 1000 frames still stays within the source's 88200 frames.
  for (const std::int64_t Target : {44100LL, 5000LL, 0LL, 60000LL}) {
    SCOPED_TRACE(Target);
    ASSERT_TRUE(Decoder.Seek(Target));
    EXPECT_EQ(Decoder.Position(), Target);
    std::vector<std::int16_t> Got(1000 * 2);
    ASSERT_EQ(Decoder.Read(Got.data(), 1000), 1000);
    int Max = 0;
    for (std::size_t I = 0; I < Got.size(); ++I)
      Max = std::max(Max, std::abs(Got[I] - Full[static_cast<std::size_t>(Target) * 2 + I]));
    EXPECT_LE(Max, F.SeekTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, MusicFormats,
                         testing::Values(TMusicFormat{"mp3", "f.mp3", "", 2400, 0},
                                         TMusicFormat{"ogg_vorbis", "f.ogg", "", 1024, 0},
                                         TMusicFormat{"ogg_opus", "fo.ogg", "libopus", 1024, 4},
                                         TMusicFormat{"m4a", "f.m4a", "", 1024, 4},
                                         TMusicFormat{"aac", "f.aac", "", 3072, 4},
                                         TMusicFormat{"flac", "f.flac", "", 0, 0},
                                         TMusicFormat{"wav", "f.wav", "", 0, 0}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
