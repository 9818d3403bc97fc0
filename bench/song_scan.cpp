// Song folder scan and category rebuild on a generated library of 10,000 songs in artist
// folders: the scan (header pass of every file on two threads, no pauses) against the floor of
// opening, reading and closing the same files on one thread, with and without listing the
// folders, and every sort order's rebuild against the scan.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"

namespace fs = std::filesystem;

namespace {

// With 8 songs to an artist, the 10,000 songs make 1,250 artist folders of 8 song folders each.
// BM_Scan checks the scanned count against this number, and main prints it.
constexpr int SongCount = 10000;
constexpr int SongsPerArtist = 8;
// A "- " line comes before every 8th note except the first, so 300 notes get 37 of those lines (at
// notes 8, 16, … 296).
constexpr int NotesPerSong = 300;

// Half the words are non-ASCII UTF-8, so artist names, titles and folder names carry multi-byte
// characters.
const char* const Words[] = {"Night", "Love", "Fire", "River", "Dream", "Star", "Heart", "Road", "Rain", "Gold",
                             "Łąka", "Żar", "Ósemka", "Ćma", "Zoë", "Ångström", "Sun", "Moon", "Wolf", "Echo"};
// Genres and editions include names that differ only in case ("Rock" and "rock", "Pop" and "pop"),
// so the category rebuilds meet such pairs.
const char* const Genres[] = {"Pop", "Rock", "rock", "Jazz", "Dance", "Metal", "Folk", "Rap"};
const char* const Editions[] = {"SingStar", "Ultra", "Pop", "pop", "Party", "Classics"};
const char* const Languages[] = {"English", "Polish", "German", "Spanish", "French"};

// Draws an index uniformly from 0 to ACount - 1, so ACount must be nonzero. Every call advances
// the shared engine, so the order of calls fixes what each later song receives.
std::string Pick(const char* const* AList, std::size_t ACount, std::mt19937& ARandom) {
  return AList[std::uniform_int_distribution<std::size_t>(0, ACount - 1)(ARandom)];
}

// The trailing index keeps every name distinct whatever words are drawn. Every 7th index gets a
// leading number from 10 to 99: index 14 gives 14 % 90 + 10 = 24, e.g. "24 Fire Rain 14".
std::string ArtistName(int AIndex, std::mt19937& ARandom) {
  std::string Name = Pick(Words, std::size(Words), ARandom) + " " + Pick(Words, std::size(Words), ARandom);
  if (AIndex % 7 == 0) Name = std::to_string(AIndex % 90 + 10) + " " + Name;
  return Name + " " + std::to_string(AIndex);
}

// A song as charting tools write it: a dozen tags, then lines of a few notes with syllables.
std::string SongText(const std::string& AArtist, const std::string& ATitle, std::mt19937& ARandom) {
  // The header uses CRLF line ends, and BPM is written with a decimal comma.
  std::string Text = "#TITLE:" + ATitle + "\r\n#ARTIST:" + AArtist + "\r\n#ALBUM:Album\r\n#GENRE:" +
                     Pick(Genres, std::size(Genres), ARandom) + "\r\n#LANGUAGE:" +
                     Pick(Languages, std::size(Languages), ARandom) + "\r\n#EDITION:" +
                     Pick(Editions, std::size(Editions), ARandom) +
                     "\r\n#YEAR:1999\r\n#MP3:song.mp3\r\n#COVER:cover.jpg\r\n#BPM:280,5\r\n#GAP:1200\r\n";
  static const char* Syllables[] = {"Ka", "ra", "o", "ke ", "sing", "ing ", "all ", "night ", "long", "~"};
  // A note lasts 1 to 6 beats and has a tone from -5 to 15; Syllable indexes the 10 entries above.
  std::uniform_int_distribution<int> Length(1, 6), Tone(-5, 15), Syllable(0, 9);
  int Beat = 0;
  for (int I = 0; I < NotesPerSong; ++I) {
    // The break line takes the current beat, and Beat then moves one past it, so the next note
    // starts after the break.
    if (I > 0 && I % 8 == 0) Text += "- " + std::to_string(Beat++) + "\r\n";
    const int Len = Length(ARandom);
    Text += ": " + std::to_string(Beat) + " " + std::to_string(Len) + " " + std::to_string(Tone(ARandom)) + " " +
            Syllables[Syllable(ARandom)] + "\r\n";
    // The next note starts one beat after this one ends: a note at beat 0 with length 3 puts the
    // next at beat 4.
    Beat += Len + 1;
  }
  return Text + "E\r\n";
}

struct TLibrary {
  fs::path Dir;
  std::vector<std::string> Files;
  TLibrary() {
    Dir = fs::temp_directory_path() / ("cantovo-bench-scan-" + std::to_string(::getpid()));
    // Clears any folder that an earlier process with the same id left behind, so no extra songs
    // are found.
    fs::remove_all(Dir);
    // The fixed seed makes every run generate the same names, tags and notes.
    std::mt19937 Random(7);
    std::string Artist;
    for (int I = 0; I < SongCount; ++I) {
      // A new artist starts every 8 songs: songs 0 to 7 go to artist 0, and songs 8 to 15 go to
      // artist 1.
      if (I % SongsPerArtist == 0) Artist = ArtistName(I / SongsPerArtist, Random);
      const std::string Title = Pick(Words, std::size(Words), Random) + " " + std::to_string(I);
      // Song folders sit two levels down, as Dir/Artist/"Artist - Title".
      const fs::path Folder = Dir / Artist / (Artist + " - " + Title);
      fs::create_directories(Folder);
      Files.push_back((Folder / "song.txt").string());
      // Binary mode keeps the CRLF line ends exactly as generated. The one-byte cover and music
      // files give each folder the files its tags name.
      std::ofstream(Files.back(), std::ios::binary) << SongText(Artist, Title, Random);
      std::ofstream(Folder / "cover.jpg") << "x";
      std::ofstream(Folder / "song.mp3") << "x";
    }
  }
  ~TLibrary() {
    std::error_code Error;
    // The error_code overload keeps a failed removal at exit from throwing.
    fs::remove_all(Dir, Error);
  }
};

const TLibrary& Library() {
  // The library is generated on the first call; main makes that call before any benchmark runs, so
  // generation stays out of every timing.
  static const TLibrary L;
  return L;
}

// Reads each file in 16 KiB chunks and skips files that cannot be opened. DoNotOptimize on the
// last byte read keeps the reads from being dropped.
void BM_ReadFloor(benchmark::State& AState) {
  std::string Buffer;
  for (auto _ : AState)
    for (const std::string& File : Library().Files) {
      std::FILE* F = std::fopen(File.c_str(), "rb");
      if (!F) continue;
      char Chunk[16384];
      std::size_t Read;
      while ((Read = std::fread(Chunk, 1, sizeof Chunk, F)) > 0) benchmark::DoNotOptimize(Chunk[Read - 1]);
      std::fclose(F);
    }
}

// Listing every folder of the library (what any scan must do besides reading the files).
void ListTree(const std::string& ADir, std::size_t& AEntries) {
  // Counts entries recursively and skips names that begin with '.', which covers "." and "..". The
  // handle is closed before descending, so only one directory stream is open at a time.
  DIR* Dir = ::opendir(ADir.c_str());
  if (!Dir) return;
  std::vector<std::string> Subdirs;
  while (const dirent* Entry = ::readdir(Dir)) {
    if (Entry->d_name[0] == '.') continue;
    ++AEntries;
    if (Entry->d_type == DT_DIR) Subdirs.push_back(ADir + "/" + Entry->d_name);
  }
  ::closedir(Dir);
  for (const std::string& Sub : Subdirs) ListTree(Sub, AEntries);
}

void BM_ListFloor(benchmark::State& AState) {
  for (auto _ : AState) {
    std::size_t Entries = 0;
    ListTree(Library().Dir.string(), Entries);
    benchmark::DoNotOptimize(Entries);
  }
}

// The song reader's share of the scan: every file's header, without listing any folder.
void BM_HeaderPass(benchmark::State& AState) {
  for (auto _ : AState)
    for (const std::string& File : Library().Files) {
      // A fresh TSong for each file keeps one header from carrying into the next.
      TSong Song;
      benchmark::DoNotOptimize(Song.LoadFromFileHeaderOnly(File));
    }
}

void BM_Scan(benchmark::State& AState) {
  for (auto _ : AState) {
    // Each iteration builds a new list, so nothing carries over between runs. A count other than
    // SongCount marks the benchmark as failed instead of timing a partial scan.
    TSongs Songs;
    Songs.LoadSongsFromDir(Library().Dir.string());
    if (Songs.GetCount() != SongCount) AState.SkipWithError("not every song was found");
  }
}

// The scanned library, optionally with almost every artist renamed to "The ...".
TSongs& Scanned(bool AThe) {
  // One scanned list is kept for each flag value, and the scan happens on the first request. The
  // rename keeps indices 0, 50, 100 and so on, and prefixes the other 49 of every 50, which is
  // 9,800 of 10,000.
  static std::map<bool, TSongs> Lists;
  TSongs& Songs = Lists[AThe];
  if (Songs.GetCount() == 0) {
    Songs.LoadSongsFromDir(Library().Dir.string());
    if (AThe)
      for (std::size_t I = 0; I < Songs.Songs.size(); ++I)
        if (I % 50 != 0) Songs.Songs[I]->Header.Artist = "The " + Songs.Songs[I]->Header.Artist;
  }
  return Songs;
}

void BM_Rebuild(benchmark::State& AState) {
  // Order is 0 to 5, and the second argument picks the renamed list. Categories is set up once,
  // and each iteration rebuilds it from the same songs.
  const int Order = static_cast<int>(AState.range(0));
  TSongs& Songs = Scanned(AState.range(1) != 0);
  TCatSongs Categories;
  Categories.SetSortOrder(Order);
  Categories.SetUseTabs(true);
  for (auto _ : AState) Categories.Rebuild(Songs);
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeaderPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(3);
// The product gives 12 runs (6 orders times 2 flags), named like "BM_Rebuild/order:3/the:1".
BENCHMARK(BM_Rebuild)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"order", "the"})
    ->Unit(benchmark::kMillisecond);

class TTimeReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each iteration run's real time under its benchmark name, then hands the runs to the
  // console output unchanged. Every benchmark here uses milliseconds, so the stored values are
  // milliseconds.
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& R : ARuns)
      if (R.run_type == Run::RT_Iteration) Ms[R.benchmark_name()] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::map<std::string, double> Ms;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("%d generated songs in artist folders (%zu files)\n", SongCount, Library().Files.size());
  TTimeReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  // The keys include the "/iterations:3" suffix that Iterations(3) adds to the names. A benchmark
  // filtered out of the run reads as 0, and the > 0 checks then skip its lines.
  const double Floor = Reporter.Ms["BM_ReadFloor/iterations:3"];
  const double Scan = Reporter.Ms["BM_Scan/iterations:3"];
  const double Header = Reporter.Ms["BM_HeaderPass/iterations:3"];
  const double List = Reporter.Ms["BM_ListFloor/iterations:3"];
  if (Floor > 0 && Scan > 0) {
    std::printf("\nfloor (open, read, close) %8.1f ms\nscan                      %8.1f ms   %.2fx the floor\n", Floor,
                Scan, Scan / Floor);
    if (List > 0)
      std::printf("listing every folder      %8.1f ms\nscan / (floor + listing)  %8.2fx\n", List, Scan / (Floor + List));
    if (Header > 0) std::printf("header pass alone         %8.1f ms   %.2fx the floor\n", Header, Header / Floor);
    // The +11 skips "BM_Rebuild/", leaving labels such as "order:0/the:1".
    for (const auto& [Name, Ms] : Reporter.Ms)
      if (Name.rfind("BM_Rebuild", 0) == 0)
        std::printf("%-26s%8.2f ms   %.3f of the scan\n", Name.c_str() + 11, Ms, Ms / Scan);
  }
  benchmark::Shutdown();
  return 0;
}
