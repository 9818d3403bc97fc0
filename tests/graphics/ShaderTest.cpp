// The shader effects on the offscreen llvmpipe context: every program compiles at every quality,
// the quality rules hold, and each program's output is read back from a small area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphics/shaders/Cg.h"
#include "tests/graphics/GLFixture.h"

namespace {

// A texture made in the test, freed with it.
struct TTestTexture {
  GLuint Name = 0;
  TTestTexture(int AW, int AH, const std::function<std::array<float, 4>(int, int)>& APixel) {
    std::vector<std::uint8_t> Data;
    for (int Y = 0; Y < AH; ++Y)
      for (int X = 0; X < AW; ++X)
        for (float C : APixel(X, Y)) Data.push_back(static_cast<std::uint8_t>(std::lround(C * 255)));
    glGenTextures(1, &Name);
    glBindTexture(GL_TEXTURE_2D, Name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AW, AH, 0, GL_RGBA, GL_UNSIGNED_BYTE, Data.data());
  }
  ~TTestTexture() { glDeleteTextures(1, &Name); }
};

class ShaderTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Programs = std::make_unique<TCg>();
    Programs->Initialize();
    ASSERT_TRUE(Programs->IsPixelShaderAvailable());
  }
  void TearDown() override {
    Programs.reset();
    GLTest::TearDown();
  }
  // A quad with the texture window (S1, T1)-(S2, T2) in vertex colour AColor.
  static void Draw(float AX, float AY, float AW, float AH, std::array<float, 4> AColor, float AS1 = 0, float AT1 = 0,
                   float AS2 = 1, float AT2 = 1) {
    glColor4f(AColor[0], AColor[1], AColor[2], AColor[3]);
    glBegin(GL_QUADS);
    glTexCoord2f(AS1, AT1);
    glVertex2f(AX, AY);
    glTexCoord2f(AS1, AT2);
    glVertex2f(AX, AY + AH);
    glTexCoord2f(AS2, AT2);
    glVertex2f(AX + AW, AY + AH);
    glTexCoord2f(AS2, AT1);
    glVertex2f(AX + AW, AY);
    glEnd();
  }
  std::unique_ptr<TCg> Programs;
};

TEST_F(ShaderTest, EveryProgramCompilesAtEveryQuality) {
  for (int Q = 0; Q <= 4; ++Q) {
    TCg Cg;
    Cg.Initialize();
    if (Q > 0) {
      ASSERT_TRUE(Cg.SetQuality(Q)) << Q;
    }
    int Count = 0;
    for (const TCGFragment& F : Cg.CGFragments) {
      const bool HasSource = !Cg.CgPrograms.GetCg(F.Name, Q).Code.empty();
      EXPECT_EQ(F.Enabled, HasSource) << F.Name << " at quality " << Q;
      Count += F.Enabled;
    }
    // 8 programs exist at every level; blurbehind from 1, shadow from 2, the two-pass blur from 3.
    const int Expected[] = {8, 9, 10, 12, 12};
    EXPECT_EQ(Count, Expected[Q]) << Q;
  }
}

TEST_F(ShaderTest, QualityRules) {
  EXPECT_EQ(Programs->Quality(), 0);
  EXPECT_FALSE(Programs->SetQuality(0));  // the current level
  EXPECT_FALSE(Programs->SetQuality(5));
  EXPECT_FALSE(Programs->SetQuality(-1));
  // At quality 0 nothing starts, though the level-free programs are compiled.
  EXPECT_TRUE(Programs->Fragment("emboss64")->Enabled);
  EXPECT_FALSE(Programs->StartCg("emboss64"));
  ASSERT_TRUE(Programs->SetQuality(1));
  EXPECT_FALSE(Programs->StartCg("shadow"));  // no source at level 1
  EXPECT_TRUE(Programs->StartCg("blurbehind"));
  Programs->StopCg("blurbehind");
  EXPECT_TRUE(Programs->StartCg("EMBOSS64"));  // names in any case
  Programs->StopCg("emboss64");
  EXPECT_FALSE(Programs->StartCg("nosuchprogram"));
  // Asking again for the level in use keeps it.
  EXPECT_EQ(Programs->SetQualityAutoLow(1), 1);
  EXPECT_EQ(Programs->Quality(), 1);
}

