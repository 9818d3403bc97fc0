/*
 * Runs each element's key frame queue. Add chains a new frame after the last queued one; its start
 * record is that frame's finish record, or the live data when the queue is empty, and its finish
 * record is the rest data as altered by the type table. Model counts the start times down, blends
 * six fields of the running frames into the live data and reports finished events. DropEvent
 * removes unreported frames of one event. One process-wide colour lookup serves the "button ..."
 * types of every queue.
 */
#include "ui/animation/KeyFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// A function-local static, so the lookup exists before anyone installs one and is shared by every
// queue.
TThemeColorLookup& ColorLookup() {
  static TThemeColorLookup Lookup;
  return Lookup;
}

void SetColour(TElementData& AData, float AR, float AG, float AB) {
  AData.ColR = AR;
  AData.ColG = AG;
  AData.ColB = AB;
}

void ThemeColour(const char* AName, TElementData& AData) {
  float R = 1, G = 1, B = 1;
  // The colour stays white (1, 1, 1) when no lookup is installed or the lookup leaves the values
  // untouched.
  if (ColorLookup()) ColorLookup()(AName, R, G, B);
  SetColour(AData, R, G, B);
}

// NaN, infinities and negative times become 0: -0.5 gives 0, while 0.2 stays 0.2.
float CleanTime(float ATime) { return std::isfinite(ATime) && ATime > 0 ? ATime : 0.0f; }

// Hover/unhover and select/deselect replace each other: a waiting one of the pair is obsolete.
bool SamePair(const std::string& A, const std::string& B) {
  auto Pair = [](const std::string& E) {
    if (E == "hover" || E == "unhover") return 1;
    if (E == "select" || E == "deselect") return 2;
    return 0;
  };
  const int P = Pair(A);
  // Events outside the two pairs never match, not even themselves, so only hover and select events
  // take part in pruning.
  return P != 0 && P == Pair(B);
}

}  // namespace

void SetAnimationColorLookup(TThemeColorLookup ALookup) { ColorLookup() = std::move(ALookup); }

void ApplyAnimationType(const std::string& AType, TElementData& AStart, TElementData& AFinish,
                        const TElementData& ARest) {
  auto Visible = [](TElementData& D, float AAlpha) {
    D.Alpha = AAlpha;
    D.Visible = true;
  };
  if (AType == "normal") {
    AStart.Visible = true;
    AFinish.Visible = true;
  } else if (AType == "hidden") {
    // The start record stays as copied; only the end of the frame hides the element.
    AFinish.Visible = false;
  } else if (AType == "fade out") {
    AFinish.Alpha = 0;
    AFinish.Visible = false;
  } else if (AType == "fade 0 to 0") {
    Visible(AStart, 0);
    Visible(AFinish, 0);
  } else if (AType == "fade 0 to 1" || AType == "fade 1" || AType == "fade in") {
    Visible(AStart, 0);
    Visible(AFinish, 1.0f);
  } else if (AType == "fade 0.5") {
    AStart.Visible = true;
    Visible(AFinish, 0.5f);
  } else if (AType == "fade 1 to 0" || AType == "fade 0") {
    Visible(AStart, 1.0f);
    AFinish.Alpha = 0;
    AFinish.Visible = false;
  } else if (AType == "white") {
    SetColour(AFinish, 1.0f, 1.0f, 1.0f);
  } else if (AType == "dark gray") {
    SetColour(AFinish, 0.2f, 0.2f, 0.2f);
  } else if (AType == "black") {
    SetColour(AFinish, 0, 0, 0);
  } else if (AType == "slide up & down" || AType == "fade & slide up & down") {
    // Only the "fade & slide" type drops alpha. Both collapse the height to 0 at the vertical
    // middle of the rest box: rest Y 100 and H 40 give a finish Y of 120.
    if (AType != "slide up & down") AFinish.Alpha = 0;
    AFinish.H = 0;
    AFinish.Y = ARest.Y + ARest.H * 0.5f;
    AFinish.Visible = false;
  } else if (AType == "button show") {
    ThemeColour("ColorDark", AFinish);
    AFinish.Alpha = 0.6f;
  } else if (AType == "button select") {
    ThemeColour("ColorLightest", AFinish);
    AFinish.Alpha = 1.0f;
  }
}

