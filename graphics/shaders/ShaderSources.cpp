/*
 * Generates the GLSL 1.20 source of every shader effect as plain strings. Program wraps a body in
 * the shared Head and a main that starts from the vertex colour C; the builders unroll their
 * sampling loops while building, writing each offset and weight as a literal through GlslFloat.
 * GetCg picks the builder for a name, taking per-level radii from the tables at the end; empty
 * Code means no program at that level.
 */
#include "graphics/shaders/ShaderSources.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace {

// Shared by every program: the vertex colour C, and tex(d), the texture at the fragment's
// coordinate moved by d.
const char* const Head =
    "#version 120\n"
    "uniform sampler2D decal;\n"
    "vec4 tex(vec2 d) { return texture2D(decal, gl_TexCoord[0].st + d); }\n";

std::string Vec2(float AX, float AY) { return "vec2(" + GlslFloat(AX) + ", " + GlslFloat(AY) + ")"; }

std::string Program(const std::string& AUniforms, const std::string& ABody) {
  return std::string(Head) + AUniforms + "void main() {\n  vec4 C = gl_Color;\n" + ABody + "}\n";
}

// The 3 x 3 neighbours: Sign > 0 sums those with x - y > 0 (upper right), Sign < 0 those with
// x - y < 0, each at (x * AStepX, -y * AStepY).
std::string NeighbourSum(int ASign, float AStepX, float AStepY, const std::string& ASuffix) {
  std::string Sum;
  for (int Y = -1; Y <= 1; ++Y)
    for (int X = -1; X <= 1; ++X)
      if ((X - Y) * ASign > 0)
        Sum += (Sum.empty() ? "" : " + ") + std::string("tex(") + Vec2(X * AStepX, -Y * AStepY) + ")" + ASuffix;
  return "(" + Sum + ")";
}

std::string None() { return Program("", "  gl_FragColor = C * tex(vec2(0.0));\n"); }

std::string BlurShadow() {
  std::string Sum;
  for (int Y = -1; Y <= 1; ++Y)
    for (int X = -1; X <= 1; ++X) Sum += "  s += tex(" + Vec2(X * 2.0f / 2048, Y * 2.0f / 2048) + ");\n";
  return Program("", "  vec4 s = vec4(0.0);\n" + Sum + "  gl_FragColor = C * vec4(0.5, 0.5, 0.5, 1.0) * (s / 9.0);\n");
}

// Light from the upper right: the alpha of the texture around the fragment.
std::string EmbossEdge(float AStep, float AStepY) {
  // Three cells on each side, so e is the mean alpha toward the upper right minus the mean toward
  // the lower left.
  return "  float e = " + NeighbourSum(1, AStep, AStepY, ".a") + " / 3.0 - " + NeighbourSum(-1, AStep, AStepY, ".a") +
         " / 3.0;\n";
}

std::string EmbossFixed(float AStep) {
  return Program("", EmbossEdge(AStep, AStep) + "  gl_FragColor = vec4(e, e, e, 0.0) + C * tex(vec2(0.0));\n");
}

std::string EmbossAlpha() {
  constexpr float Step = 2.0f / 2048;
  return Program("", EmbossEdge(Step, Step) +
                         "  vec4 t = tex(vec2(0.0));\n"
                         "  vec4 o = e >= 0.0 ? (vec4(e, e, e, 0.0) + t) * C : vec4(e, e, e, 0.0) + C * t;\n"
                         "  gl_FragColor = vec4(o.rgb, C.a * t.a);\n");
}

std::string EmbossColour() {
  constexpr float Step = 2.0f / 2048;
  return Program("", "  vec4 s = " + NeighbourSum(1, Step, Step, "") + " / 5.0 - " + NeighbourSum(-1, Step, Step, "") +
                         " / 5.0;\n"
                         "  vec4 t = tex(vec2(0.0));\n"
                         "  gl_FragColor = vec4(s.rgb + C.rgb * t.rgb, C.a * t.a);\n");
}

std::string Glow() {
  std::string Sum;
  for (int Y = -1; Y <= 1; ++Y)
    for (int X = -1; X <= 1; ++X)
      if (X != 0 || Y != 0) {
        // The eight neighbours, each cubed so bright texels dominate, are added to half the centre
        // texel; steps are 0.125/1024 along s and 0.125/64 along t.
        Sum += "  n = tex(" + Vec2(X * 0.125f / 1024, Y * 0.125f / 64) + ");\n";
        Sum += "  t += n * n * n / 7.0;\n";
      }
  return Program("", "  vec4 t = tex(vec2(0.0)) * 0.5;\n  vec4 n;\n" + Sum + "  gl_FragColor = C * t;\n");
}

std::string Pixelate() {
  return Program("",
                 "  vec2 p = floor(gl_TexCoord[0].st * 512.0 + 0.5) / 512.0;\n"
                 "  gl_FragColor = C * texture2D(decal, p);\n");
}

