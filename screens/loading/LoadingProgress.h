#pragma once
// The loading screen's bar: each loader owns a segment of it, and the bar cuts its picture at
// its end rather than squeezing it.

// AProgress (clamped to 0..1) mapped into the segment AFrom..ATo.
float ProgressInSegment(float AFrom, float ATo, float AProgress);

struct TProgressBarLook {
  float W = 0;      // the drawn width
  float TexX2 = 1;  // the texture's right edge
};
// The bar at AValue (clamped to 0..1) for a full width of AFullW.
TProgressBarLook ProgressBarLook(float AFullW, float AValue);

// The songs' progress redraws the display at most this often (seconds of wall time).
inline constexpr double RedrawSeconds = 1.0 / 30.0;
// Whether a redraw is due ASinceLast seconds after the previous one.
inline bool RedrawDue(double ASinceLast) { return ASinceLast >= RedrawSeconds; }
