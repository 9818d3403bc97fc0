#pragma once
// The covers cache file "covers.cache": cover thumbnails as raw pixels, one record after
// another, nothing else. Each record, numbers little-endian:
//   width (2 bytes), height (2), bits per pixel (1), name length (2), name, pixels
// with width x height x (bits div 8) pixel bytes, rows from the top, no row padding.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TCover {
 public:
  TCover();  // 128 x 128 at 24 bits, Data sized to match
  TCover(std::uint16_t AWidth, std::uint16_t AHeight, int ABits);

  std::uint16_t Width = 128;
  std::uint16_t Height = 128;
  int Bits = 24;
  std::string Name;           // the cover's full file path; its key
  std::int64_t Position = 0;  // offset of the pixels in the cache file
  std::vector<std::uint8_t> Data;

  std::size_t Size() const { return static_cast<std::size_t>(Width) * Height * static_cast<std::size_t>(Bits / 8); }
};

using TCoverList = std::vector<std::unique_ptr<TCover>>;

// The largest cover side and the bit depths a cache record may carry; anything else marks
// the file as damaged.
inline constexpr int MaxCoverSide = 1024;
inline bool ValidCoverBits(int ABits) { return ABits == 24 || ABits == 32; }

// A record the reader accepts: bits 24 or 32, sides up to MaxCoverSide, a name of at most
// 65535 bytes. Other covers are never written, since they would spoil the whole file.
bool StorableCover(const TCover& ACover);

// Reads the records from AFile, which holds AFileSize bytes from its current position, up to
// the first one that is cut off or not valid; that one and everything after it are left out.
TCoverList ReadCoverRecords(std::FILE* AFile, std::uint64_t AFileSize);
// The bytes the records of AList take from the start of their file (they are read in order).
std::uint64_t WholeRecordsBytes(const TCoverList& AList);

class TCoversFile {
 public:
  std::string Path;  // folder with a trailing '/'; empty: the current directory
  std::string FileName = "covers.cache";

  std::filesystem::path FullName() const { return std::filesystem::path(Path + FileName); }
  // The file's length in bytes, 0 when it does not exist.
  std::uint64_t Size() const;

  // The whole records of the file; a damaged end is cut off the file.
  TCoverList LoadList();
  // Fills ACover.Data from the file at ACover.Position; false when it cannot.
  bool ReadData(TCover& ACover);
  // Appends one record (creating the file if needed) and sets ACover.Position.
  bool AddCover(TCover& ACover);
  // Replaces the file with all covers in list order. The file is written under a temporary
  // name and renamed over the old one, so a failed save leaves the old cache intact. On
  // success each cover's Position refers to the new file.
  bool Save(TCoverList& ACoverList);
  static std::uint64_t GetPredictedFileSize(const TCoverList& ACoverList, int AMaxWidth, int AMaxHeight);

 private:
  void CutAfterWholeRecords(std::uint64_t AWhole, std::uint64_t AFileSize);
};
