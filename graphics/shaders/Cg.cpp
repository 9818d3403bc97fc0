/*
 * Holds the twelve fragment-program slots and compiles them for one quality level at a time.
 * Initialize names the slots; only when GL 2.0 with GLSL 1.20 is present does it bind the drawing
 * hooks and compile every slot. SetQuality drops all programs and compiles again, taking each
 * source from OnSource when set and from CgPrograms otherwise. StartCg makes a slot's program
 * current and fills its effect's uniforms, SetCgParam2 sets one vec2 uniform without changing the
 * running program, and StopCg goes back to the fixed pipeline.
 */
#include "graphics/shaders/Cg.h"

#include <epoxy/gl.h>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "graphics/device/Graphics.h"
#include "graphics/draw/DrawObject.h"

std::unique_ptr<TCg> Cg;

namespace {

// Smallest power of two not below AValue, capped at 1 << 30 so the shift cannot overflow: 800
// gives 1024, 1024 stays 1024.
int PowerOfTwoAtLeast(int AValue) {
  int P = 1;
  while (P < AValue && P < (1 << 30)) P <<= 1;
  return P;
}

}  // namespace

TCg::TCg() {
  Profiler().Event("Cg.Create", petBegin, ptGraphics);
  Profiler().Event("Cg.Create", petEnd, ptGraphics);
}

TCg::~TCg() {
  // The hooks must not outlive the programs they start.
  StartDrawShader = nullptr;
  StopDrawShader = nullptr;
  SetDrawShaderParam2 = nullptr;
  if (Graphics && Graphics->GraphicsOpenGL) {
    Graphics->GraphicsOpenGL->OnBlurBegin = nullptr;
    Graphics->GraphicsOpenGL->OnBlurEnd = nullptr;
  }
}

void TCg::Initialize() {
  const auto& Names = ShaderProgramNames();
  // Names are filled in even without shaders, so Fragment can still find slots that never get a
  // program.
  for (std::size_t I = 0; I < SlotCount; ++I) CGFragments[I].Name = Names[I];
  if (!IsPixelShaderAvailable()) {
    Log.Info("TCg.Initialize: no OpenGL 2.0, shader effects are off");
    return;
  }
  BindHooks();
  FCompiled = CompileAll();
}

void TCg::BindHooks() {
  StartDrawShader = [this](const std::string& AName) { return StartCg(AName); };
  StopDrawShader = [] { glUseProgram(0); };
  SetDrawShaderParam2 = [this](const std::string& AName, const std::string& AParam, float A, float B) {
    SetCgParam2(AName, AParam, A, B);
  };
  if (Graphics && Graphics->GraphicsOpenGL) {
    Graphics->GraphicsOpenGL->OnBlurBegin = [this] { StartCg("blurbehind"); };
    Graphics->GraphicsOpenGL->OnBlurEnd = [this] { StopCg("blurbehind"); };
  }
}

// libepoxy reports GL versions times ten and GLSL versions times one hundred, so this asks for GL
// 2.0 and GLSL 1.20.
bool TCg::IsPixelShaderAvailable() const { return epoxy_gl_version() >= 20 && epoxy_glsl_version() >= 120; }

bool TCg::CompileAll() {
  bool Ok = true;
  for (TCGFragment& F : CGFragments) {
    F.Code = OnSource ? OnSource(F.Name, FQuality) : CgPrograms.GetCg(F.Name, FQuality).Code;
    // Compile runs before the && so a failed slot does not keep the remaining ones from compiling;
    // Ok only records that some slot failed.
    Ok = Compile(F) && Ok;
  }
  return Ok;
}

bool TCg::Compile(TCGFragment& AFragment) {
  // Cleared first, so a failed compile leaves the slot disabled; empty code is no failure, just no
  // program at this quality.
  AFragment.Enabled = false;
  AFragment.Prg.reset();
  if (AFragment.Code.empty()) return true;
  AFragment.Profile = "glsl120";
  std::string Error;
  AFragment.Prg = TGlProgram::Create(AFragment.Code, Error);
  if (!AFragment.Prg) {
    Log.Debug("TCg.Compile " + AFragment.Name + ": " + Error);
    return false;
  }
  Warm(*AFragment.Prg);
  AFragment.Enabled = true;
  return true;
}

