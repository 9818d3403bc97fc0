/*
 * Turns a TDrawObject into screen quads in steps that callers chain: ObjectCorners places and
 * rotates the box, HorizontallyVisible culls it, TextureWindow gives its texture rectangle, and
 * SlicePieces splits corners and window into one or three textured pieces. ReflectionQuad and
 * ShadowQuad derive further quads from the same corners and window. ShadowTextureStep then sizes
 * the shadow blur's taps from the shadow quad.
 */
#include "graphics/draw/DrawGeometry.h"

#include <algorithm>
#include <cmath>

// Align 0 puts the left edge at X, 1 centres the box on X and 2 puts the right edge at X; only the
// WS and XS parts are divided by AAspectW. For Align 1, X 100, W 40, WS 0, XS 0 and Size 1: Left
// 80, Right 120. Size grows the box vertically about its middle: Y 10, H 20 and Size 2 give Top 0
// and Bottom 40.
TCorners ObjectCorners(const TDrawObject& D, float AAspectW, float AX, float AY) {
  const float Left = (D.XS - D.Align / 2 * D.WS * D.Size) / AAspectW + D.X - D.Align * D.Size * D.W / 2;
  const float Right = ((1 - D.Align / 2) * D.WS * D.Size + D.XS) / AAspectW + D.X + (1 - D.Align / 2) * D.Size * D.W;
  const float Top = D.Y - (D.Size - 1) * D.H / 2;
  const float Bottom = D.Y + D.H + (D.Size - 1) * D.H / 2;
  TCorners C{{{Left, Top}, {Left, Bottom}, {Right, Bottom}, {Right, Top}}};
  // The offset is added only after rotation, so AX and AY never move the pivot.
  if (D.Rot != 0) {
    const float CX = D.X + D.W / 2, CY = D.Y + D.H / 2;
    const float Cos = std::cos(D.Rot), Sin = std::sin(D.Rot);
    for (TVec2& P : C) {
      const float DX = P.X - CX, DY = P.Y - CY;
      P = {CX + Cos * DX - Sin * DY, CY + Sin * DX + Cos * DY};
    }
  }
  for (TVec2& P : C) {
    P.X += AX;
    P.Y += AY;
  }
  return C;
}

bool HorizontallyVisible(const TCorners& C, float ARenderW) {
  // An object is culled only when all four corners lie left of 0 or all lie right of ARenderW; a
  // quad spanning the whole width still passes.
  const bool AnyRight = std::any_of(C.begin(), C.end(), [](const TVec2& P) { return P.X >= 0; });
  const bool AnyLeft = std::any_of(C.begin(), C.end(), [ARenderW](const TVec2& P) { return P.X <= ARenderW; });
  return AnyRight && AnyLeft;
}

TTexRect TextureWindow(const TDrawObject& D) {
  // TexW and TexH are written into the object by DrawWith from the texture entry, so this must run
  // after that write.
  return {D.TexX1 * D.TexW, D.TexX2 * D.TexW, D.TexY1 * D.TexH, D.TexY2 * D.TexH};
}

namespace {

TQuadPiece Piece(TVec2 A, TVec2 B, TVec2 Cc, TVec2 Dd, float S1, float S2, float T1, float T2) {
  return {{A, B, Cc, Dd}, {TVec2{S1, T1}, TVec2{S1, T2}, TVec2{S2, T2}, TVec2{S2, T1}}};
}

TVec2 Shift(TVec2 P, float DX, float DY) { return {P.X + DX, P.Y + DY}; }

}  // namespace

