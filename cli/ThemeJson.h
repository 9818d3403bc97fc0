#pragma once
// JSON forms of theme records and element data, member names as the records declare them.
#include <nlohmann/json.hpp>

#include "ui/theme/ThemeFields.h"
#include "ui/theme/ThemeScreens.h"

// A float as its shortest decimal text reads (0.2, not 0.20000000298...).
double JsonFloat(float AValue);

template <typename TRecord>
nlohmann::ordered_json RecordJson(const TRecord& ARecord);

namespace ThemeJsonDetail {
inline nlohmann::ordered_json Value(float AValue) { return JsonFloat(AValue); }
inline nlohmann::ordered_json Value(int AValue) { return AValue; }
inline nlohmann::ordered_json Value(bool AValue) { return AValue; }
inline nlohmann::ordered_json Value(const std::string& AValue) { return AValue; }
template <typename TRecord>
nlohmann::ordered_json Value(const TRecord& AValue) {
  return RecordJson(AValue);
}
template <typename TItem>
nlohmann::ordered_json Value(const std::vector<TItem>& AList) {
  nlohmann::ordered_json Out = nlohmann::ordered_json::array();
  for (const TItem& Item : AList) Out.push_back(Value(Item));
  return Out;
}
}  // namespace ThemeJsonDetail

template <typename TRecord>
nlohmann::ordered_json RecordJson(const TRecord& ARecord) {
  nlohmann::ordered_json Out = nlohmann::ordered_json::object();
  VisitFields(ARecord, [&Out](const char* AName, const auto& AValue) { Out[AName] = ThemeJsonDetail::Value(AValue); });
  return Out;
}

nlohmann::ordered_json ThemeRecordJson(const TThemeRecord& ARecord);