TEST_F(ShaderTest, AutoLowSettlesOnTheHighestLevelThatCompiles) {
  // A driver that rejects the radius-7 shadow of level 4.
  Programs->OnSource = [this](const std::string& AName, int AQuality) {
    if (AName == "shadow" && AQuality == 4) return std::string("#version 120\nvoid main() { broken }\n");
    return Programs->CgPrograms.GetCg(AName, AQuality).Code;
  };
  EXPECT_EQ(Programs->SetQualityAutoLow(4), 3);
  EXPECT_EQ(Programs->Quality(), 3);
  EXPECT_TRUE(Programs->Fragment("shadow")->Enabled);
  EXPECT_EQ(Programs->SetQualityAutoLow(3), 3);
}

TEST_F(ShaderTest, UniformTextureGivesEachProgramsFormula) {
  ASSERT_TRUE(Programs->SetQuality(4));
  const std::array<float, 4> T{0.8f, 0.4f, 0.2f, 1}, C{0.5f, 1, 1, 1};
  TTestTexture Texture(8, 8, [&T](int, int) { return T; });
  using TRgb3 = std::array<float, 3>;
  const auto Times = [&](float AK) { return TRgb3{C[0] * T[0] * AK, C[1] * T[1] * AK, C[2] * T[2] * AK}; };
  const auto Glow = [&] {
    TRgb3 Out;
    for (int I = 0; I < 3; ++I) Out[static_cast<std::size_t>(I)] = C[I] * (T[I] * 0.5f + 8 * T[I] * T[I] * T[I] / 7);
    return Out;
  };
  const TRgb3 Texel{T[0], T[1], T[2]};
  const std::pair<const char*, TRgb3> Cases[] = {
      {"none", Times(1)},        {"blurshadow", Times(0.5f)},
      {"emboss64", Times(1)},    {"emboss32", Times(1)},
      {"embossalpha", Times(1)}, {"emboss", Times(1)},
      {"glow", Glow()},          {"pixelate128posterize", Times(1)},
      {"blurbehind", Texel},     {"blurbehindx", Texel},
      {"blurbehindy", Texel},    {"shadow", {0, 0, 0}},
  };
  glDisable(GL_BLEND);
  for (const auto& [Name, Expected] : Cases) {
    Gfx->ClearBackground({0, 0, 1});
    glBindTexture(GL_TEXTURE_2D, Texture.Name);
    ASSERT_TRUE(Programs->StartCg(Name)) << Name;
    Draw(10, 10, 16, 16, C);
    Programs->StopCg(Name);
    const TPixel P = VirtualPixel(18, 18);
    for (std::size_t I = 0; I < 3; ++I) EXPECT_NEAR(P[I], Expected[I] * 255, 3) << Name << " channel " << I;
  }
  glEnable(GL_BLEND);
}

// An opaque 16 x 16 square in a transparent 32 x 32 texture, drawn 2:1 at (100, 100).
TEST_F(ShaderTest, ShadowBlursTheSilhouetteByQuality) {
  TTestTexture Square(32, 32, [](int X, int Y) {
    const bool In = X >= 8 && X < 24 && Y >= 8 && Y < 24;
    return std::array<float, 4>{1, 1, 1, In ? 1.0f : 0.0f};
  });
  const auto Shade = [&](int AQuality, float AX) {
    if (Programs->Quality() != AQuality) Programs->SetQuality(AQuality);
    Gfx->ClearBackground({1, 1, 1});
    glBindTexture(GL_TEXTURE_2D, Square.Name);
    EXPECT_TRUE(Programs->StartCg("shadow"));
    Programs->SetCgParam2("shadow", "STEP2", 1.0f / 64, 1.0f / 64);  // one screen pixel
    Draw(100, 100, 64, 64, {0, 0, 0, 1});
    Programs->StopCg("shadow");
    return VirtualPixel(AX, 132)[0];
  };
  // The square covers x 116..148 on screen.
  EXPECT_LT(Shade(4, 132), 10);                            // inside: black
  EXPECT_EQ(Shade(4, 101), 255);                           // 15 pixels away: untouched
  const int Near4 = Shade(4, 112), Near2 = Shade(2, 112);  // 4 pixels outside the edge
  EXPECT_LT(Near4, 250);                                   // radius 7 reaches it
  EXPECT_EQ(Near2, 255);                                   // radius 1 does not
  const int Edge = Shade(4, 117);
  EXPECT_GT(Edge, 10);
  EXPECT_LT(Edge, 245);
}

