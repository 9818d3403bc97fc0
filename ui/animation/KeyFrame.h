#pragma once
// Key frames: from a start time on, for a given length, blend a few fields of an element's data
// from a start record to a finish record, then report an event back to the element.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/element/ElementData.h"

struct TElementAnimationKeyFrame {
  float AnimationTimeStart = 0;  // counts down; negative while the key frame runs
  float AnimationTimeLength = 0;
  std::string AnimationType;
  std::string AnimationEvent;
  TElementData AnimationStartElementData;
  TElementData AnimationFinishElementData;
  bool Reported = false;  // its event has been reported (each finish is reported once)
};

// The colour of a theme colour name ("ColorDark", ...), for the "button ..." types.
using TThemeColorLookup = std::function<void(const std::string& AName, float& AR, float& AG, float& AB)>;
// Installed by the theme code (the colour table lives above the animation code's needs).
void SetAnimationColorLookup(TThemeColorLookup ALookup);

// The type table: how the start and finish records differ from the current and rest data.
// Unknown names (also empty) leave both records as copied. Names compare exactly.
void ApplyAnimationType(const std::string& AType, TElementData& AStart, TElementData& AFinish,
                        const TElementData& ARest);

// Blends the six animated fields (Alpha, Y, H, ColR, ColG, ColB) at progress AProgress (0..1).
void BlendKeyFrame(const TElementAnimationKeyFrame& AFrame, float AProgress, TElementData& AData);

// Hover and select key frames beyond this many queued ones are dropped: mouse jitter must not
// grow the queue without limit.
inline constexpr std::size_t MaxKeyFrames = 16;

enum TDropped { drNone, drWaiting, drStarted };

// The queue of one element. Times that are not finite count as missing (0); negative ones as 0.
class TKeyFrameQueue {
 public:
  // Queues a key frame; false when nothing was queued ("none", or the queue is full).
  // ACurrent: the element's live data; ARest: its data as read from the theme.
  bool Add(const std::string& AType, const std::string& AEvent, float ATime, float ADelay, const TElementData& ACurrent,
           const TElementData& ARest);
  // One frame: applies every key frame queued before this call to AData; each event that
  // completes in this frame is passed to AOnFinish once. Then removes the finished key frames.
  void Model(float ATimeSkip, TElementData& AData, const std::function<void(const std::string&)>& AOnFinish);
  // Drops every key frame of event AEvent that has not reported yet.
  TDropped DropEvent(const std::string& AEvent);

  std::size_t Count() const { return FFrames.size(); }
  const std::vector<TElementAnimationKeyFrame>& Frames() const { return FFrames; }
  void Clear() { FFrames.clear(); }

 private:
  std::vector<TElementAnimationKeyFrame> FFrames;
};