void BlendKeyFrame(const TElementAnimationKeyFrame& AFrame, float AProgress, TElementData& AData) {
  const TElementData& S = AFrame.AnimationStartElementData;
  const TElementData& F = AFrame.AnimationFinishElementData;
  // Linear mix: start alpha 0 and finish alpha 1 at progress 0.25 give 0.25. Visible is not
  // blended here, because Model sets it.
  auto Mix = [AProgress](float A, float B) { return A + (B - A) * AProgress; };
  AData.Alpha = Mix(S.Alpha, F.Alpha);
  AData.Y = Mix(S.Y, F.Y);
  AData.H = Mix(S.H, F.H);
  AData.ColR = Mix(S.ColR, F.ColR);
  AData.ColG = Mix(S.ColG, F.ColG);
  AData.ColB = Mix(S.ColB, F.ColB);
}

bool TKeyFrameQueue::Add(const std::string& AType, const std::string& AEvent, float ATime, float ADelay,
                         const TElementData& ACurrent, const TElementData& ARest) {
  if (AType == "none") return false;
  // This holds only for hover/unhover and select/deselect. Such events first drop the frames of
  // their pair that are still waiting (start above 0), keeping the running ones, and only these
  // events are bound by MaxKeyFrames.
  if (SamePair(AEvent, AEvent)) {
    std::erase_if(FFrames, [&](const TElementAnimationKeyFrame& F) {
      return F.AnimationTimeStart > 0 && SamePair(F.AnimationEvent, AEvent);
    });
    if (FFrames.size() >= MaxKeyFrames) return false;
  }
  TElementAnimationKeyFrame Frame;
  // Frames run back to back with a 0.001 gap. A last frame starting at 0.2 and lasting 0.3 puts
  // the base at 0.501, and the cleaned delay is added on top.
  const float Base =
      FFrames.empty() ? 0.0f : FFrames.back().AnimationTimeStart + FFrames.back().AnimationTimeLength + 0.001f;
  Frame.AnimationTimeStart = Base + CleanTime(ADelay);
  Frame.AnimationTimeLength = CleanTime(ATime);
  Frame.AnimationType = AType;
  Frame.AnimationEvent = AEvent;
  // Chaining from the last finish record lets each frame continue where the previous one ends
  // instead of jumping back to the live data.
  Frame.AnimationStartElementData = FFrames.empty() ? ACurrent : FFrames.back().AnimationFinishElementData;
  Frame.AnimationFinishElementData = ARest;
  ApplyAnimationType(AType, Frame.AnimationStartElementData, Frame.AnimationFinishElementData, ARest);
  FFrames.push_back(std::move(Frame));
  return true;
}

void TKeyFrameQueue::Model(float ATimeSkip, TElementData& AData,
                           const std::function<void(const std::string&)>& AOnFinish) {
  const float Skip = CleanTime(ATimeSkip);
  // Finish handlers may queue new key frames (they apply from the next frame on): walk by index
  // over the ones queued before this frame.
  const std::size_t Count = FFrames.size();
  // The size check also stops the walk when a finish handler shortened the queue through DropEvent
  // or Clear.
  for (std::size_t I = 0; I < Count && I < FFrames.size(); ++I) {
    TElementAnimationKeyFrame& Frame = FFrames[I];
    Frame.AnimationTimeStart -= Skip;
    // Frames still waiting leave AData alone. When several frames have started, the later ones
    // overwrite the earlier ones' fields.
    if (Frame.AnimationTimeStart > 0) continue;
    // Progress is the elapsed time over the length: a start of -0.1 with a length of 0.4 gives
    // 0.25. A zero-length frame completes at once.
    float Progress = Frame.AnimationTimeLength > 0 ? -Frame.AnimationTimeStart / Frame.AnimationTimeLength : 1.0f;
    AData.Visible = Frame.AnimationStartElementData.Visible;
    if (Progress >= 1.0f) {
      AData.Visible = Frame.AnimationFinishElementData.Visible;
      Progress = 1.0f;
      BlendKeyFrame(Frame, Progress, AData);
      if (!Frame.Reported) {
        Frame.Reported = true;
        const std::string Event = Frame.AnimationEvent;  // the handler may change the queue
        if (AOnFinish) AOnFinish(Event);
      }
      continue;
    }
    BlendKeyFrame(Frame, Progress, AData);
  }
  std::erase_if(FFrames, [](const TElementAnimationKeyFrame& F) {
    return F.Reported && F.AnimationTimeStart + F.AnimationTimeLength <= 0;
  });
}

TDropped TKeyFrameQueue::DropEvent(const std::string& AEvent) {
  TDropped Result = drNone;
  std::erase_if(FFrames, [&](const TElementAnimationKeyFrame& F) {
    if (F.Reported || F.AnimationEvent != AEvent) return false;
    // A started match sets drStarted, the largest value. A waiting match raises drNone to
    // drWaiting but never lowers drStarted, so the result does not depend on the order of the
    // frames.
    Result = F.AnimationTimeStart <= 0 ? drStarted : std::max(Result, drWaiting);
    return true;
  });
  return Result;
}
