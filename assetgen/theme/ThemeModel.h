#pragma once
// The one description the default theme is written from: the theme's INI sections in order, and
// every picture of its skin with the texture name the sections use for it. A section may only
// name a texture that was registered here, so the theme and the skin cannot drift apart.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "image/Image.h"

struct TIniOutSection {
  std::string Name;
  std::string Comment;  // written above the header when not empty
  std::vector<std::pair<std::string, std::string>> Keys;

  TIniOutSection& Set(const std::string& AKey, const std::string& AValue);
  TIniOutSection& Set(const std::string& AKey, const char* AValue) { return Set(AKey, std::string(AValue)); }
  TIniOutSection& Set(const std::string& AKey, double AValue);
  TIniOutSection& Set(const std::string& AKey, int AValue) { return Set(AKey, static_cast<double>(AValue)); }
};

enum TPictureFormat { pfPng, pfJpeg };

struct TPicture {
  std::string Name;  // the texture name in the skin
  std::string File;  // the file in the skin folder
  TPictureFormat Format = pfPng;
  std::function<TImage()> Draw;
};

class TThemeModel {
 public:
  TIniOutSection& Section(const std::string& AName, const std::string& AComment = {});
  // Registers a picture (once per file) and returns its texture name, for Tex keys.
  const std::string& Picture(const std::string& AName, TPictureFormat AFormat, std::function<TImage()> ADraw);
  // A further texture name for a picture already registered (names with a player number).
  void Alias(const std::string& AName, const std::string& APictureName);
  // A texture name that the sections may use though this model draws no picture for it (the
  // note-lane pictures and the textures the game draws itself); AFile is the skin's value.
  void External(const std::string& AName, const std::string& AFile);
  // The texture name AName if the skin will have it; throws otherwise.
  const std::string& Tex(const std::string& AName) const;

  std::string ThemeIni() const;
  std::string SkinIni() const;
  const std::vector<TPicture>& Pictures() const { return FPictures; }
  const std::vector<TIniOutSection>& Sections() const { return FSections; }

 private:
  std::vector<TIniOutSection> FSections;
  std::vector<TPicture> FPictures;
  std::vector<std::pair<std::string, std::string>> FTextures;  // skin [Textures] in order
  std::set<std::string> FNames;
};

// Formats a number the way the theme files hold it: shortest form, period as separator.
std::string IniNumber(double AValue);

// The whole default theme.
TThemeModel BuildModernTheme();
