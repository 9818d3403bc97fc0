#include "screens/songs/SongsLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
// Rounded half to even; what cannot be rounded counts as 0.
float Whole(float AValue) { return std::isfinite(AValue) ? std::nearbyint(AValue) : 0.0f; }

// Integer division rounding towards minus infinity (rows of negative indices do not occur, but
// the keep-visible rule must not misbehave if they do).
int FloorDiv(int A, int B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
}  // namespace

TCoverPlace RoulettePlace(int AVisibleIndex, float AScroll, int AVisibleCount, const TCoverTheme& ATheme,
                          float AAspectW) {
  TCoverPlace P;
  if (AVisibleCount <= 0 || AAspectW <= 0) return P;
  const float N = static_cast<float>(AVisibleCount);
  const float Angle = (static_cast<float>(AVisibleIndex) - AScroll) * 2.0f * std::numbers::pi_v<float> / N;
  const float Z = (std::cos(Angle) + 1.0f) / 2.0f;
  const float K = (2.0f * Z + 1.0f) / 3.0f;
  const float H = ATheme.H * K;
  const float W = H / AAspectW;
  const float X = K * std::sin(Angle) * (N * ATheme.H * 0.185f) / AAspectW + ATheme.X - W / 2.0f;
  const float Y = (ATheme.H - H) * 0.5f + ATheme.Y;
  P.X = Whole(X);
  P.Y = Whole(Y);
  P.W = Whole(W);
  P.H = Whole(H);
  // The depth stays fractional: rounded, every cover of the ring would share two depths and
  // the back covers could be drawn over the front ones.
  P.Z = Z;
  P.Reflection = ATheme.Reflections;
  P.ReflectionSpacing = ATheme.Reflections && ATheme.H > 0 ? 5.0f * H / ATheme.H : 0.0f;
  P.Visible = true;
  return P;
}

TChessGrid ChessGrid(const TChessTheme& ATheme, int ACountH, float AAspectW) {
  TChessGrid G;
  const int CountH = std::max(1, ACountH);
  // A small theme height would give a cell of 0 or less (and endless columns): one unit at least.
  G.Cell = std::max(1.0f, (ATheme.H - 10.0f) / (static_cast<float>(CountH) + 0.5f));
  if (!std::isfinite(G.Cell)) G.Cell = 1;
  const float Usable = ATheme.W * AAspectW + ATheme.WS - 10.0f - G.Cell / 2.0f;
  const float Columns = std::floor(Usable / G.Cell);
  G.CountW = std::isfinite(Columns) ? static_cast<int>(std::clamp(Columns, 1.0f, 10000.0f)) : 1;
  const float GX = G.Cell / 4.0f + ATheme.XS + 5.0f;
  G.Top = G.Cell / 4.0f + ATheme.Y + 5.0f;
  G.Left = (Usable - static_cast<float>(G.CountW) * G.Cell) / 2.0f + GX;
  return G;
}

TCoverPlace ChessPlace(const TChessGrid& AGrid, int AVisibleIndex, int AButton, int AButtonCount, int ATopLine,
                       int ACountH, bool ASelected, bool AReflections) {
  TCoverPlace P;
  const int CountW = std::max(1, AGrid.CountW);
  const int Column = AVisibleIndex % CountW;
  const int Row = AVisibleIndex / CountW;
  const float C = AGrid.Cell;
  P.X = C * static_cast<float>(Column) + AGrid.Left;
  P.Y = C * static_cast<float>(Row - ATopLine) + AGrid.Top;
  P.W = P.H = C;
  // One button alone has depth 0 (no 0/0).
  P.Z = AButtonCount > 1 ? static_cast<float>(AButton) / static_cast<float>(AButtonCount - 1) / 10.0f : 0.0f;
  P.Visible = Row >= ATopLine && Row < ATopLine + ACountH;
  P.Reflection = AReflections;
  P.ReflectionSpacing = 0;
  if (ASelected) {
    // Half as large again, moved a quarter cell left and drawn above the others; its top stays,
    // so it never reaches over the texts above the board.
    P.X -= C / 4.0f;
    P.W = P.H = C * 1.5f;
    P.Z += 1.0f;
  }
  return P;
}

int ChessKeepVisible(int AVisibleIndex, int ACountW, int ACountH, int ATopLine) {
  const int R = FloorDiv(AVisibleIndex, std::max(1, ACountW)) - ATopLine;
  if (R >= ACountH) return ATopLine + R - ACountH + 1;
  if (R < 0) return ATopLine + R;
  return ATopLine;
}

int ChessUpSteps(int AVisibleIndex, int ACountW) { return AVisibleIndex >= ACountW ? ACountW : 0; }

int ChessDownSteps(int AVisibleIndex, int ACountW, int AVisibleCount) {
  return AVisibleIndex + ACountW < AVisibleCount ? ACountW : 0;
}

int ChessPageUpSteps(int AVisibleIndex, int ACountW, int ACountH) {
  return std::max(0, std::min(AVisibleIndex, ACountW * ACountH));
}

int ChessPageDownSteps(int AVisibleIndex, int ACountW, int ACountH, int AVisibleCount) {
  const int Page = ACountW * ACountH;
  if (AVisibleIndex + Page > AVisibleCount - 1) return std::max(0, AVisibleCount - AVisibleIndex - 1);
  return Page;
}

float EaseScroll(float ACurrent, float ATarget, float ATimeSkip) {
  return ACurrent + (ATarget - ACurrent) * std::min(1.0f, 7.0f * ATimeSkip);
}

void WrapScroll(float& ATarget, float& ACurrent, int ACount) {
  if (ACount <= 0) return;
  const float N = static_cast<float>(ACount);
  const float Turns = std::floor(ATarget / N);
  if (Turns == 0 || !std::isfinite(Turns)) return;
  ATarget -= Turns * N;
  ACurrent -= Turns * N;
}

TTimerStep AdvanceTimers(TSelectionTimers& ATimers, float ATimeSkip, float AFullCoverTime, float APreviewTime) {
  TTimerStep S;
  const float Step = std::max(0.0f, ATimeSkip);
  S.LoadFullCover = ATimers.CoverTime < AFullCoverTime && ATimers.CoverTime + Step >= AFullCoverTime;
  ATimers.CoverTime += Step;
  S.FullCoverAlpha = std::clamp((ATimers.CoverTime - AFullCoverTime) * 2.0f, 0.0f, 1.0f);
  S.StartPreview = ATimers.SongTime < APreviewTime && ATimers.SongTime + Step >= APreviewTime;
  ATimers.SongTime += Step;
  return S;
}

float ItemProgress(int AIndex, int ACount) {
  if (ACount <= 1) return 1.0f;
  return std::clamp(static_cast<float>(AIndex) / static_cast<float>(ACount - 1), 0.0f, 1.0f);
}

std::string NumberText(int ANumber, int ATotal) { return std::to_string(ANumber) + "/" + std::to_string(ATotal); }

std::string SortingKey(int ASortOrder) {
  static constexpr std::array<const char*, 6> Names = {"EDITION", "GENRE", "LANGUAGE", "FOLDER", "TITLE", "ARTIST"};
  if (ASortOrder < 0 || ASortOrder >= static_cast<int>(Names.size())) return "SING_SONG_SORTING_BY";
  return std::string("SING_SONG_SORTING_BY") + Names[static_cast<std::size_t>(ASortOrder)];
}

std::string FilterText(const std::string& AFilter, const std::string& ALabel) {
  return AFilter.empty() ? std::string() : ALabel + ": " + AFilter;
}