std::optional<std::vector<TQuadPiece>> SlicePieces(const std::string& ASlice, const TCorners& C, const TTexRect& T) {
  // An empty name draws the whole quad as one piece.
  if (ASlice.empty()) return std::vector<TQuadPiece>{Piece(C[0], C[1], C[2], C[3], T.S1, T.S2, T.T1, T.T2)};
  if (ASlice == "width") {
    // Both ends stay undistorted: each end cap is half the quad's height wide and takes a quarter
    // of the texture, and only the middle stretches. A 200 x 40 quad with S 0..1 gets caps 0..20
    // and 180..200 that use S 0..0.25 and 0.75..1.
    const float H = (C[1].Y - C[0].Y) / 2;
    const float SA = T.S1 + 0.25f * (T.S2 - T.S1), SB = T.S1 + 0.75f * (T.S2 - T.S1);
    return std::vector<TQuadPiece>{
        Piece(C[0], C[1], Shift(C[1], H, 0), Shift(C[0], H, 0), T.S1, SA, T.T1, T.T2),
        Piece(Shift(C[0], H, 0), Shift(C[1], H, 0), Shift(C[2], -H, 0), Shift(C[3], -H, 0), SA, SB, T.T1, T.T2),
        Piece(Shift(C[3], -H, 0), Shift(C[2], -H, 0), C[2], C[3], SB, T.S2, T.T1, T.T2)};
  }
  float F = 0;
  if (ASlice == "height2") F = 0.5f;
  if (ASlice == "height4") F = 0.25f;
  if (ASlice == "height8") F = 0.125f;
  // Callers draw nothing when they get nullopt.
  if (F == 0) return std::nullopt;
  // The caps' thickness comes from the width: height4 on a quad 100 wide gives 6.25 at top and
  // bottom, each cap using an eighth of the texture's height.
  const float TopH = F / 2 * (C[3].X - C[0].X) / 2;
  const float BottomH = F / 2 * (C[2].X - C[1].X) / 2;
  const float TA = T.T1 + F / 2 * (T.T2 - T.T1), TB = T.T2 - F / 2 * (T.T2 - T.T1);
  return std::vector<TQuadPiece>{
      Piece(C[0], Shift(C[0], 0, TopH), Shift(C[3], 0, TopH), C[3], T.S1, T.S2, T.T1, TA),
      Piece(Shift(C[0], 0, TopH), Shift(C[1], 0, -BottomH), Shift(C[2], 0, -BottomH), Shift(C[3], 0, TopH), T.S1, T.S2,
            TA, TB),
      Piece(Shift(C[1], 0, -BottomH), C[1], C[2], Shift(C[2], 0, -BottomH), T.S1, T.S2, TB, T.T2)};
}

TReflection ReflectionQuad(const TDrawObject& D, const TCorners& C, const TTexRect& T) {
  // The reflection starts ReflectionSpacing below the left bottom corner and is half the scaled
  // height; its top edge samples T.T2, the texture's bottom, so the picture appears mirrored.
  const float Top = C[1].Y + D.ReflectionSpacing;
  const float Height = D.H * D.Size / 2;
  const float Mid = D.TexY1 + D.TexH * 0.5f;
  TReflection R;
  R.Quad.V = {TVec2{C[0].X, Top}, TVec2{C[1].X, Top + Height}, TVec2{C[2].X, Top + Height}, TVec2{C[3].X, Top}};
  R.Quad.T = {TVec2{T.S1, T.T2}, TVec2{T.S1, Mid}, TVec2{T.S2, Mid}, TVec2{T.S2, T.T2}};
  // Alpha 1 with Reflection 0.6 gives 0.3 at the top edge.
  R.TopAlpha = D.Alpha * 0.5f * D.Reflection;
  return R;
}

std::pair<TCorners, TTexRect> ShadowQuad(const TCorners& C, const TTexRect& T, float APixelW, float APixelH) {
  TCorners S = C;
  S[0] = Shift(C[0], 3 * APixelW, 3 * APixelH);
  S[1] = Shift(C[1], 3 * APixelW, 17 * APixelH);
  S[2] = Shift(C[2], 17 * APixelW, 17 * APixelH);
  S[3] = Shift(C[3], 17 * APixelW, 3 * APixelH);
  // The texture window is scaled about its centre by the quad's growth, so the texture keeps its
  // size on screen and the new margin samples outside 0..1: a quad 100 units wide at one unit per
  // pixel grows to 114, KW is 1.14, and S 0..1 becomes -0.07..1.07. A side of zero length keeps
  // ratio 1 instead of dividing by zero.
  const float OldW = C[3].X - C[0].X, NewW = S[3].X - S[0].X;
  const float OldH = C[1].Y - C[0].Y, NewH = S[1].Y - S[0].Y;
  const float KW = OldW != 0 ? NewW / OldW : 1, KH = OldH != 0 ? NewH / OldH : 1;
  const float SC = (T.S1 + T.S2) / 2, TC = (T.T1 + T.T2) / 2;
  return {S, TTexRect{SC + KW * (T.S1 - SC), SC + KW * (T.S2 - SC), TC + KH * (T.T1 - TC), TC + KH * (T.T2 - TC)}};
}

TVec2 ShadowTextureStep(const TCorners& SC, const TTexRect& ST, float APixelW, float APixelH) {
  const float W = SC[3].X - SC[0].X, H = SC[1].Y - SC[0].Y;
  // Texture units per virtual unit times virtual units per pixel: a range of 1.14 across 114 units
  // at one unit per pixel gives 0.01.
  return {W != 0 ? (ST.S2 - ST.S1) / W * APixelW : 0, H != 0 ? (ST.T2 - ST.T1) / H * APixelH : 0};
}
