// The real sing screen at 1280 x 720 on the offscreen driver (llvmpipe without a GPU): the
// shipped theme and skin, a demo song with its background picture, six singers fed with the
// synthetic singer, all lanes, lyrics, HUD, oscilloscopes and sparkles, stepped by 1/60 s as the
// game under -fixedstep steps it. Prints the frame times (p50, p99) of the whole song and the
// detection beats the screen processed against the offline run of the same song.
//
// With "--shots DIR" it also writes the pictures of the sing screen with one, three and six
// singers (DIR/sing-1.png, sing-3.png, sing-6.png) and runs no benchmark; with
// "--duet-shot SONG.txt FILE.png" the picture of a duet sung by two singers.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "app/Path.h"
#include "assetgen/songsynth/Melody.h"
#include "assetgen/songsynth/Voice.h"
#include "audio/capture/Record.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/device/Graphics.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/effects/Effects.h"
#include "graphics/text/TextFactory.h"
#include "graphics/textures/TextureManager.h"
#include "screens/sing/ScreenSing.h"
#include "screens/sing/SingDraw.h"
#include "sing/GameMode.h"
#include "sing/NoteMods.h"
#include "sing/Players.h"
#include "sing/Scoring.h"
#include "sing/SingSession.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "ui/display/Display.h"
#include "ui/theme/Themes.h"

namespace {

namespace fs = std::filesystem;
using namespace cantovo::songsynth;

const std::string Build = TPath::ExecutableDir() + "../";
const std::string SongFile = Build + "Songs/Traditional - Yankee Doodle/Yankee Doodle.txt";
constexpr double Step = 1.0 / 60;

// The game's services as its start-up makes them, on an offscreen window.
struct TGame {
  TOffscreenGraphics Screen{1280, 720};
  TScoring Score;
  std::unique_ptr<TScreenSing> Sing;
  std::vector<std::int16_t> Voice;
  // A duet's voices, one per part, taken by the singers in turn; Voice for everybody when empty.
  std::vector<std::vector<std::int16_t>> PartVoices;
  bool Ok = false;

  TGame() {
    std::string Error;
    if (!Screen.Open(Error)) return;
    Path = std::make_unique<TPath>(Build);
    Options = std::make_unique<TOptions>();
    Options->Settings.Oscilloscope = 1;
    // The skin and colours before the basic textures, the skin's coloured pictures (lanes,
    // sparkles).
    Skin = std::make_unique<TSkin>(Path->SkinsPath);
    if (Skin->Skin.empty()) return;
    Skin->LoadSkin(Skin->Skin.front().Name);
    Colors = std::make_unique<TColors>();
    Screen.Graphics().InitializeTextures();
    TextureManager->ResourcePath = Build + "Resources/";
    Text = CreateText(Build + "Resources/", TextureManager.get());
    if (!Text) return;
    Themes = std::make_unique<TThemes>();
    Themes->LoadList(Path->ThemePath);
    if (Themes->Theme.empty() || !Themes->LoadTheme(0, Options->Settings.Color)) return;
    Display = std::make_unique<TDisplay>(0);
    Display->SetWindowSize(1280, 720);
    NoteMods = std::make_unique<TNoteMods>();
    Effects = std::make_unique<TEffects>();
    SingDraw = std::make_unique<TSingDraw>();
    Players = std::make_unique<TPlayers>();
    Record = std::make_unique<TRecord>();
    GameMode = std::make_unique<TGameMode>();
    Songs = std::make_unique<TSongs>();
    CatSongs = std::make_unique<TCatSongs>();
    if (!Songs->LoadSongFromFile(SongFile)) return;
    CatSongs->AddSong(Songs->Songs.front().get());
    TMelody Melody;
    if (!LoadMelody(SongFile, Melody, Error)) return;
    Voice = RenderSinger(Melody, TSingerOptions{});
    TSingHooks& H = SingHooks();
    H.FixedStep = [] { return Step; };
    H.Scoring = [this] { return &Score; };
    H.TakeVoices = [this] {
      std::vector<std::vector<std::int16_t>> Voices(static_cast<std::size_t>(GameMode->Singers()), Voice);
      if (!PartVoices.empty())
        for (std::size_t I = 0; I < Voices.size(); ++I) Voices[I] = PartVoices[I % PartVoices.size()];
      return Voices;
    };
    const TThemeElement* Node = Themes->ThemeNew ? Themes->ThemeNew->Top()->FindByType("screensing") : nullptr;
    Sing = std::make_unique<TScreenSing>(Node);
    Ok = true;
  }
  ~TGame() {
    if (Display) Display->ActualScreen = nullptr;
    Sing.reset();
    SingHooks() = TSingHooks{};
    CatSongs.reset();
    Songs.reset();
    SingDraw.reset();
    Effects.reset();
    NoteMods.reset();
    Display.reset();
    Themes.reset();
    Colors.reset();
    Skin.reset();
    Text.reset();
  }

