/*
 * Builds the main menu's notice texts from translation keys through ATr, so the caller chooses the
 * translator.
 */
#include "screens/main/MainNotice.h"

namespace {
// Puts quotes and a space on each side of the device name, so it sits between two translated
// fragments.
std::string QuotedDevice(const std::string& AName) { return " \"" + AName + "\" "; }
}  // namespace

std::string VersionNotice(const std::string& ANewVersion, const std::string& AOwnVersion, const TTranslate& ATr) {
  // Any version string that differs from the own one gives a notice, because only equality is
  // compared.
  if (ANewVersion.empty() || ANewVersion == AOwnVersion) return {};
  return ATr("SING_MAIN_UPDATE_1") + " " + ANewVersion + " " + ATr("SING_MAIN_UPDATE_2");
}

std::string RecordConfigNotice(int ACode, const std::string& ADevice1, const std::string& ADevice2, int APlayer,
                               const TTranslate& ATr) {
  const std::string Head = ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR") + ": ";
  if (ACode == 1)
    return Head + ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_1") + QuotedDevice(ADevice1) +
           ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_2") + " " + std::to_string(APlayer);
  if (ACode == 2)
    return Head + ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_1") + QuotedDevice(ADevice1) +
           ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_2") + QuotedDevice(ADevice2) +
           ATr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_3") + " " + std::to_string(APlayer);
  // Code 0 and any code other than 1 or 2 give no text, so MainNotice falls back to the version
  // notice.
  return {};
}
