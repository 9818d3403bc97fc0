#pragma once
// Scoped OpenGL capabilities: sets some on or off for a piece of drawing and puts each back as it
// found it, so a drawing step never leaves blending or texturing changed for the next one.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <initializer_list>

class TGLCapabilities {
 public:
  // Turns each of ACapabilities (at most eight) on (AEnable) or off.
  TGLCapabilities(std::initializer_list<GLenum> ACapabilities, bool AEnable) {
    for (const GLenum Capability : ACapabilities) {
      if (FCount == FSaved.size()) break;
      FSaved[FCount++] = {Capability, glIsEnabled(Capability) == GL_TRUE};
      AEnable ? glEnable(Capability) : glDisable(Capability);
    }
  }
  ~TGLCapabilities() {
    for (std::size_t I = FCount; I-- > 0;) FSaved[I].Was ? glEnable(FSaved[I].Capability) : glDisable(FSaved[I].Capability);
  }
  TGLCapabilities(const TGLCapabilities&) = delete;
  TGLCapabilities& operator=(const TGLCapabilities&) = delete;

 private:
  struct TSaved {
    GLenum Capability = 0;
    bool Was = false;
  };
  std::array<TSaved, 8> FSaved{};
  std::size_t FCount = 0;
};
