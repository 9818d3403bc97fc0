#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/layer/AudioEncoder.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "songs/model/Song.h"

namespace {

namespace fs = std::filesystem;

struct TFormat {
  const char* Name;
  const char* File;
  const char* Codec;
};

class SingMusicFormats : public testing::TestWithParam<TFormat> {
 protected:
  void TearDown() override {
    std::error_code Error;
    fs::remove_all(Dir, Error);
  }
  fs::path Dir = fs::temp_directory_path() / ("cantovo-sing-formats-" + std::to_string(::getpid()));
};

// A 1.x song whose only music tag is #AUDIO, in each shared format: the sing clock runs for the
// music's length and turns its time into the song's beats.
TEST_P(SingMusicFormats, ClockLastsTheMusic) {
  const TFormat& F = GetParam();
  fs::create_directories(Dir);
  std::vector<std::int16_t> Samples(44100 * 2 * 2, 0);  // 2 s of stereo
  for (std::size_t I = 0; I < Samples.size(); ++I)
    Samples[I] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(I / 2) * 0.05));
  TAudioEncodeOptions Options;
  Options.Codec = F.Codec;
  std::string Error;
  if (!EncodeAudioFile((Dir / F.File).string(), Samples, Options, &Error)) GTEST_SKIP() << F.Name << ": " << Error;
  std::ofstream(Dir / "song.txt") << "#VERSION:1.0.0\n#ARTIST:A\n#TITLE:T\n#AUDIO:" << F.File
                                  << "\n#BPM:150\n#GAP:500\n: 0 4 0 la\n: 8 4 2 la\nE\n";
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile((Dir / "song.txt").string()));
  Song.RefreshExtData();
  EXPECT_FALSE(Song.Header2.AudioMissing);
  const double Length = SongMusicLength(Song);
  EXPECT_NEAR(Length, 2.0, 0.08) << F.Name;  // without the music it would end after the notes (1.3 s)
  TSteppedMusic Clock(Length);
  Clock.Time = 1.5;
  EXPECT_FALSE(Clock.Finished());
  // 150 BPM is 600 beats a minute on the grid: 1 s after the gap is beat 10.
  EXPECT_NEAR(DisplayMidBeat(Song.Header.BPM, Song.Header.GAP, Clock.Position()), 10.0, 1e-6);
  Clock.Time = Length;
  EXPECT_TRUE(Clock.Finished());
}

INSTANTIATE_TEST_SUITE_P(Shared, SingMusicFormats,
                         testing::Values(TFormat{"mp3", "s.mp3", ""}, TFormat{"ogg_vorbis", "s.ogg", ""},
                                         TFormat{"ogg_opus", "s.ogg", "libopus"}, TFormat{"m4a", "s.m4a", ""},
                                         TFormat{"aac", "s.aac", ""}, TFormat{"flac", "s.flac", ""},
                                         TFormat{"wav", "s.wav", ""}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
