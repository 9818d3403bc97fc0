#pragma once
// The fragment programs of the shader effects as GLSL 1.20 sources, some of them different for
// each quality level (0..4). Pure text generation: no OpenGL needed.
#include <string>
#include <vector>

struct TCVCgProgram {
  std::string Name;
  int Quality = 0;
  std::string Profile;  // "glsl120"
  std::string Code;     // empty: the program does not exist at this quality
};

// The program names in slot order.
const std::vector<std::string>& ShaderProgramNames();

class TCgPrograms {
 public:
  TCVCgProgram GetCg(const std::string& AName, int AQuality) const;
};

// A float as a GLSL literal with a period whatever the locale ("0.5", "1.0", "0.0009765625").
std::string GlslFloat(float AValue);
