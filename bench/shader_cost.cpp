// The full-screen cost of each shader effect on the offscreen driver (llvmpipe on a machine
// without a GPU): one 800 x 600 quad over a 1024 x 1024 texture, waited for with glFinish. The
// "none" program and a draw without any program are the baselines of the same run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "graphics/device/Graphics.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/shaders/Cg.h"

namespace {

// Opens the offscreen window, then builds the shader programs. Ok is true only when pixel shaders
// are available and quality 4 is accepted. If the window fails to open, the constructor returns
// with Ok false and Texture 0, so the destructor deletes nothing.
struct TSetup {
  TOffscreenGraphics Screen;
  std::unique_ptr<TCg> Programs;
  GLuint Texture = 0;
  bool Ok = false;
  TSetup() {
    std::string Error;
    if (!Screen.Open(Error)) return;
    Programs = std::make_unique<TCg>();
    Programs->Initialize();
    Ok = Programs->IsPixelShaderAvailable() && Programs->SetQuality(4);
    std::vector<std::uint8_t> Pixels(1024 * 1024 * 4);
    // Fills every byte with a repeating pattern that is not uniform, so each program samples a
    // texture whose texels differ.
    for (std::size_t I = 0; I < Pixels.size(); ++I) Pixels[I] = static_cast<std::uint8_t>(I * 7 % 251);
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
  }
  ~TSetup() {
    if (Texture) glDeleteTextures(1, &Texture);
    Programs.reset();
  }
};

// A function-local static, built on the first run that needs it and shared by every registered
// benchmark after that.
TSetup& Setup() {
  static TSetup Instance;
  return Instance;
}

void FullScreenQuad() {
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  // The texture coordinates are about 600/1024 (0.586) and 800/1024 (0.781), so the 800 x 600 quad
  // samples the texture one texel per pixel.
  glTexCoord2f(0, 0.586f);
  glVertex2f(0, 600);
  glTexCoord2f(0.781f, 0.586f);
  glVertex2f(800, 600);
  glTexCoord2f(0.781f, 0);
  glVertex2f(800, 0);
  glEnd();
}

// An empty AProgram draws with no program, which is the fixed-pipeline baseline. For "shadow",
// STEP2 is set to one texel of the 1024 texture before timing starts. glFinish makes each
// iteration include the driver's whole draw.
void BM_FullScreen(benchmark::State& AState, const std::string& AProgram) {
  TSetup& S = Setup();
  if (!S.Ok) return AState.SkipWithError("no OpenGL 2.0 on the offscreen driver");
  glBindTexture(GL_TEXTURE_2D, S.Texture);
  if (AProgram == "shadow") S.Programs->SetCgParam2("shadow", "STEP2", 1.0f / 1024, 1.0f / 1024);
  for (auto _ : AState) {
    if (!AProgram.empty() && !S.Programs->StartCg(AProgram)) return AState.SkipWithError("program does not start");
    FullScreenQuad();
    if (!AProgram.empty()) S.Programs->StopCg(AProgram);
    glFinish();
  }
}

// Registers the benchmarks during static initialisation, before main runs: the fixed-pipeline
// baseline first, then one entry for each name ShaderProgramNames returns.
const bool Registered = [] {
  benchmark::RegisterBenchmark("FullScreen/fixed-pipeline", BM_FullScreen, std::string())
      ->Unit(benchmark::kMillisecond);
  for (const std::string& Name : ShaderProgramNames())
    benchmark::RegisterBenchmark(("FullScreen/" + Name).c_str(), BM_FullScreen, Name)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