// The driver finishes building a program at its first draw; one transparent pixel now keeps
// that work out of the frames of a song.
void TCg::Warm(const TGlProgram& AProgram) const {
  glUseProgram(AProgram.Name());
  glColor4f(1, 1, 1, 0);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glEnd();
  glUseProgram(0);
  glColor4f(1, 1, 1, 1);
}

bool TCg::SetQuality(int AQuality) {
  if (AQuality < 0 || AQuality > 4 || AQuality == FQuality) return false;
  FQuality = AQuality;
  for (TCGFragment& F : CGFragments) {
    F.Prg.reset();
    F.Enabled = false;
  }
  FCompiled = IsPixelShaderAvailable() && CompileAll();
  return FCompiled;
}

int TCg::SetQualityAutoLow(int AQuality) {
  // Asking for the level in use is no failure: its programs are already there.
  if (AQuality == FQuality && FCompiled) return AQuality;
  int Q = AQuality;
  while (!SetQuality(Q) && Q > 0) --Q;
  return Q;
}

std::size_t TCg::SlotOf(const std::string& ACgName) const {
  const std::string Name = LowerAscii(ACgName);
  std::size_t I = 0;
  while (I < SlotCount && CGFragments[I].Name != Name) ++I;
  return I;
}

TCGFragment* TCg::Find(const std::string& ACgName) {
  const std::size_t I = SlotOf(ACgName);
  return I < SlotCount ? &CGFragments[I] : nullptr;
}

const TCGFragment* TCg::Fragment(const std::string& ACgName) const {
  const std::size_t I = SlotOf(ACgName);
  return I < SlotCount ? &CGFragments[I] : nullptr;
}

int TCg::QualitySetting() const { return Options ? Options->Settings.Quality : FQuality; }

void TCg::SetScreenSize(int AWidthSingle, int AHeight) {
  FScreenW = AWidthSingle;
  FScreenH = AHeight;
}

bool TCg::StartCg(const std::string& ACgName) {
  TCGFragment* F = Find(ACgName);
  // Nothing is bound when the name is unknown, the quality setting is below 1 or the slot has no
  // working program.
  if (!F || QualitySetting() < 1 || !F->Enabled || !F->Prg) return false;
  glUseProgram(F->Prg->Name());
  // blurbehind gets fresh random values on each start: two whole numbers 0..9 and two fractions in
  // BLURI, fixed sample steps 1/2048 and 1/1024 in BLURF.xy.
  if (F->Name == "blurbehind") {
    std::uniform_int_distribution<int> Digit(0, 9);
    std::uniform_real_distribution<float> Unit(0, 1);
    glUniform4f(F->Prg->Uniform("BLURI"), static_cast<float>(Digit(FRandom)), static_cast<float>(Digit(FRandom)),
                Unit(FRandom), Unit(FRandom));
    glUniform4f(F->Prg->Uniform("BLURF"), 1.0f / 2048, 1.0f / 1024, Unit(FRandom), Unit(FRandom));
  } else if (F->Name == "blurbehindx") {
    // One step per screen pixel along the axis, with the size rounded up to a power of two: a
    // width of 800 gives 1/1024.
    glUniform1f(F->Prg->Uniform("STEP"), 1.0f / static_cast<float>(PowerOfTwoAtLeast(FScreenW)));
  } else if (F->Name == "blurbehindy") {
    glUniform1f(F->Prg->Uniform("STEP"), 1.0f / static_cast<float>(PowerOfTwoAtLeast(FScreenH)));
  }
  return glGetError() == GL_NO_ERROR;
}

void TCg::SetCgParam2(const std::string& ACgName, const std::string& AParamName, float AValue1, float AValue2) {
  TCGFragment* F = Find(ACgName);
  if (!F || !F->Enabled || !F->Prg) return;
  // A uniform belongs to its program: set it there and give back whatever program was running.
  GLint Current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &Current);
  if (static_cast<GLuint>(Current) != F->Prg->Name()) glUseProgram(F->Prg->Name());
  // A location of -1 from a missing uniform makes GL ignore the call.
  glUniform2f(F->Prg->Uniform(AParamName), AValue1, AValue2);
  if (static_cast<GLuint>(Current) != F->Prg->Name()) glUseProgram(static_cast<GLuint>(Current));
}

void TCg::StopCg(const std::string& ACgName) {
  const TCGFragment* F = Find(ACgName);
  // This unbinds whatever program is current, not only this slot's; unknown or disabled names
  // leave it alone.
  if (F && F->Enabled) glUseProgram(0);
}