TEST_F(ShaderTest, TwoPassBlurRunsAlongItsAxis) {
  ASSERT_TRUE(Programs->SetQuality(4));
  // Black then white halves along x (1024 texels), and the same along y.
  TTestTexture AlongX(1024, 1, [](int X, int) {
    return X < 512 ? std::array<float, 4>{0, 0, 0, 1} : std::array<float, 4>{1, 1, 1, 1};
  });
  TTestTexture AlongY(1, 1024, [](int, int Y) {
    return Y < 512 ? std::array<float, 4>{0, 0, 0, 1} : std::array<float, 4>{1, 1, 1, 1};
  });
  glDisable(GL_BLEND);
  // 512 texels from s = 0.25 over 512 pixels: the edge is at x = 356 (STEP is 1/1024 for 800 pixels).
  const auto Row = [&](const char* AName, GLuint ATexture, bool AX, float AAt) {
    Gfx->ClearBackground({0, 0, 1});
    glBindTexture(GL_TEXTURE_2D, ATexture);
    EXPECT_TRUE(Programs->StartCg(AName));
    if (AX)
      Draw(100, 100, 512, 20, {1, 1, 1, 1}, 0.25f, 0, 0.75f, 1);
    else
      Draw(100, 20, 20, 512, {1, 1, 1, 1}, 0, 0.25f, 1, 0.75f);
    Programs->StopCg(AName);
    return AX ? VirtualPixel(AAt, 110)[0] : VirtualPixel(110, AAt)[0];
  };
  EXPECT_EQ(Row("blurbehindx", AlongX.Name, true, 330), 0);
  EXPECT_EQ(Row("blurbehindx", AlongX.Name, true, 380), 255);
  const int NearX = Row("blurbehindx", AlongX.Name, true, 351);
  EXPECT_GT(NearX, 5);
  EXPECT_LT(NearX, 128);
  const int NearY = Row("blurbehindy", AlongY.Name, false, 271);  // the edge at y = 276
  EXPECT_GT(NearY, 5);
  EXPECT_LT(NearY, 128);
  // The x blur leaves a texture that changes only along y untouched.
  EXPECT_EQ(Row("blurbehindx", AlongY.Name, false, 271), 0);
  glEnable(GL_BLEND);
}

TEST_F(ShaderTest, EmbossLightsOneEdgeAndShadesTheOther) {
  ASSERT_TRUE(Programs->SetQuality(4));
  // White square (texels 16..47) with alpha in a 64 x 64 texture, drawn 4:1: edges at 164 and 292.
  TTestTexture Square(64, 64, [](int X, int Y) {
    const bool In = X >= 16 && X < 48 && Y >= 16 && Y < 48;
    return std::array<float, 4>{1, 1, 1, In ? 1.0f : 0.0f};
  });
  Gfx->ClearBackground({0, 0, 0});
  glBindTexture(GL_TEXTURE_2D, Square.Name);
  ASSERT_TRUE(Programs->StartCg("emboss64"));
  Draw(100, 100, 256, 256, {0.5f, 0.5f, 0.5f, 1});
  Programs->StopCg("emboss64");
  const int Left = VirtualPixel(166, 228)[0], Middle = VirtualPixel(228, 228)[0], Right = VirtualPixel(290, 228)[0];
  EXPECT_NEAR(Middle, 128, 3);
  EXPECT_GT(Left, Middle + 40);
  EXPECT_LT(Right, Middle - 40);
}

TEST(ShaderSources, NumbersUseAPeriod) {
  const std::pair<float, const char*> Cases[] = {
      {0.5f, "0.5"}, {1, "1.0"}, {0, "0.0"}, {-2, "-2.0"}, {2.0f / 2048, "0.0009765625"}, {0.96875f, "0.96875"}};
  for (const auto& [Value, Text] : Cases) EXPECT_EQ(GlslFloat(Value), Text);
  const std::string Shadow = TCgPrograms().GetCg("shadow", 3).Code;
  EXPECT_NE(Shadow.find("0.9375"), std::string::npos);  // weight of a neighbour at radius 4
  EXPECT_TRUE(TCgPrograms().GetCg("shadow", 1).Code.empty());
  EXPECT_TRUE(TCgPrograms().GetCg("blurbehindx", 2).Code.empty());
}

}  // namespace
