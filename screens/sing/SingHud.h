#pragma once
// The maths of the singers' data boxes and line-rating popups: score texts, rating texts and
// colours, where boxes, avatars and popups go, and the oscilloscope's points.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/colors/ColorTypes.h"
#include "sing/NotesFrame.h"

// The running score: dotted in Dynamic (8.000.000), else five digits (00360).
std::string ScoreText(int AScore, bool ADynamic);

// Translation key of a rating stage; empty above 8 (the popup keeps its previous text). A stage
// below 0 shows as 0.
std::string LineBonusKey(int AStage);
// Red falls and green rises with the stage; stages outside 0..8 are shown as the nearest end.
TRGBA LineBonusColor(int AStage);

struct TPopupPlace {
  float StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
};
TPopupPlace PopupPlace(const TNotesFrame& AFrame);

// Top-left of a player's data box for lane AFrameNum.
struct TPoint2 {
  float X = 0, Y = 0;
};
TPoint2 DataBoxPosition(const TNotesFrame& AFrame, int AFrameNum);

// The inner arrangement of a data box, relative to it.
struct TDataBoxLayout {
  float ScoreBgX = 0, ScoreBgW = 0, ScoreBgH = 0;
  float AvatarX = 0, AvatarY = 0;
  float ScoreTextX = 0, ScoreTextY = 0, ScoreTextSize = 0;
  float LabelX = 0, LabelY = 0;
  float TextSizeChange = 0;  // on both texts (Dynamic)
};
// AAvatarW/H is the theme's avatar static, AScoreBgW/H its score background.
TDataBoxLayout DataBoxLayout(int ADataPositionType, bool ADynamic, float AAvatarW, float AAvatarH, float AScoreBgW,
                             float AScoreBgH);

// An avatar picture sits 40 x 40 in the middle of the theme's default avatar place.
struct TRect4 {
  float X = 0, Y = 0, W = 0, H = 0;
};
TRect4 AvatarRect(const TRect4& ADefault);

// Microphone boost factor of the MicBoost setting (0..3).
int MicBoostFactor(int AMicBoost);
// The line strip of a capture window in a 115 x 40 box at (ALeft, ATop).
std::vector<TPoint2> OscilloscopePoints(std::span<const std::int16_t> ASamples, float ALeft, float ATop, int ABoost);
