#pragma once
// Skins: folders below Skins/ whose INI file maps texture names to image files.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TSkinEntry {
  std::string Theme;
  std::string Name;
  std::string Path;  // the skin's folder, with a trailing '/'
  std::string FileName;
};

struct TSkinTexture {
  std::string Name;
  std::string FileName;
  int Hue = 0;
};

// A texture name the loaded skin does not know.
class ESkinTexture : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSkin {
 public:
  // Lists the skins found in ASkinsPath (normally Path->SkinsPath).
  explicit TSkin(const std::string& ASkinsPath);
  TSkin() = default;

  void LoadList(const std::string& APath);
  void LoadSkin(const std::string& ASkinName);
  void AddSkinTexture(const std::string& AName, const std::string& AFileName, int AHue);
  bool IsTexture(const std::string& AName) const;
  // A name with an extension is returned unchanged; a skin texture gives the path of its file in
  // the skin folder, or the bare value when it names a generated texture. Throws ESkinTexture.
  std::string GetTextureFileName(const std::string& ATextureName) const;
  int GetSkinNumber(const std::string& AName) const;
  float GetTextureHue(const std::string& ATextureName) const;
  // The names of the skins that belong to ATheme, for the options' skin list (logged as they are
  // added). An empty list when no theme is selected.
  std::vector<std::string> OnThemeChange(const std::string* ASelectedTheme) const;

  std::vector<TSkinEntry> Skin;
  std::vector<TSkinTexture> SkinTexture;
  std::string SkinPath;
  int Color = 0;
};

// True when AName ends in an extension (a '.' after the last path separator).
bool HasFileExtension(const std::string& AName);

extern std::unique_ptr<TSkin> Skin;
