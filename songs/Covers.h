#pragma once
// The covers cache in memory: every cover thumbnail of covers.cache, looked up by the
// cover's file path ignoring ASCII case, through 256 buckets once the list is optimized.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "songs/CoversFile.h"

using THashedCovers = std::array<std::vector<TCover*>, 256>;

// The bucket of a cover name: the sum of its bytes, ASCII letters lower-cased, modulo 256.
// Lower-casing keeps names that differ only in letter case in one bucket, since lookups
// ignore case.
std::uint8_t CoverBucket(std::string_view AName);

class TCovers {
 public:
  TCovers();

  // Replaces the list with the file's covers (pixels included); true when the file held any.
  bool LoadList();
  bool Save();
  // The same atomic replacement as Save (kept for callers that rewrite the whole cache).
  bool ReSave();
  std::uint64_t GetFileSize() const { return FCoversFile.Size(); }
  std::uint64_t GetPredictedFileSize(int AMaxWidth, int AMaxHeight) const;

  // Takes the cover unless one of that name exists or it cannot be stored (false; the
  // cover is then freed).
  bool AddCover(std::unique_ptr<TCover> ACover);
  // Decodes the picture AName, scales it to the cache's cover size and adds it. Nothing is
  // added when the cover is already cached or the picture cannot be decoded.
  bool AddCoverFromFile(const std::string& AName);

  // A cover matches when its first byte equals the first byte of AName and the rest is
  // equal ignoring ASCII case.
  bool CoverExists(std::string_view AName) const;
  // The first cover whose name equals AName ignoring ASCII case; nullptr when none.
  TCover* GetCover(std::string_view AName);
  void ReadData(TCover& ACover);
  void OptimizeList();

  int Count() const { return static_cast<int>(FCovers.size()); }
  TCover* Covers(int AIndex) { return FCovers.at(static_cast<std::size_t>(AIndex)).get(); }
  bool Optimized() const { return FOptimized; }
  std::uint16_t Width() const { return FWidth; }
  std::uint16_t Height() const { return FHeight; }
  const std::string& Path() const { return FCoversFile.Path; }
  void SetPath(const std::string& APath) { FCoversFile.Path = APath; }
  const std::string& FileName() const { return FCoversFile.FileName; }
  void SetFileName(const std::string& AFileName) { FCoversFile.FileName = AFileName; }

 private:
  const std::vector<TCover*>* Bucket(std::string_view AName) const;
  void ClearBuckets();

  TCoverList FCovers;
  TCoversFile FCoversFile;
  THashedCovers FOptimizedCovers;
  bool FOptimized = false;
  std::uint16_t FWidth = 128;
  std::uint16_t FHeight = 128;
};

extern std::unique_ptr<TCovers> Covers;
