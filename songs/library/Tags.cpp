/*
 * Loads a tab-separated tag table and answers genre and language lookups by exact artist and
 * title. The constructor loads at once; Load reads the file with a size cap and hands the bytes to
 * LoadFromText, which drops a UTF-8 byte order mark and the heading line and turns each further
 * line into an entry through ParseLine. Lookups scan from the end, so of two entries with the same
 * artist and title the later one wins.
 */
#include "songs/library/Tags.h"

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/TextEncoding.h"

std::unique_ptr<TTags> Tags;

namespace {
// The table is a small text file; anything this large is not one.
constexpr std::uintmax_t MaxTagsFileSize = 64u * 1024 * 1024;
}  // namespace

TTags::TTags(std::filesystem::path AFile) : FFile(std::move(AFile)) { Load(); }

// The six slots are filled in order, each with the text up to the next tab; fewer tabs end early
// with later fields empty, e.g. "x\tA\tT" gives artist "A", title "T".
TTag TTags::ParseLine(std::string_view ALine) {
  TTag Result;
  std::string* Columns[] = {nullptr, &Result.Artist, &Result.Title, &Result.Genre, &Result.Edition, nullptr};
  std::size_t Start = 0;
  for (std::string* Column : Columns) {
    const std::size_t Tab = ALine.find('\t', Start);
    const std::string_view Text = ALine.substr(Start, Tab == std::string_view::npos ? std::string_view::npos : Tab - Start);
    if (Column) *Column = DecodeText(Text);
    if (Tab == std::string_view::npos) return Result;
    Start = Tab + 1;
  }
  // The language column runs to the end of the line, tabs included.
  Result.Language = DecodeText(ALine.substr(Start));
  return Result;
}

void TTags::Load() {
  std::error_code Error;
  // A failed existence query counts as missing, so the table also stays as it was.
  if (!std::filesystem::exists(FFile, Error)) return;
  const std::optional<std::string> Bytes = ReadWholeFile(FFile, MaxTagsFileSize);
  if (!Bytes) {
    Log.Error("TTags.Load: cannot read " + FFile.string());
    return;
  }
  LoadFromText(*Bytes);
}

void TTags::LoadFromText(std::string_view AText) {
  // Cleared first, so an empty text leaves an empty table.
  Tag.clear();
  std::string_view Rest(AText);
  if (HasUtf8Bom(Rest)) Rest.remove_prefix(3);
  bool Heading = true;
  while (!Rest.empty()) {
    std::size_t End = Rest.find_first_of("\r\n");
    std::string_view Line = Rest.substr(0, End);
    // The last line may have no line end.
    if (End == std::string_view::npos) Rest = {};
    else {
      // CR LF is one line end.
      const std::size_t Next = (Rest[End] == '\r' && End + 1 < Rest.size() && Rest[End + 1] == '\n') ? End + 2 : End + 1;
      Rest.remove_prefix(Next);
    }
    // The first line is dropped even when it is empty.
    if (Heading) {
      Heading = false;
      continue;
    }
    Tag.push_back(ParseLine(Line));
  }
}

int TTags::GetTagID(const std::string& AArtist, const std::string& ATitle) const {
  for (int I = static_cast<int>(Tag.size()) - 1; I >= 0; --I)
    if (Tag[I].Artist == AArtist && Tag[I].Title == ATitle) return I;
  return -1;
}

std::string TTags::GetGenre(const std::string& AArtist, const std::string& ATitle, const std::string& ADefGenre) const {
  const int ID = GetTagID(AArtist, ATitle);
  return ID < 0 ? ADefGenre : Tag[ID].Genre;
}

std::string TTags::GetLanguage(const std::string& AArtist, const std::string& ATitle,
                               const std::string& ADefLanguage) const {
  const int ID = GetTagID(AArtist, ATitle);
  return ID < 0 ? ADefLanguage : Tag[ID].Language;
}
