#pragma once
// The optional tag table "Tags.txt": genre, edition and language by artist and title.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct TTag {
  std::string Artist, Title, Genre, Edition, Language;
};

class TTags {
 public:
  // Loads AFile (by default "Tags.txt" in the current folder).
  explicit TTags(std::filesystem::path AFile = "Tags.txt");

  std::vector<TTag> Tag;

  // Reads the table again when the file exists: a heading line, then one tab-separated line
  // per entry (ignored, artist, title, genre, edition, ignored, language up to the line end).
  // A missing file leaves the table as it is.
  void Load();
  // Replaces the table with the entries of a file's bytes (the heading line is skipped).
  void LoadFromText(std::string_view AText);
  // Index of the last entry with exactly this artist and title; -1 when there is none.
  int GetTagID(const std::string& AArtist, const std::string& ATitle) const;
  std::string GetGenre(const std::string& AArtist, const std::string& ATitle, const std::string& ADefGenre) const;
  std::string GetLanguage(const std::string& AArtist, const std::string& ATitle,
                          const std::string& ADefLanguage) const;

  // One line of the table (without its line end) as an entry.
  static TTag ParseLine(std::string_view ALine);

 private:
  std::filesystem::path FFile;
};

extern std::unique_ptr<TTags> Tags;
