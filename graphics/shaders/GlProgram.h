#pragma once
// A linked GLSL program made of one fragment shader (the fixed pipeline does the vertices),
// owning its GL objects.
#include <cstdint>
#include <memory>
#include <string>

class TGlProgram {
 public:
  // Compiles and links ASource; nullptr with the driver's log in AError when that fails.
  static std::unique_ptr<TGlProgram> Create(const std::string& ASource, std::string& AError);
  // Takes ownership of the two GL objects.
  TGlProgram(std::uint32_t AProgram, std::uint32_t AShader) : FProgram(AProgram), FShader(AShader) {}
  ~TGlProgram();
  TGlProgram(const TGlProgram&) = delete;
  TGlProgram& operator=(const TGlProgram&) = delete;

  std::uint32_t Name() const { return FProgram; }
  // -1 when the program has no such uniform (also when the compiler dropped an unused one).
  int Uniform(const std::string& AName) const;

 private:
  std::uint32_t FProgram = 0, FShader = 0;
};
