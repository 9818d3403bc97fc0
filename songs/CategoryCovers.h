#pragma once
// Pictures for the category entries of the song selection (artist letters, genres, editions,
// languages), from the program's "Covers" folder: Covers/<kind>/<name>.jpg, plus the
// sections of Covers/covers.ini that map further names to pictures of those folders.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCategoryCover {
  std::string Name;   // the category name as found (file names lower-cased)
  std::string Cover;  // the picture's path relative to the covers folder, in its real letter case
};

class TCategoryCovers {
 public:
  static constexpr const char* Folders[] = {"artist", "genre", "edition", "language"};

  void Load();
  // The full path of the category's picture, or empty.
  std::string GetCover(std::string_view AName) const;

  const std::string& Path() const { return FPath; }
  void SetPath(const std::string& APath);
  void SetLogEnabled(bool AValue) { FLogEnabled = AValue; }
  const std::vector<TCategoryCover>& Entries() const { return FCovers; }

 private:
  void LoadFromFiles(const std::string& AFolder);
  void LoadFromIni(const std::string& AFolder, const std::vector<std::pair<std::string, std::string>>& AKeys);

  std::vector<TCategoryCover> FCovers;
  std::string FPath;
  bool FLogEnabled = true;
};

extern std::unique_ptr<TCategoryCovers> CategoryCovers;
