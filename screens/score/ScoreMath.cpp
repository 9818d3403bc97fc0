/*
 * Pure functions behind the score screen, sharing nothing but fixed tables: each takes plain
 * numbers and returns a value, with TScoreBar the only state, owned by its caller.
 */
#include "screens/score/ScoreMath.h"

#include <algorithm>
#include <array>
#include <cmath>

float ScoreBarTarget(int ATotal, int AMax) {
  if (AMax <= 0) return 0.0f;
  // 12000 out of 10000 gives 1, and a negative total gives 0.
  return std::clamp(static_cast<float>(ATotal) / static_cast<float>(AMax), 0.0f, 1.0f);
}

void TScoreBar::SetTarget(float AValue) {
  // Both values sit below 0, so Growing() holds even for a target of 0.
  PositionLast = -2e-10f;
  Position = -1e-10f;
  Target = AValue;
}

void TScoreBar::Model(float ATimeSkip) {
  PositionLast = Position;
  // At 0.3 per second, a 0.5 s step adds 0.15; any overshoot is cut back to the target on the next
  // line.
  if (Target > Position) Position += ATimeSkip * GrowPerSecond;
  if (Position > Target) Position = Target;
}

TBarGeometry ScoreBarGeometry(float APosition, float AY2, float AH2, float AH3, float ACapTexY1, float ACapTexY2) {
  TBarGeometry G;
  // D is the fill's height over frame plus cap, and the body gets what lies beyond the cap's
  // height: AH2 100, AH3 20 and position 0.5 give D 60, a body 40 high at AY2 + 60 and the cap at
  // AY2 + 40.
  const float D = APosition * (AH2 + AH3);
  G.BodyH = D - AH3;
  // A negative body height means the fill has not yet passed the cap's height.
  G.BodyVisible = G.BodyH >= 0;
  G.BodyY = AY2 + AH2 - G.BodyH;
  if (D < AH3) {
    // Only part of the cap fits: cut its texture to match (no cut for a cap without height).
    // The bar starts a hair below empty; no negative heights.
    G.CapH = std::max(D, 0.0f);
    G.CapY = AY2 + AH2 - G.CapH;
    G.CapTexY1 = ACapTexY1;
    // D 5 of a cap 20 high keeps a quarter of the cap's texture height.
    G.CapTexY2 = AH3 > 0 ? G.CapH / AH3 * ACapTexY2 : ACapTexY2;
  } else {
    G.CapH = AH3;
    G.CapTexY1 = 0;
    G.CapTexY2 = ACapTexY2;
    G.CapY = G.BodyY - AH3;
  }
  return G;
}

std::vector<int> CardTemplates(int ACards) {
  switch (ACards) {
    case 1:
      return {0};
    case 2:
      return {1, 2};
    case 3:
      return {3, 3, 3};
    case 4:
    case 5:
    case 6:
      return std::vector<int>(static_cast<std::size_t>(ACards), 4);
    default:
      // No cards, or more than six, give no templates.
      return {};
  }
}

TCardPoint CardPosition(int ACards, int AIndex) {
  static const std::array<std::vector<TCardPoint>, 6> Places{{
      {{173, 130}},
      {{18, 130}, {387, 130}},
      {{20, 160}, {280, 160}, {540, 160}},
      {{110, 120}, {110, 340}, {450, 120}, {450, 340}},
      {{20, 120}, {110, 340}, {280, 120}, {450, 340}, {540, 120}},
      {{20, 120}, {20, 340}, {280, 120}, {280, 340}, {540, 120}, {540, 340}},
  }};
  if (ACards < 1 || ACards > 6 || AIndex < 0 || AIndex >= ACards) return {};
  return Places[static_cast<std::size_t>(ACards - 1)][static_cast<std::size_t>(AIndex)];
}

namespace {

std::string WithDots(int AValue) {
  std::string S = std::to_string(AValue);
  // A dot before each group of three: 1234567 gives "1.234.567" and 12345 gives "12.345".
  if (S.size() > 3) S.insert(S.size() - 3, ".");
  if (S.size() >= 8) S.insert(S.size() - 7, ".");
  return S;
}

}  // namespace

std::string FormatScore(int AValue, int AWidth, bool ADynamic) {
  if (ADynamic) return WithDots(AValue);
  std::string S = std::to_string(AValue);
  // 42 at width 4 becomes "0042"; longer values stay whole.
  if (static_cast<int>(S.size()) < AWidth) S.insert(0, static_cast<std::size_t>(AWidth) - S.size(), '0');
  return S;
}

std::string FormatTop5Score(int AValue, bool ADynamic) { return ADynamic ? WithDots(AValue) : std::to_string(AValue); }

std::string RatingKey(int ATotal, bool ADynamic) {
  // Dynamic totals are divided by 1000 and rounded first, so 7,500,000 looks up 7500 and finds
  // SING_RATING_LEAD_SINGER.
  const long T = ADynamic ? std::lround(std::nearbyint(ATotal / 1000.0)) : ATotal;
  struct TRow {
    long Low, High;
    const char* Key;
  };
  static constexpr std::array<TRow, 9> Rows{{
      {-2147483647L, 2000, "SING_RATING_DEAF"},
      {2010, 4000, "SING_RATING_AMATEUR"},
      {4010, 5000, "SING_RATING_WANNABE"},
      {5010, 6000, "SING_RATING_BACKING_SINGER"},
      {6010, 7000, "SING_RATING_RISING"},
      {7010, 8000, "SING_RATING_LEAD_SINGER"},
      {8010, 9000, "SING_RATING_HIT_ARTIST"},
      {9010, 9800, "SING_RATING_SUPERSTAR"},
      {9810, 10000, "SING_RATING_CANTOVO"},
  }};
  for (const TRow& R : Rows)
    if (T >= R.Low && T <= R.High) return R.Key;
  return {};
}

std::string DifficultyKey(int ADifficulty) {
  static constexpr std::array<const char*, 4> Names{"SING_EASY", "SING_MEDIUM", "SING_HARD", "SING_DYNAMIC"};
  // -1 gives SING_EASY and 7 gives SING_DYNAMIC.
  return Names[static_cast<std::size_t>(std::clamp(ADifficulty, 0, 3))];
}
