/*
 * Turns theme records into ordered JSON, choosing each value's form from its field type.
 */
#include "cli/ThemeJson.h"

#include <charconv>
#include <cmath>

double JsonFloat(float AValue) {
  // JSON has no NaN or infinity, so both become 0.
  if (!std::isfinite(AValue)) return 0;
  char Buffer[32];
  const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue).ptr;
  double Value = 0;
  std::from_chars(Buffer, End, Value);
  return Value;
}

nlohmann::ordered_json ThemeRecordJson(const TThemeRecord& ARecord) {
  return std::visit([](const auto& AValue) { return ThemeJsonDetail::Value(AValue); }, ARecord);
}
