#pragma once
// Reader of one song text file: the header tags, or the notes and line breaks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "songs/model/SongHeader.h"
#include "songs/model/SongPart.h"

class TSimFile {
 public:
  // Song files are small; anything larger is rejected without being read.
  static constexpr std::uintmax_t MaxFileSize = 4u * 1024 * 1024;

  static TSongHeader GetDefaultHeader();

  // Reads only the header tags. AError is true when the file is no song: it cannot be read,
  // is too large, lacks an artist or a title, or has a bad tempo.
  TSongHeader LoadHeaderFromFile(const std::string& AFullFileName, bool& AError);
  // Reads the notes and line breaks into the singing parts: lines after a "P1" marker (or
  // before any marker) into the first, after "P2" into the second; lines after any other marker
  // are skipped with a log line. Lines left without notes are dropped, and so is a part without
  // notes when the other has some. Empty when the file cannot be read.
  std::vector<std::unique_ptr<TSongPart>> LoadAllPartsFromFile(const std::string& AFullFileName, bool ARelative);
  // The first part only; null when the file cannot be read.
  std::unique_ptr<TSongPart> LoadPartsFromFile(const std::string& AFullFileName, bool ARelative);

  // When set, the reader's error lines are collected here instead of written to the log, so a
  // caller reading several files at once can log them in file order.
  void SetErrorSink(std::vector<std::string>* ASink) { FErrorSink = ASink; }

  // The same passes over bytes already in memory (benchmarks, fuzzing, tests).
  TSongHeader LoadHeaderFromBuffer(std::string ABuffer, bool& AError);
  std::unique_ptr<TSongPart> LoadPartsFromBuffer(std::string ABuffer, bool ARelative);
  std::vector<std::unique_ptr<TSongPart>> LoadAllPartsFromBuffer(std::string ABuffer, bool ARelative);

 private:
  bool OpenAndRead(const std::string& AFullFileName);
  void StartBuffer(std::string ABuffer);
  // The next line of the buffer (without its line end); false at the end of the data.
  bool ReadLine(std::string_view& ALine);
  void ApplyHeaderLine(std::string_view ALine, TSongHeader& AHeader);
  // A list tag of a 1.x file: each comma-separated value.
  void ApplyListTag(std::string_view ATag, const std::string& AValue, TSongHeader& AHeader);
  // The dotted version of the header lines; 0.0.0 when they have none.
  static TSongFormatVersion FindFormatVersion(const std::vector<std::string_view>& ALines);
  // What depends on several tags: the music file, the lists, the medley section.
  void FinishHeader(TSongHeader& AHeader);
  // " " and the file's name, when it has one (for log lines).
  std::string FileNote() const;
  void ReadNoteLine(std::string_view ALine, TSongPart& APart);
  void ReadSentenceLine(std::string_view ALine, bool ARelative, TSongPart& APart);
  // Whether the body holds a marker of the second part.
  bool HasSecondPartMarker() const;
  // Whether the body gives notes to both singing parts (what makes the song a duet).
  bool HasTwoSungParts() const;
  void ReleaseBuffer();
  void LogError(const std::string& AText);

  std::string FFileName;
  std::string FFileBuffer;
  std::size_t FFilePos = 0;
  bool FUTF8 = false;  // the file starts with a UTF-8 byte-order mark
  int FRelative = 0;   // running beat offset of relative files
  bool FBadBPM = false;
  bool FKeysNoCase = false;  // a 1.x file: header keys compare without case
  std::vector<std::string>* FErrorSink = nullptr;
};
