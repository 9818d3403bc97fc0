/*
 * Pure layout rules for the option row: where each option text sits, where the sliding window
 * starts, and stepping with wrap-round or stop.
 */
#include "ui/select/SelectLayout.h"

TOptionPlacement PlaceOption(TSelectMode AMode, int AIndex, int AFields, float ASelectW, float ASkipX, float AStripX,
                             float AStripW) {
  if (AMode == TSelectMode::Normal) return {ASelectW + ASkipX + 85.0f * AIndex + 40, 0};
  if (AFields < 2) return {AStripX + 35 + (AStripW - 70) / 2, 1};
  // With AFields 5, index 2 gives Share 0.5: X lands at the strip's middle with Align 1, the same
  // as the single-field case.
  const float Share = static_cast<float>(AIndex) / static_cast<float>(AFields - 1);
  return {AStripX + 35 + Share * (AStripW - 70), Share * 2};
}

int SlideWindowFirst(int ACount, int AFields, int ASelected) {
  if (ACount <= AFields) return 0;
  // With 10 names and 5 fields Half is 2: selected 1 shows from 0, 4 from 2 and 8 from 5.
  const int Half = (AFields - 1) / 2;
  if (ASelected > ACount - Half - 1) return ACount - AFields;
  if (ASelected < Half) return 0;
  return ASelected - Half;
}

int StepOption(TSelectMode AMode, int ASelected, int ACount, int ADelta) {
  if (ACount <= 0) return ASelected;
  if (AMode == TSelectMode::Normal) return ((ASelected + ADelta) % ACount + ACount) % ACount;
  const int Next = ASelected + ADelta;
  return Next >= 0 && Next <= ACount - 1 ? Next : ASelected;
}
