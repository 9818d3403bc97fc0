// The song selection over 10,000 generated songs with every cover in a warm covers cache: one
// scroll step, one frame of model and layout (with the drawing pass of a backend that draws
// nothing), one filter keystroke and one re-sort, with the resident memory once the covers of
// both screens exist. The preview's delay is its rest timer (0.3 s) plus opening the music,
// which bench_audio_decode measures.
#include <benchmark/benchmark.h>

#include "NullBackend.h"

#include <cstdio>
#include <string>

#include "app/Log.h"
#include "screens/songs/SongsDisplay.h"
#include "songs/Covers.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "ui/widgets/WidgetBackend.h"

namespace {

class TNullAudio : public ISongsAudio {
 public:
  bool Open(const std::string&) override { return true; }
  void Close() override {}
  void Play() override {}
  void Stop() override {}
  double Length() override { return 180; }
  void MoveTo(double) override {}
  double Position() override { return 0; }
  void SetVolume(double) override {}
  void PlayChange() override {}
  void PlayBack() override {}
  void Beep() override {}
};

constexpr int SongCount = 10000;

// The library, the covers cache and the display, made once for every benchmark.
struct TLibrary {
  TLibrary() {
    Log.SetLevel(llError);
    Covers = std::make_unique<TCovers>();
    Covers->OptimizeList();  // lookups by bucket while the cache fills
    ::Songs = std::make_unique<TSongs>();
    CatSongs = std::make_unique<TCatSongs>();
    const char* Words[] = {"Love", "Night", "Fire", "Rain", "Heart", "Dance", "Road", "Sky", "Gold", "Time"};
    for (int I = 0; I < SongCount; ++I) {
      auto Song = std::make_unique<TSong>();
      Song->Header.Artist = std::string(1, static_cast<char>('A' + I % 26)) + "rtist " + std::to_string(I / 7);
      Song->Header.Title = std::string(Words[I % 10]) + " " + Words[(I / 10) % 10] + " " + std::to_string(I);
      Song->Header.Edition = "Edition " + std::to_string(I % 40);
      Song->Header.Genre = "Genre " + std::to_string(I % 12);
      Song->Header.Language = I % 3 ? "English" : "Polish";
      // Folders named as people name them, so the cache's buckets spread as they do in use.
      Song->Header2.Dir = "/nonexistent/songs/" + Song->Header.Artist + " - " + Song->Header.Title;
      Song->Header2.Folder = "Folder " + std::to_string(I % 30);
      Song->Header2.LoadID = I + 1;
      Song->Header.MP3 = "song.mp3";
      Song->Header.Cover = "cover.jpg";
      Song->Header2.CoverExists = true;
      Song->Enabled = true;
      // A warm cache: every cover is in it (a small thumbnail keeps the benchmark's memory low).
      auto Cover = std::make_unique<TCover>(8, 8, 24);
      Cover->Name = Song->Header2.Dir + "/cover.jpg";
      Covers->AddCover(std::move(Cover));
      ::Songs->Songs.push_back(std::move(Song));
    }
    SetWidgetBackend(&Backend);
    SongsDisplay = std::make_unique<TSongsDisplay>(*CatSongs, *::Songs);
    SongsDisplay->Audio = &Audio;
    CatSongs->SetSortOrder(5);
    CatSongs->Rebuild(*::Songs);
    SongsDisplay->CreateButtons(0);
    SongsDisplay->CreateButtons(1);
    SongsDisplay->SelectSong(0, 5000, true);
    std::printf("resident memory with %d songs and the covers of both screens: %.1f MB\n", SongCount,
                static_cast<double>(ProcessMemoryUsage()) / 1048576.0);
  }
  TNullBackend Backend;
  TNullAudio Audio;
};

TLibrary& Library() {
  static TLibrary Instance;
  return Instance;
}

void SetMode(int AMode) {
  Library();
  SongsDisplay->Settings.SongDisplay = AMode;
  SongsDisplay->Screen(0).ChessTheme = TChessTheme{16, 88, 380, 0, 420};
}

// The floor a frame is measured against: one pass over the list reading each entry's visibility.
void BM_ListPassFloor(benchmark::State& AState) {
  Library();
  for (auto _ : AState) {
    int Visible = 0;
    for (const TSong* Entry : CatSongs->Entries()) Visible += Entry->Visible ? 1 : 0;
    benchmark::DoNotOptimize(Visible);
  }
}
BENCHMARK(BM_ListPassFloor)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& AState) {
  SetMode(static_cast<int>(AState.range(0)));
  bool Reverse = false;
  for (auto _ : AState) {
    SongsDisplay->SelectSongNextVisible(0, Reverse, false);
    Reverse = !Reverse;
  }
}
BENCHMARK(BM_ScrollStep)->Arg(sdRoulette)->Arg(sdChessboard)->Unit(benchmark::kMillisecond);

void BM_ModelLayoutDrawFrame(benchmark::State& AState) {
  SetMode(static_cast<int>(AState.range(0)));
  const long Before = Library().Backend.Drawn;
  for (auto _ : AState) {
    SongsDisplay->Model(0, 1.0f / 60);
    SongsDisplay->Draw(0);
  }
  AState.counters["covers_drawn"] =
      static_cast<double>(Library().Backend.Drawn - Before) / static_cast<double>(AState.iterations());
}
BENCHMARK(BM_ModelLayoutDrawFrame)->Arg(sdRoulette)->Arg(sdChessboard)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State& AState) {
  SetMode(sdRoulette);
  for (auto _ : AState) {
    SongsDisplay->AddFilterCharacter(0, U'e');  // a keystroke that narrows the list
    AState.PauseTiming();
    SongsDisplay->ClearFilter(0);
    AState.ResumeTiming();
  }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

// The floor of a re-sort: the category list rebuilt in the next order, without the covers.
void BM_RebuildFloor(benchmark::State& AState) {
  SetMode(sdRoulette);
  for (auto _ : AState) {
    CatSongs->SetSortOrder((CatSongs->SortOrder() + 1) % 6);
    CatSongs->Rebuild(*::Songs);
  }
}
BENCHMARK(BM_RebuildFloor)->Unit(benchmark::kMillisecond);

void BM_Resort(benchmark::State& AState) {
  SetMode(sdRoulette);
  for (auto _ : AState) SongsDisplay->SortNext(0, false);
}
BENCHMARK(BM_Resort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