  // Shows the song with ASingers singers as the display does after its fade.
  void Start(int ASingers, int ASong = 0) {
    GameMode->SetMicrophones(ASingers);
    GameMode->SetSingers(ASingers);
    GameMode->SetPlayers(ASingers);
    CatSongs->Selected = ASong;
    Display->ActualScreen = Sing.get();
    Sing->Show(false);
    Display->Model(0);
    Sing->ShowFinish();
    Sing->FShowFinish = true;
  }
  void Stop() { Sing->Hide(true); }
  // One pass of the main loop; false once the screen has left the song.
  bool Frame() {
    Display->Model(static_cast<float>(Step));
    Display->View(0, 0);
    return !Sing->FadeOut;
  }
};

TGame& Game() {
  static TGame Instance;
  return Instance;
}

double Percentile(std::vector<double> AValues, double AP) {
  if (AValues.empty()) return 0;
  std::sort(AValues.begin(), AValues.end());
  return AValues[static_cast<std::size_t>(AP * static_cast<double>(AValues.size() - 1))];
}

// The whole song once per iteration with six singers.
void BM_SingScreenSixSingers(benchmark::State& AState) {
  TGame& G = Game();
  if (!G.Ok) return AState.SkipWithError("no offscreen OpenGL, fonts, skin or theme in the build tree");
  std::vector<double> Times;
  int Beats = 0;
  for (auto _ : AState) {
    G.Start(6);
    Times.clear();
    for (bool Going = true; Going;) {
      const auto T0 = std::chrono::steady_clock::now();
      Going = G.Frame();
      glFinish();
      Times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count());
    }
    Beats = G.Sing->Sing() ? G.Sing->Sing()->DetectionBeats() : 0;
    G.Stop();
  }
  TSong Offline;
  Offline.LoadFromFile(SongFile);
  Offline.RefreshExtData();
  TOfflineSingOptions O;
  const int OfflineBeats = SingOffline(Offline, {G.Voice}, O).DetectionBeats;
  AState.counters["frames"] = static_cast<double>(Times.size());
  AState.counters["p50_ms"] = Percentile(Times, 0.5);
  AState.counters["p99_ms"] = Percentile(Times, 0.99);
  AState.counters["max_ms"] = Percentile(Times, 1.0);
  AState.counters["beats"] = Beats;
  AState.counters["beats_offline"] = OfflineBeats;
}
BENCHMARK(BM_SingScreenSixSingers)->Unit(benchmark::kSecond)->Iterations(1);

// The pictures of the docs: the song at 20 s with one, three and six singers.
int WriteShots(const fs::path& ADir) {
  TGame& G = Game();
  if (!G.Ok) {
    std::cerr << "no offscreen OpenGL, fonts, skin or theme in the build tree\n";
    return 1;
  }
  fs::create_directories(ADir);
  for (const int Singers : {1, 3, 6}) {
    G.Start(Singers);
    for (int F = 0; F < 20 * 60; ++F) G.Frame();
    Display->Model(static_cast<float>(Step));
    Display->ScreenCur = 0;
    G.Sing->View(0, 0);
    const fs::path File = ADir / ("sing-" + std::to_string(Singers) + ".png");
    if (!G.Screen.SavePng(File)) {
      std::cerr << "cannot write " << File << "\n";
      return 1;
    }
    G.Stop();
  }
  return 0;
}

// The duet picture of the docs: ASong's two parts sung by two singers, each fed their part's
// synthetic voice, at 7.5 s.
int WriteDuetShot(const std::string& ASong, const fs::path& AFile) {
  TGame& G = Game();
  if (!G.Ok) {
    std::cerr << "no offscreen OpenGL, fonts, skin or theme in the build tree\n";
    return 1;
  }
  if (!Songs->LoadSongFromFile(ASong)) {
    std::cerr << "cannot read " << ASong << "\n";
    return 1;
  }
  CatSongs->AddSong(Songs->Songs.back().get());
  for (const int Part : {0, 1}) {
    TMelody Melody;
    std::string Error;
    if (!LoadMelody(ASong, Melody, Error, Part)) {
      std::cerr << Error << "\n";
      return 1;
    }
    G.PartVoices.push_back(RenderSinger(Melody, TSingerOptions{}));
  }
  G.Start(2, static_cast<int>(Songs->Songs.size()) - 1);
  for (int F = 0; F < 450; ++F) G.Frame();
  Display->Model(static_cast<float>(Step));
  Display->ScreenCur = 0;
  G.Sing->View(0, 0);
  const bool Saved = G.Screen.SavePng(AFile);
  G.Stop();
  if (!Saved) std::cerr << "cannot write " << AFile << "\n";
  return Saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int I = 1; I + 1 < argc; ++I)
    if (std::strcmp(argv[I], "--shots") == 0) return WriteShots(argv[I + 1]);
  for (int I = 1; I + 2 < argc; ++I)
    if (std::strcmp(argv[I], "--duet-shot") == 0) return WriteDuetShot(argv[I + 1], argv[I + 2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