// A blurred black silhouette: weights 1 - (i² + j²) / (2 n²) over the (2n + 1)² grid of steps.
std::string Shadow(int ARadius) {
  std::string Body =
      "  vec2 p = gl_TexCoord[0].st - float(" + std::to_string(ARadius) + ") * STEP2;\n  float a = 0.0;\n";
  float WeightSum = 0;
  for (int I = -ARadius; I <= ARadius; ++I) {
    for (int J = -ARadius; J <= ARadius; ++J) {
      // ARadius must be positive. With radius 1 the centre weighs 1, the edges 0.5 and the corners
      // 0, so the sum is 3; zero-weight taps are still emitted.
      const float W = 1.0f - static_cast<float>(I * I + J * J) / static_cast<float>(2 * ARadius * ARadius);
      WeightSum += W;
      Body += "  a += texture2D(decal, p + vec2(float(" + std::to_string(J + ARadius) + "), float(" +
              std::to_string(I + ARadius) + ")) * STEP2).a * " + GlslFloat(W) + ";\n";
    }
  }
  Body += "  gl_FragColor = vec4(0.0, 0.0, 0.0, a / " + GlslFloat(WeightSum) + " * C.a);\n";
  return Program("uniform vec2 STEP2;\n", Body);
}

std::string BlurBehind() {
  std::string Sum;
  for (int Y = -1; Y <= 1; ++Y)
    for (int X = -1; X <= 1; ++X)
      Sum += "  s += tex(vec2(" + GlslFloat(static_cast<float>(X)) + " * BLURF.x, " + GlslFloat(static_cast<float>(Y)) +
             " * BLURF.y));\n";
  return Program("uniform vec4 BLURI;\nuniform vec4 BLURF;\n",
                 "  vec4 s = vec4(0.0);\n" + Sum + "  gl_FragColor = vec4(s.rgb / 9.0, C.a);\n");
}

// One-dimensional blur with weights 1 - |i| / n along x or y.
std::string BlurLine(int ARadius, bool AAlongX) {
  std::string Body = "  vec4 s = vec4(0.0);\n";
  float WeightSum = 0;
  for (int I = -ARadius; I <= ARadius; ++I) {
    // Radius 4 gives weights 0.25, 0.5, 0.75, 1 and back down, summing to 4; the two end taps
    // weigh 0 and are left out of the source.
    const float W = 1.0f - static_cast<float>(std::abs(I)) / static_cast<float>(ARadius);
    WeightSum += W;
    if (W == 0) continue;
    const std::string Offset = GlslFloat(static_cast<float>(I)) + " * STEP";
    Body += "  s += tex(vec2(" + (AAlongX ? Offset + ", 0.0" : "0.0, " + Offset) + ")) * " + GlslFloat(W) + ";\n";
  }
  Body += "  gl_FragColor = vec4(s.rgb / " + GlslFloat(WeightSum) + ", C.a);\n";
  return Program("uniform float STEP;\n", Body);
}

// Radius by quality 0..4; 0 = no program at that quality.
using TRadii = std::array<int, 5>;
// Quality 3 gives a shadow of radius 4 (a 9 x 9 grid, 81 taps) and line blurs of radius 4; shadows
// start at level 2, line blurs at 3.
constexpr TRadii ShadowRadius{0, 0, 1, 4, 7};
constexpr TRadii BlurLineRadius{0, 0, 0, 4, 12};

}  // namespace

const std::vector<std::string>& ShaderProgramNames() {
  static const std::vector<std::string> Names{
      "none",        "shadow", "blurbehind", "blurshadow",           "emboss64",    "emboss32",
      "embossalpha", "emboss", "glow",       "pixelate128posterize", "blurbehindx", "blurbehindy"};
  return Names;
}

std::string GlslFloat(float AValue) {
  char Buffer[64];
  // to_chars ignores the locale and gives the shortest exact text; a whole number comes out
  // without a point, so 1.0f gives "1" and then "1.0".
  const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), AValue, std::chars_format::fixed);
  std::string Text(Buffer, Result.ptr);
  if (Text.find('.') == std::string::npos) Text += ".0";
  return Text;
}

TCVCgProgram TCgPrograms::GetCg(const std::string& AName, int AQuality) const {
  TCVCgProgram P{AName, AQuality, "glsl120", ""};
  // An invalid quality still yields the quality-free programs, which are tested first; Q is only
  // an index and stays 0 then, and the other names come back empty.
  const bool Valid = AQuality >= 0 && AQuality <= 4;
  const std::size_t Q = Valid ? static_cast<std::size_t>(AQuality) : 0;
  if (AName == "none")
    P.Code = None();
  else if (AName == "blurshadow")
    P.Code = BlurShadow();
  else if (AName == "emboss64")
    P.Code = EmbossFixed(2.0f / 64);
  else if (AName == "emboss32")
    P.Code = EmbossFixed(2.0f / 32);
  else if (AName == "embossalpha")
    P.Code = EmbossAlpha();
  else if (AName == "emboss")
    P.Code = EmbossColour();
  else if (AName == "glow")
    P.Code = Glow();
  else if (AName == "pixelate128posterize")
    P.Code = Pixelate();
  else if (!Valid)
    return P;
  else if (AName == "shadow" && ShadowRadius[Q] > 0)
    P.Code = Shadow(ShadowRadius[Q]);
  else if (AName == "blurbehind" && Q >= 1)
    P.Code = BlurBehind();
  else if (AName == "blurbehindx" && BlurLineRadius[Q] > 0)
    P.Code = BlurLine(BlurLineRadius[Q], true);
  else if (AName == "blurbehindy" && BlurLineRadius[Q] > 0)
    P.Code = BlurLine(BlurLineRadius[Q], false);
  return P;
}
