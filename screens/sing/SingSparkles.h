#pragma once
// The sparkles over a lane whose line was sung perfectly: pure placement of each sparkle.
#include <functional>
#include <vector>

struct TLineSparkle {
  float X = 0, X2 = 0, Y = 0, Y2 = 0;  // start and drift target
};

// A lane with top ATop, left ALeft, width AWidth and line spacing ASpace: the box runs from
// ALeft - 10 to ALeft + AWidth + 10 and from ATop - 5 * ASpace to ATop + ASpace / 2; round(2 x box
// height) sparkles start at random points and drift away from its centre. ARandom gives 0..1.
std::vector<TLineSparkle> PerfectLineSparkles(float ATop, float ALeft, float AWidth, float ASpace,
                                              const std::function<double()>& ARandom);
