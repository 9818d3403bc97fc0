/*
 * One clock source for the whole process, a steady clock unless replaced, feeds TCVTime; each
 * NextFrame stores the gap since the previous measurement in the object and in GlobalTimeSkip.
 */
#include "app/Time.h"

#include <chrono>

float GlobalTimeSkip = 0;
std::unique_ptr<TCVTime> TimeClock;

namespace {
std::shared_ptr<TClockSource>& Source() {
  // A function-local static, so the default source exists from the first call on.
  static std::shared_ptr<TClockSource> Instance = std::make_shared<TSteadyClockSource>();
  return Instance;
}
}  // namespace

long double TSteadyClockSource::Now() {
  using namespace std::chrono;
  return duration<long double>(steady_clock::now().time_since_epoch()).count();
}

void TCVTime::SetSource(std::shared_ptr<TClockSource> ASource) {
  // A null source falls back to the steady clock, so GetTime always has a source to read.
  Source() = ASource ? std::move(ASource) : std::make_shared<TSteadyClockSource>();
}

long double TCVTime::GetTime() { return Source()->Now(); }

TCVTime::TCVTime() { FLast = GetTime(); }

void TCVTime::Measure() {
  FPrevious = FLast;
  FLast = GetTime();
  FTimeSkip = static_cast<float>(FLast - FPrevious);
  GlobalTimeSkip = FTimeSkip;
}

void TCVTime::FirstFrame() {
  FTimeSkip = 0;
  // Measure moves FLast to now, so the next NextFrame measures from this call.
  Measure();
}

float TCVTime::NextFrame() {
  Measure();
  return FTimeSkip;
}
