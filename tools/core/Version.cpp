#include "tools/core/Version.h"

#include <algorithm>

std::string FourPartVersion(std::string_view AVersion) {
  std::string Out(AVersion.empty() ? "0" : AVersion);
  for (auto Parts = std::count(Out.begin(), Out.end(), '.') + 1; Parts < 4; ++Parts) Out += ".0";
  return Out;
}
