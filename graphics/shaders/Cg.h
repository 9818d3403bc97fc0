#pragma once
// The shader effects: twelve named fragment-program slots compiled for the current quality
// level, started and stopped around the drawing they change. Without OpenGL 2.0 every effect
// stays off and drawing goes on without it.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "graphics/shaders/GlProgram.h"
#include "graphics/shaders/ShaderSources.h"

struct TCGFragment {
  std::string Name;
  bool Enabled = false;  // compiled and linked
  std::string Profile;
  std::unique_ptr<TGlProgram> Prg;
  std::string Code;
};

class TCg {
 public:
  TCg();
  ~TCg();
  TCg(const TCg&) = delete;
  TCg& operator=(const TCg&) = delete;

  // Names the slots and, when shaders are available, compiles them at the current quality. Binds
  // the drawing hooks (draw objects, the device's blur-behind copy) to this object.
  void Initialize();
  bool IsPixelShaderAvailable() const;
  // False for a level outside 0..4, the current level, or when a program fails to compile.
  bool SetQuality(int AQuality);
  // The highest level from AQuality down that compiles; the current level counts as compiled.
  int SetQualityAutoLow(int AQuality);
  bool StartCg(const std::string& ACgName);
  void SetCgParam2(const std::string& ACgName, const std::string& AParamName, float AValue1, float AValue2);
  void StopCg(const std::string& ACgName);

  int Quality() const { return FQuality; }
  // The slot of a name (any case), or nullptr.
  const TCGFragment* Fragment(const std::string& ACgName) const;
  // The quality setting StartCg obeys (the options' value in the game); below 1 no effect starts.
  int QualitySetting() const;
  // The screen the blur-behind steps are computed for (one monitor's pixels).
  void SetScreenSize(int AWidthSingle, int AHeight);

  TCgPrograms CgPrograms;
  // Where the sources come from (CgPrograms when unset); a test can stand in for a driver that
  // rejects some program.
  std::function<std::string(const std::string& AName, int AQuality)> OnSource;
  static constexpr std::size_t SlotCount = 12;
  std::array<TCGFragment, SlotCount> CGFragments;

 private:
  // SlotCount when no slot has that name.
  std::size_t SlotOf(const std::string& ACgName) const;
  TCGFragment* Find(const std::string& ACgName);
  bool CompileAll();
  bool Compile(TCGFragment& AFragment);
  void Warm(const TGlProgram& AProgram) const;
  void BindHooks();

  int FQuality = 0;
  bool FCompiled = false;  // the programs of FQuality all compiled
  int FScreenW = 800, FScreenH = 600;
  std::minstd_rand FRandom;
};

extern std::unique_ptr<TCg> Cg;
