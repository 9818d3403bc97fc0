#pragma once
// The score screen's pure maths: bar targets and growth, the bar's body and cap geometry, the
// card templates and places, score texts and rating words.
#include <string>
#include <vector>

// ATotal / AMax as floats, clamped to 0..1; 0 when the maximum is not positive.
float ScoreBarTarget(int ATotal, int AMax);

// One bar's fill state; a full bar takes 1 / GrowPerSecond seconds.
struct TScoreBar {
  static constexpr float GrowPerSecond = 0.3f;
  float Position = 0;
  float PositionLast = 0;
  float Target = 0;
  // Starts just below empty so the first step always draws.
  void SetTarget(float AValue);
  void Model(float ATimeSkip);
  bool Growing() const { return Target > Position; }
};

// Geometry of the body (static 4) and the cap (static 5) for a fill, with H2 and H3 the heights
// of the frame and the cap template and Y2 the frame's top.
struct TBarGeometry {
  bool BodyVisible = true;
  float BodyH = 0;
  float BodyY = 0;
  float CapH = 0;
  float CapY = 0;
  float CapTexY1 = 0;
  float CapTexY2 = 0;
};
TBarGeometry ScoreBarGeometry(float APosition, float AY2, float AH2, float AH3, float ACapTexY1, float ACapTexY2);

// Card template index (0..4) for each card on a screen holding ACards cards.
std::vector<int> CardTemplates(int ACards);
struct TCardPoint {
  float X = 0;
  float Y = 0;
};
// The place of card AIndex among ACards cards on one screen; (0, 0) outside 1..6.
TCardPoint CardPosition(int ACards, int AIndex);

// A score as the cards show it: zero-padded to AWidth, or with dots in Dynamic.
std::string FormatScore(int AValue, int AWidth, bool ADynamic);
// The score as the top-five list shows it: plain decimal, dots in Dynamic.
std::string FormatTop5Score(int AValue, bool ADynamic);
// The translation key of the rating word for a total ("" between the ranges and above them).
std::string RatingKey(int ATotal, bool ADynamic);
// "Easy", "Medium", "Hard", "Dynamic" upper-cased with "SING_" before (clamped to 0..3).
std::string DifficultyKey(int ADifficulty);
