#pragma once
// The main menu's notice line: a recording-configuration error, else a newer version.
#include <functional>
#include <string>

using TTranslate = std::function<std::string(const std::string&)>;

// The update notice for the version the check reported; empty when it is empty or AOwnVersion.
std::string VersionNotice(const std::string& ANewVersion, const std::string& AOwnVersion, const TTranslate& ATr);
// The text of a capture configuration error code (1 one device's channels shared, 2 two devices
// share channels); empty for 0 and other codes.
std::string RecordConfigNotice(int ACode, const std::string& ADevice1, const std::string& ADevice2, int APlayer,
                               const TTranslate& ATr);
// The configuration error wins over the version notice.
inline std::string MainNotice(const std::string& ARecordNotice, const std::string& AVersionNotice) {
  return ARecordNotice.empty() ? AVersionNotice : ARecordNotice;
}
