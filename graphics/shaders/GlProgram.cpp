/*
 * Builds one GLSL program from a single fragment shader: Create compiles and then links, and on
 * either failure returns nullptr with the driver's info log, while the returned object owns and
 * deletes both GL objects.
 */
#include "graphics/shaders/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

template <typename TGetIv, typename TGetLog>
std::string InfoLog(GLuint AObject, TGetIv AGetIv, TGetLog AGetLog) {
  GLint Length = 0;
  AGetIv(AObject, GL_INFO_LOG_LENGTH, &Length);
  // At least one byte, so data() points at a terminated string even when the driver reports no
  // log.
  std::vector<char> Text(static_cast<std::size_t>(Length > 0 ? Length : 1), '\0');
  AGetLog(AObject, static_cast<GLsizei>(Text.size()), nullptr, Text.data());
  return Text.data();
}

}  // namespace

std::unique_ptr<TGlProgram> TGlProgram::Create(const std::string& ASource, std::string& AError) {
  const GLuint Shader = glCreateShader(GL_FRAGMENT_SHADER);
  const GLuint Program = glCreateProgram();
  // Owned from here, so every failure below frees both.
  auto Result = std::make_unique<TGlProgram>(Program, Shader);
  const char* Source = ASource.c_str();
  glShaderSource(Shader, 1, &Source, nullptr);
  glCompileShader(Shader);
  GLint Ok = GL_FALSE;
  glGetShaderiv(Shader, GL_COMPILE_STATUS, &Ok);
  if (Ok != GL_TRUE) {
    // The prefix tells compile errors from link errors in the log.
    AError = "compile: " + InfoLog(Shader, glGetShaderiv, glGetShaderInfoLog);
    return nullptr;
  }
  glAttachShader(Program, Shader);
  glLinkProgram(Program);
  glGetProgramiv(Program, GL_LINK_STATUS, &Ok);
  if (Ok != GL_TRUE) {
    AError = "link: " + InfoLog(Program, glGetProgramiv, glGetProgramInfoLog);
    return nullptr;
  }
  return Result;
}

TGlProgram::~TGlProgram() {
  glDeleteProgram(FProgram);
  glDeleteShader(FShader);
}

int TGlProgram::Uniform(const std::string& AName) const { return glGetUniformLocation(FProgram, AName.c_str()); }
