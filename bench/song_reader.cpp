// Song file reading speed: the header pass (run for every file of the song scan), the notes
// pass and a whole song load, each against the floor of reading the same files without parsing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/FileUtil.h"
#include "songs/model/Song.h"

namespace fs = std::filesystem;

namespace {

// 300 songs of 400 notes each make up the generated library.
constexpr int SongCount = 300;
constexpr int NotesPerSong = 400;

// A song as charting tools write it: a dozen tags, lines of a few notes with syllables. Every
// other song is of the dotted format, with its newer tags (lists, tracks, medley, URLs).
std::string MakeSong(int AIndex, std::mt19937& ARandom) {
  // Odd-indexed songs get the extra tags; even ones get none.
  const std::string NewTags = AIndex % 2 == 0 ? std::string()
                                              : "#VERSION:1.1.0\r\n#AUDIO:song.ogg\r\n#VOCALS:vocals.ogg\r\n"
                                                "#INSTRUMENTAL:inst.ogg\r\n#TAGS:live, acoustic\r\n"
                                                "#MEDLEYSTARTBEAT:100\r\n#MEDLEYENDBEAT:400\r\n"
                                                "#PROVIDEDBY:bench\r\n#AUDIOURL:https://example.org/a\r\n";
  // Lines end in CRLF. The BPM and VIDEOGAP use a decimal comma. Example: index 107 gives
  // "#BPM:207,25".
  std::string Text = NewTags + "#TITLE:Benchmark Song " + std::to_string(AIndex) + "\r\n#ARTIST:Generated Choir\r\n" +
                     "#ALBUM:Bench Album\r\n#GENRE:Pop, Rock\r\n#LANGUAGE:English, Spanish\r\n#EDITION:Bench\r\n#YEAR:2001\r\n" +
                     "#CREATOR:assetgen\r\n#MP3:song.mp3\r\n#COVER:cover.jpg\r\n#BACKGROUND:bg.jpg\r\n" +
                     "#VIDEO:video.mp4\r\n#VIDEOGAP:0,5\r\n#BPM:" + std::to_string(200 + AIndex % 100) +
                     ",25\r\n#GAP:12345\r\n";
  static const char* Syllables[] = {"Ka", "ra", "o", "ke ", "sing", "ing ", "all ", "night ", "long", "~"};
  std::uniform_int_distribution<int> Length(1, 6), Tone(-5, 15), Pick(0, 9), Kind(0, 19);
  int Beat = 0;
  for (int I = 0; I < NotesPerSong; ++I) {
    // Every eighth note is preceded by a line break at the current beat, and Beat then moves on by
    // one so the next note starts after the break.
    if (I > 0 && I % 8 == 0) Text += "- " + std::to_string(Beat++) + "\r\n";
    const int Len = Length(ARandom);
    const int K = Kind(ARandom);
    // Kind is 0 to 19, so "* " and "F " each come up 1 time in 20, and ": " the other 18.
    Text += K == 0 ? "* " : K == 1 ? "F " : ": ";
    Text += std::to_string(Beat) + " " + std::to_string(Len) + " " + std::to_string(Tone(ARandom)) + " " +
            Syllables[Pick(ARandom)] + "\r\n";
    // One free beat after each note, so notes never overlap. Example: a note at 0 of length 3 puts
    // the next note at 4.
    Beat += Len + 1;
  }
  return Text + "E\r\n";
}

struct TSongSet {
  fs::path Dir;
  std::vector<std::string> Files;
  std::int64_t Bytes = 0;
  TSongSet() {
    Dir = fs::temp_directory_path() / ("cantovo-bench-songs-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    // A fixed seed gives the same content every run. The folder name carries the process id, so
    // runs at the same time do not share files.
    std::mt19937 Random(42);
    for (int I = 0; I < SongCount; ++I) {
      const std::string Text = MakeSong(I, Random);
      // One folder per song, as in a real song library.
      const fs::path Folder = Dir / ("Song " + std::to_string(I));
      fs::create_directories(Folder);
      const fs::path File = Folder / "song.txt";
      std::ofstream(File, std::ios::binary) << Text;
      // Each song folder also holds a one-byte cover file, as real song folders hold more than the
      // song text.
      std::ofstream(Folder / "cover.jpg") << "x";
      Files.push_back(File.string());
      // Only the song text is counted, and this total is the byte figure behind every run's
      // throughput.
      Bytes += static_cast<std::int64_t>(Text.size());
    }
  }
  ~TSongSet() {
    std::error_code Error;
    // The error_code overload keeps removal failures from throwing during static destruction.
    fs::remove_all(Dir, Error);
  }
};

const TSongSet& Songs() {
  static const TSongSet Set;
  return Set;
}

void BM_ReadFloor(benchmark::State& AState) {
  for (auto _ : AState)
    for (const std::string& File : Songs().Files) benchmark::DoNotOptimize(ReadWholeFile(File, TSimFile::MaxFileSize));
  // The byte count feeds the bytes_per_second counter that the reporter reads back.
  AState.SetBytesProcessed(AState.iterations() * Songs().Bytes);
}

void BM_HeaderPass(benchmark::State& AState) {
  for (auto _ : AState)
    for (const std::string& File : Songs().Files) {
      TSimFile SimFile;
      bool Error = false;
      benchmark::DoNotOptimize(SimFile.LoadHeaderFromFile(File, Error));
    }
  AState.SetBytesProcessed(AState.iterations() * Songs().Bytes);
}

void BM_NotesPass(benchmark::State& AState) {
  for (auto _ : AState)
    for (const std::string& File : Songs().Files) {
      TSimFile SimFile;
      benchmark::DoNotOptimize(SimFile.LoadPartsFromFile(File, false));
    }
  AState.SetBytesProcessed(AState.iterations() * Songs().Bytes);
}

// What the singing screen does: both passes, then the derived values.
void BM_WholeSong(benchmark::State& AState) {
  for (auto _ : AState)
    for (const std::string& File : Songs().Files) {
      TSong Song;
      benchmark::DoNotOptimize(Song.LoadFromFile(File));
      Song.RefreshExtData();
    }
  AState.SetBytesProcessed(AState.iterations() * Songs().Bytes);
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSong)->Unit(benchmark::kMillisecond);

// Keeps the throughput of every run so the ratios can be printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Records MB/s only for iteration runs, not for aggregates, before printing as usual.
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& R : ARuns) {
      const auto It = R.counters.find("bytes_per_second");
      if (It != R.counters.end() && R.run_type == Run::RT_Iteration)
        MBps[R.benchmark_name()] = It->second.value / 1e6;
    }
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::map<std::string, double> MBps;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Calling Songs() here generates the files before any benchmark times them.
  std::printf("%d generated songs, %d notes each, %.1f MB in all\n", SongCount, NotesPerSong, Songs().Bytes / 1e6);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  // The reporter's map yields 0 if the floor did not run, which skips the ratios. The ratio is
  // floor over pass throughput. Example: 500 MB/s against 250 MB/s prints 2.00x. Name + 3 drops
  // the "BM_" prefix.
  const double Floor = Reporter.MBps["BM_ReadFloor"];
  if (Floor > 0) {
    std::printf("\nfloor (read only)   %8.1f MB/s\n", Floor);
    for (const char* Name : {"BM_HeaderPass", "BM_NotesPass", "BM_WholeSong"})
      if (Reporter.MBps.count(Name) && Reporter.MBps[Name] > 0)
        std::printf("%-19s %8.1f MB/s   %.2fx the floor's time\n", Name + 3, Reporter.MBps[Name],
                    Floor / Reporter.MBps[Name]);
  }
  benchmark::Shutdown();
  return 0;
}
