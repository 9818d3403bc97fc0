// One sing-screen frame of six singers at 1280 x 720 on the offscreen driver (llvmpipe on a
// machine without a GPU): the note lanes with glow, notes, sung notes and lines, the three lyric
// lines and the help bar, the six data boxes with their rating popups, and the sparkles. A clear
// of the same window is the baseline of the run. Reads the fonts of the build tree's Resources/;
// the boxes' and lanes' pictures are one small generated picture written to a temporary folder.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "app/Path.h"
#include "graphics/device/Graphics.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/effects/Effects.h"
#include "graphics/text/TextFactory.h"
#include "graphics/textures/BasicTextures.h"
#include "graphics/textures/TextureManager.h"
#include "image/Image.h"
#include "screens/sing/Lyrics.h"
#include "screens/sing/LyricsTiming.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingData.h"
#include "screens/sing/SingDraw.h"
#include "screens/sing/SingNotes.h"
#include "sing/NoteMods.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "ui/widgets/WidgetBackend.h"

namespace {

// Resolved from the executable's folder, so the build tree's layout must hold Resources/ one level
// up.
const std::string Fonts = TPath::ExecutableDir() + "../Resources/";

// Makes a 32 x 32 RGBA texture whose four channels, alpha included, all hold AShade. It is created
// in the current GL context, so it may only be called after the window has opened.
std::unique_ptr<TTextureEntry> SolidTexture(std::uint8_t AShade) {
  std::vector<std::uint8_t> Pixels(32 * 32 * 4, AShade);
  GLuint Id = 0;
  glGenTextures(1, &Id);
  glBindTexture(GL_TEXTURE_2D, Id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
  auto E = std::make_unique<TTextureEntry>();
  E->GrTexNum = static_cast<std::int32_t>(Id);
  E->TexWPix = E->TexHPix = E->TexWFullPix = E->TexHFullPix = 32;
  return E;
}

// The game's widget backend with every texture name resolved to one picture file (there is no
// skin here).
class TBenchBackend final : public IWidgetBackend {
 public:
  explicit TBenchBackend(std::string AFile) : FFile(std::move(AFile)) {}
  // Every texture name resolves to the same file, so the theme's statics all load the one picture.
  std::string TextureFile(const std::string&) override { return FFile; }
  TDrawObject GetDrawObject(const std::string& AFile, const std::string& AType, bool AFromCache, int AColor,
                            float AHue) override {
    return FGame.GetDrawObject(AFile, AType, AFromCache, AColor, AHue);
  }
  void ReloadTexture(const std::string& AFile, float AHue) override { FGame.ReloadTexture(AFile, AHue); }
  // Counts a picture only when the texture manager already holds an entry for it, then forwards
  // the call. This count is the source of the benchmark's "pictures" counter.
  void Draw(TDrawObject& AObject, float AX, float AY) override {
    if (TextureManager && TextureManager->FindTextureEntry(AObject.Name, AObject.FromCache)) ++Pictures;
    FGame.Draw(AObject, AX, AY);
  }
  void DrawRectAlpha(float AX, float AY, float AW, float AH, const TRGBA& AColor) override {
    FGame.DrawRectAlpha(AX, AY, AW, AH, AColor);
  }
  float TextWidth(std::string_view AText, int AFont, float ASize) override {
    return FGame.TextWidth(AText, AFont, ASize);
  }
  void Print(const TWidgetText& AText) override { FGame.Print(AText); }
  void ScreenPass(const std::string& AShader, float AAlpha) override { FGame.ScreenPass(AShader, AAlpha); }
  int Quality() override { return FGame.Quality(); }

  // Pictures drawn with a loaded texture.
  long Pictures = 0;

 private:
  // Captures whatever backend is current when the object is built. That happens before TScene
  // calls SetWidgetBackend(&Backend), so calls forward to that earlier backend and do not loop
  // back into this one.
  IWidgetBackend& FGame = WidgetBackend();
  std::string FFile;
};

// Writes a 32 x 32 four-channel PNG with every byte set to 170, under a fixed name in the temp
// folder that each run overwrites. It runs from TScene's member initialiser, before the window
// opens.
std::string WritePicture() {
  const auto File = std::filesystem::temp_directory_path() / "cantovo_bench_sing_elements.png";
  TImage Picture = TImage::Blank(32, 32, 4);
  for (std::size_t I = 0; I < Picture.Pixels.size(); ++I) Picture.Pixels[I] = 170;
  const auto Png = EncodePNG(Picture);
  std::ofstream(File, std::ios::binary)
      .write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
  return File.string();
}

// Six collections of two statics and two texts each. Notes and Data each get their own copy.
TThemeCollections SixCollections() {
  TThemeCollections T;
  for (int I = 0; I < 6; ++I) {
    TThemeCollection C;
    TThemeStatic Bg, Avatar;
    Bg.Tex = "ScoreBG", Avatar.Tex = "Avatar";
    Bg.W = 100, Bg.H = 30;
    Avatar.W = Avatar.H = 50;
    C.Static = {Bg, Avatar};
    TThemeText Score, Label;
    Score.Size = Label.Size = 10;
    Label.Text = "Player " + std::to_string(I + 1);
    C.Text = {Score, Label};
    T.Collections.push_back(C);
  }
  return T;
}

// Screen is declared first, so it is built first and destroyed last. The GL context therefore
// still exists when the destructor body frees textures.
struct TScene {
  TOffscreenGraphics Screen{1280, 720};
  TBenchBackend Backend{WritePicture()};
  bool Ok = false;
  std::unique_ptr<TSong> Song;
  std::unique_ptr<TMenuSingNotes> Notes;
  std::unique_ptr<TMenuSingData> Data;
  TMenuLyrics Main, Sub, Translate;
  TMenuHelpBar HelpBar;

  // Ok is set only at the very end, so any early return makes both benchmarks skip.
  TScene() {
    std::string Error;
    if (!Screen.Open(Error)) return;
    Screen.Graphics().CreateTextureManager();
    TextureManager->ResourcePath = Fonts;
    Text = CreateText(Fonts, TextureManager.get());
    if (!Text) return;
    SetWidgetBackend(&Backend);
    // Example: (1280 / 720) / (4 / 3) = 1.778 / 1.333 = 1.333, the widescreen stretch relative to
    // 4:3.
    DrawScreen.ScreenAspectW = (1280.0f / 720) / (4.0f / 3);
    Text->SetDisplayAspect(DrawScreen.ScreenAspectW);
    // Seven sets of lane textures, lit and background, are made with the same shade for every
    // index.
    for (std::size_t I = 0; I < 7; ++I) {
      NoteTexLeft[I] = SolidTexture(200), NoteTexMid[I] = SolidTexture(200), NoteTexRight[I] = SolidTexture(200);
      NoteBGTexLeft[I] = SolidTexture(90), NoteBGTexMid[I] = SolidTexture(90), NoteBGTexRight[I] = SolidTexture(90);
    }
    NoteStarTex = SolidTexture(255);
    LineBonusTex = SolidTexture(120);
    BallTex = SolidTexture(255);

    // Two lines of eight notes, one golden, the second half sung by everyone.
    Song = std::make_unique<TSong>();
    Song->Header.BPM.push_back(TBPM{300, 0});
    Song->Part = std::make_unique<TSongPart>();
    const char* Words[] = {"Twin", "kle, ", "twin", "kle, ", "lit", "tle ", "star, ", "how "};
    for (int L = 0; L < 2; ++L) {
      TSentence S;
      for (int K = 0; K < 8; ++K) {
        TNote N;
        N.BeatStart = L * 40 + K * 4, N.BeatLength = 3, N.Tone = static_cast<float>(K % 5);
        N.TypeChar = K == 3 ? "*" : ":";
        N.Text = Words[K];
        S.AddNote(N);
      }
      S.RefreshExtData();
      Song->Part->AddSentence(std::move(S));
    }
    CurrentSong = Song.get();
    Players = std::make_unique<TPlayers>();
    // Each player's sentence 0 gets copies of the first five notes, with notes 0, 2 and 4 marked
    // perfect.
    for (auto& P : Players->Player) {
      TPlayerSentence Sung;
      for (int K = 0; K < 5; ++K) {
        TNote N = Song->Part->Sentences[0].Notes[static_cast<std::size_t>(K)];
        N.Perfect = K % 2 == 0;
        Sung.Nuta.push_back(N);
      }
      P->Sentence[0] = Sung;
    }
    NoteMods = std::make_unique<TNoteMods>();
    Effects = std::make_unique<TEffects>();
    SingDraw = std::make_unique<TSingDraw>();
    LyricsState.MidBeatD = LyricsState.MidBeat = 18.5f;
    LyricsState.ActBeatD = LyricsState.ActBeat = 18;

    Notes = std::make_unique<TMenuSingNotes>(SixCollections());
    Notes->Initialize(1, 6, dEasy);
    Data = std::make_unique<TMenuSingData>(SixCollections());
    // An identity translation, so keys such as "POPUP_GREAT" are printed as they are.
    Data->Translate = [](const std::string& AKey) { return AKey; };
    Data->Initialize(1, 6, dEasy);
    for (TMenuLyrics* L : {&Main, &Sub, &Translate}) {
      L->SetX(400);
      L->SetAlign(1);
      L->SetSize(14);
    }
    Main.SetY(495), Sub.SetY(535), Translate.SetY(12);
    Main.SetStyle(3);
    Main.SetScale(1.4f);
    Main.AddPart(0);
    Sub.AddPart(1);
    Song->Part->Sentences[0].Translation = "Funkle, funkle, kleiner Stern";
    Translate.AddTranslate(0);
    Main.SetSelected(4);
    Main.SetDone(0.6f);
    // MidBeat 30 comes before this line's first note at beat 40, so the bar shows an upcoming
    // line.
    HelpBar.Sentence = &Song->Part->Sentences[1];
    HelpBar.MidBeat = 30;
    HelpBar.ElementData.X = 20;
    HelpBar.ElementData.W = 200;
    HelpBar.ElementData.ColR = HelpBar.ElementData.ColG = HelpBar.ElementData.ColB = 1;
    Ok = true;
  }
  // Unsets the backend before the Backend member is destroyed, and frees the lane textures while
  // Screen's context still exists.
  ~TScene() {
    SetWidgetBackend(nullptr);
    FreeNoteLaneTextures();
    Text.reset();
    CurrentSong = nullptr;
  }

  // Bit flags that are ORed into the benchmark argument; pAll is 1 | 2 | 4 | 8.
  enum TPart { pLanes = 1, pLyrics = 2, pHud = 4, pSparkles = 8, pAll = 15 };

  // Advances the music clock by ATimeSkip. Any popup that has gone hidden is re-armed at its start
  // position, so all six boxes keep a popup animating every frame.
  void Frame(float ATimeSkip, int AParts) {
    SingDraw->Input.MusicTime += ATimeSkip;
    SingDraw->Input.TimeSkip = ATimeSkip;
    for (int P = 0; P < 6; ++P)
      if (TMenuLineBonus* B = Data->LineBonus(P); B && !B->Visible) {
        B->Text = "POPUP_GREAT";
        B->Color = TRGBA{0.25f, 0.6f, 0, 0.92f};
        B->PosX = B->StartX, B->PosY = B->StartY;
        B->Visible = true;
      }
    Data->Model(ATimeSkip);
    Effects->UpdateAnimation(ATimeSkip);
    Effects->Optimize();  // as the display does every frame, drawn or not
    // Without the lanes nothing emits: keep as many sparkles alive as a full frame has.
    if (!(AParts & pLanes))
      for (int I = 0; Effects->Count() < 140; ++I)
        Effects->AddNoteEffect(I % 8, true, 100 + 40.0f * (I % 16), 180 + 40.0f * (I % 16), 200, 220, 0.7f, -0.6f);
    // The layers are drawn back to front: lanes, then HUD, then lyrics, with sparkles last on top.
    // glFinish waits for the driver so the frame's whole cost is timed.
    Screen.Graphics().ClearBackground({0, 0, 0});
    SingDraw->DrawBlackBackground();
    if (AParts & pLanes) Notes->View(0, 0);
    if (AParts & pHud) Data->View(0, 0);
    if (AParts & pLyrics) {
      HelpBar.View(0, 0);
      Sub.Draw();
      Main.Draw();
      Translate.Draw();
    }
    if (AParts & pSparkles) Effects->Draw(1);
    glFinish();
  }
};

// A single scene shared by both benchmarks, built on the first run that needs it.
TScene& Scene() {
  static TScene Instance;
  return Instance;
}

// The whole frame (range 15), and each part alone: lanes 1, lyrics 2, HUD 4, sparkles 8.
void BM_SixSingersFrame(benchmark::State& AState) {
  TScene& S = Scene();
  if (!S.Ok) return AState.SkipWithError("no offscreen OpenGL or fonts");
  const int Parts = static_cast<int>(AState.range(0));
  // Resets the count so it covers only this run's frames.
  S.Backend.Pictures = 0;
  for (auto _ : AState) S.Frame(1.0f / 60, Parts);
  // Pictures per frame. Taking the max with 1 keeps the division defined when no iteration ran.
  AState.counters["pictures"] = static_cast<double>(S.Backend.Pictures) /
                                static_cast<double>(std::max<benchmark::IterationCount>(AState.iterations(), 1));
  // Reads the global effect count after the last frame.
  AState.counters["sparkles"] = static_cast<double>(Effects->Count());
}
// MinTime(2) keeps each part running for at least 2 s.
BENCHMARK(BM_SixSingersFrame)
    ->Arg(TScene::pAll)
    ->Arg(TScene::pLanes)
    ->Arg(TScene::pLyrics)
    ->Arg(TScene::pHud)
    ->Arg(TScene::pSparkles)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// Baseline: the same window cleared and finished, nothing drawn.
void BM_ClearOnly(benchmark::State& AState) {
  // Uses the same scene, so the window and context match the frame runs.
  TScene& S = Scene();
  if (!S.Ok) return AState.SkipWithError("no offscreen OpenGL or fonts");
  for (auto _ : AState) {
    S.Screen.Graphics().ClearBackground({0, 0, 0});
    glFinish();
  }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
