/*
 * Pure helpers that the sing screen's data boxes and rating popups call for their texts, colours
 * and positions. Each result depends only on the arguments.
 */
#include "screens/sing/SingHud.h"

#include <algorithm>
#include <array>

std::string ScoreText(int AScore, bool ADynamic) {
  std::string S = std::to_string(AScore);
  if (ADynamic) {
    // In Dynamic the dots are inserted from the right. For 8000000, the first insert gives
    // 8000.000 (size 8), and the second, at size - 7 = 1, gives 8.000.000. The second index counts
    // the first dot already in place.
    if (S.size() > 3) S.insert(S.size() - 3, ".");
    if (S.size() >= 8) S.insert(S.size() - 7, ".");
    return S;
  }
  // Otherwise the score is left-padded with zeros to five digits, so 360 gives 00360. Longer
  // scores stay as they are.
  if (S.size() < 5) S.insert(0, 5 - S.size(), '0');
  return S;
}

std::string LineBonusKey(int AStage) {
  static const std::array<const char*, 9> Keys{"POPUP_AWFUL",  "POPUP_POOR",    "POPUP_BAD",
                                               "POPUP_NOTBAD", "POPUP_NOTBAD",  "POPUP_GOOD",
                                               "POPUP_GREAT",  "POPUP_AWESOME", "POPUP_PERFECT"};
  if (AStage > 8) return {};
  // Stages 3 and 4 both give POPUP_NOTBAD.
  return Keys[static_cast<std::size_t>(std::max(AStage, 0))];
}

TRGBA LineBonusColor(int AStage) {
  const float S = static_cast<float>(std::clamp(AStage, 0, 8));
  // Stage 0 gives red (1, 0, 0) and stage 8 gives (0, 0.8, 0), so green peaks at 0.8, not 1. Stage
  // 4 gives (0.5, 0.4, 0).
  return TRGBA{(8 - S) / 8, S / 10, 0, 0.92f};
}

TPopupPlace PopupPlace(const TNotesFrame& AFrame) {
  TPopupPlace P;
  // The popup starts 110 units left of the lane's right edge and 82 above its top, then rises 45
  // units straight up.
  P.StartX = P.TargetX = AFrame.X + AFrame.Width - 110;
  P.StartY = AFrame.Y - 82;
  P.TargetY = P.StartY - 45;
  return P;
}

TPoint2 DataBoxPosition(const TNotesFrame& AFrame, int AFrameNum) {
  switch (AFrame.DataPositionType) {
    case 2:
      return {AFrame.X + 17, AFrame.Y - 120};
    case 3:
      return {AFrame.X + 37 + 290 * static_cast<float>(AFrameNum), 61};
    default:
      return {AFrame.X + 17, AFrame.Y - 160};
  }
}

TDataBoxLayout DataBoxLayout(int ADataPositionType, bool ADynamic, float AAvatarW, float AAvatarH, float AScoreBgW,
                             float AScoreBgH) {
  TDataBoxLayout L;
  L.AvatarY = 2;
  L.LabelY = 10;
  switch (ADataPositionType) {
    case 1:
      L.ScoreBgX = 303, L.ScoreBgW = AAvatarW, L.ScoreBgH = AAvatarH;
      L.ScoreTextX = 302, L.ScoreTextY = 4, L.ScoreTextSize = 11;
      break;
    case 2:
      L.ScoreBgX = 303, L.ScoreBgW = 0.91f * AScoreBgW, L.ScoreBgH = 0.85f * AScoreBgH;
      L.ScoreTextX = 302, L.ScoreTextY = 3, L.ScoreTextSize = 10;
      break;
    case 3:
      L.ScoreBgX = ADynamic ? 80 : 73, L.ScoreBgW = 0.91f * AScoreBgW, L.ScoreBgH = 0.85f * AScoreBgH;
      L.AvatarY = 0;
      L.ScoreTextX = ADynamic ? 79 : 72, L.ScoreTextY = 3, L.ScoreTextSize = 10;
      L.LabelY = 8;
      break;
    default:
      L.ScoreBgX = 693, L.ScoreBgW = AAvatarW, L.ScoreBgH = AAvatarH;
      L.ScoreTextX = 692, L.ScoreTextY = 4, L.ScoreTextSize = 11;
      break;
  }
  if (ADynamic) {
    L.ScoreBgW = 140;
    L.TextSizeChange = -1;
  }
  return L;
}

TRect4 AvatarRect(const TRect4& ADefault) {
  // Centres a 40 x 40 square in the default rect and raises it by 2. A 60 x 60 default at (0, 0)
  // gives (10, 8).
  return {ADefault.X + (ADefault.W - 40) / 2, ADefault.Y + (ADefault.H - 40) / 2 - 2, 40, 40};
}

// Settings 0..3 give 1, 2, 4 and 8. Values outside that range clamp to the nearest end.
int MicBoostFactor(int AMicBoost) { return 1 << std::clamp(AMicBoost, 0, 3); }

std::vector<TPoint2> OscilloscopePoints(std::span<const std::int16_t> ASamples, float ALeft, float ATop, int ABoost) {
  std::vector<TPoint2> Out;
  Out.reserve(ASamples.size());
  // Points are spread evenly over 115 units. A single sample sits at ALeft.
  const float Step = ASamples.size() > 1 ? 115.0f / static_cast<float>(ASamples.size() - 1) : 0;
  for (std::size_t K = 0; K < ASamples.size(); ++K) {
    // The boosted sample is clamped to the 16-bit range, so y stays between ATop (at 32767) and
    // ATop + 40 (at -32768). Positive samples go up.
    const int S = std::clamp(static_cast<int>(ASamples[K]) * ABoost, -32768, 32767);
    Out.push_back({ALeft + static_cast<float>(K) * Step, ATop + 20 - 40.0f * static_cast<float>(S) / 65536});
  }
  return Out;
}
