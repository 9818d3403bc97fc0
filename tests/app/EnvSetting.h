#pragma once
// Sets or clears one environment variable for the life of the object.
#include <cstdlib>
#include <optional>
#include <string>

class TEnvSetting {
 public:
  TEnvSetting(const char* AName, const char* AValue) : FName(AName) {
    if (const char* Old = std::getenv(AName)) FOld = Old;
    if (AValue)
      setenv(AName, AValue, 1);
    else
      unsetenv(AName);
  }
  ~TEnvSetting() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
  }
  TEnvSetting(const TEnvSetting&) = delete;
  TEnvSetting& operator=(const TEnvSetting&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FOld;
};
