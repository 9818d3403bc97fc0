#pragma once
// The pure rules of the option selector: where option texts sit, which names the sliding window
// shows, and stepping to the next or previous option.

enum class TSelectMode { Normal, Slide };

struct TOptionPlacement {
  float X = 0;
  float Align = 0;
};
// Placement of option text AIndex. AStripX/AStripW are the option strip's X and W.
TOptionPlacement PlaceOption(TSelectMode AMode, int AIndex, int AFields, float ASelectW, float ASkipX, float AStripX,
                             float AStripW);

// The first name the sliding window shows for ACount names, AFields texts and the chosen ASelected.
int SlideWindowFirst(int ACount, int AFields, int ASelected);

// The option after (ADelta 1) or before (ADelta -1) ASelected among ACount. Normal mode wraps
// round, slide mode stops at the ends; no options leaves ASelected as it is.
int StepOption(TSelectMode AMode, int ASelected, int ACount, int ADelta);
