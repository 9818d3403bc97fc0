#pragma once
// Readers of the theme records: one section (or a numbered list of sections) into one record,
// starting from the origin template the section names, else from the built-in defaults.
#include <functional>
#include <string>
#include <vector>

#include "ui/theme/ThemeReader.h"
#include "ui/theme/ThemeRecords.h"

class TThemeLoaders {
 public:
  TThemeLoaders(const TThemeReader& AReader, const TThemeOrigins& AOrigins) : R(AReader), FOrigins(AOrigins) {}

  TThemeText Text(const std::string& ASection, bool ATemplate = false) const;
  TThemeStatic Static(const std::string& ASection, bool ATemplate = false) const;
  TThemeButton Button(const std::string& ASection, bool ATemplate = false) const;
  TThemeSelect Select(const std::string& ASection, bool ATemplate = false) const;
  TThemeCollection Collection(const std::string& ASection) const;
  TThemeCollections Collections(const std::string& ASection) const;
  TThemeBackground Background(const std::string& ASection) const;
  TThemeCover Cover(const std::string& ASection) const;
  TThemeEqualizer Equalizer(const std::string& ASection) const;
  TThemeEffect Effect(const std::string& ASection) const;
  // Lists: AName + "1", AName + "2", ... up to the first missing section.
  std::vector<TThemeText> Texts(const std::string& AName) const;
  std::vector<TThemeStatic> Statics(const std::string& AName) const;

  // Every "OriginStatic..." / "OriginText..." / "OriginButton..." / "OriginSelect..." section
  // of the file, in file order, read with the built-in defaults.
  static TThemeOrigins LoadOrigins(const TThemeReader& AReader);

  // Called for each texture name a static or button names (section, key, value); false stops
  // the theme from loading.
  std::function<bool(const std::string&, const std::string&, const std::string&)> CheckTexture;

 private:
  void Colour(const std::string& ASection, const char* AKey, const std::string& ADefault, std::string& AName, float& AR,
              float& AG, float& AB) const;
  void Texture(const std::string& ASection, const char* AKey, const std::string& AValue) const;

  const TThemeReader& R;
  const TThemeOrigins& FOrigins;
};

// The numbered sections AName + "1", AName + "2", ... that exist, up to the first gap.
std::vector<std::string> NumberedSections(const TThemeReader& AReader, const std::string& AName);

// Thrown when a theme names a texture that cannot be found; the message names section and key.
struct EThemeTexture {
  std::string Message;
};
