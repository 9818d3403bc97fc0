// Songs copied into a watched song folder while the game runs: 1,000 song folders (song file,
// cover, music) are copied into a library of 2,000 songs, then the time from the copy's end to
// the song selection's new categories is measured (reading the watcher's queue, applying the
// changes to the list, rebuilding the categories). The goal is 2 s including the 0.4 s the
// game waits for a copy to settle. Also the cost of one frame's queue read during the copy,
// which is all the sing screen pays while songs arrive.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "main/SongUpdates.h"
#include "songs/library/CatSongs.h"
#include "songs/library/SongWatcher.h"
#include "songs/library/Songs.h"

namespace fs = std::filesystem;

namespace {

constexpr int ListedSongs = 2000;
constexpr int CopiedSongs = 1000;

std::string UpdateSongText(int AIndex) {
  std::string Text = "#TITLE:Song " + std::to_string(AIndex) + "\n#ARTIST:Artist " + std::to_string(AIndex / 8) +
                     "\n#MP3:song.mp3\n#COVER:cover.jpg\n#BPM:280\n#GAP:1200\n";
  for (int Beat = 0; Beat < 1200; Beat += 4) Text += ": " + std::to_string(Beat) + " 3 5 la\n";
  return Text + "E\n";
}

void WriteSongFolder(const fs::path& AFolder, int AIndex) {
  fs::create_directories(AFolder);
  std::ofstream(AFolder / "song.txt", std::ios::binary) << UpdateSongText(AIndex);
  std::ofstream(AFolder / "cover.jpg") << "x";
  std::ofstream(AFolder / "song.mp3") << "x";
}

struct TUpdateFolder {
  fs::path Root = fs::temp_directory_path() / ("cantovo-bench-updates-" + std::to_string(::getpid()));
  TUpdateFolder() {
    fs::remove_all(Root);
    for (int I = 0; I < ListedSongs; ++I) WriteSongFolder(Root / "Listed" / ("Song " + std::to_string(I)), I);
  }
  ~TUpdateFolder() {
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
  }
};

TUpdateFolder& Folder() {
  static TUpdateFolder Instance;
  return Instance;
}

// From the copy's end to the new categories.
void BM_ThousandSongsCopied(benchmark::State& AState) {
  const fs::path Root = Folder().Root;
  for (auto _ : AState) {
    AState.PauseTiming();
    fs::remove_all(Root / "Copied");
    fs::create_directories(Root / "Copied");
    TSongs List;
    List.LoadSongsFromDir(Root.string());
    TCatSongs Categories;
    Categories.Rebuild(List);
    TSongWatcher Watcher;
    Watcher.Start({Root.string()});
    for (int I = 0; I < CopiedSongs; ++I)
      WriteSongFolder(Root / "Copied" / ("New " + std::to_string(I)), ListedSongs + I);
    AState.ResumeTiming();
    Watcher.Poll(0);
    TSongChanges Deferred;
    const TSongUpdateCounts Counts = List.ApplyChanges(Watcher.Take(), nullptr, Deferred);
    Categories.Rebuild(List);
    if (Counts.Added != CopiedSongs) AState.SkipWithError("not every copied song was added");
    benchmark::DoNotOptimize(Categories.Entries().size());
  }
  AState.counters["settle_s"] = TSongUpdates::SettleSeconds;
}
BENCHMARK(BM_ThousandSongsCopied)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame's read of the queue while 100 song folders arrive between frames.
void BM_QueueReadPerFrame(benchmark::State& AState) {
  const fs::path Root = Folder().Root;
  fs::remove_all(Root / "Frames");
  fs::create_directories(Root / "Frames");
  TSongWatcher Watcher;
  Watcher.Start({Root.string()});
  int Next = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    for (int I = 0; I < 100; ++I, ++Next) WriteSongFolder(Root / "Frames" / ("F " + std::to_string(Next)), Next);
    AState.ResumeTiming();
    Watcher.Poll(0);
  }
  benchmark::DoNotOptimize(Watcher.Take().NewDirs.size());
}
BENCHMARK(BM_QueueReadPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
