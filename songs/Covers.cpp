/*
 * Keeps every cover thumbnail of the cache file in memory and finds one by its name, ignoring
 * ASCII case. TCovers owns the covers in FCovers and passes file work (loading, saving, reading
 * pixels) to TCoversFile. OptimizeList fills 256 buckets of raw pointers keyed by CoverBucket.
 * Until it runs, and again after each LoadList, lookups scan the whole list. Once the buckets
 * exist, AddCover keeps them current, so each later add stays findable.
 */
#include "songs/Covers.h"

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Profiler.h"
#include "image/ImageScale.h"

std::unique_ptr<TCovers> Covers;

namespace {
// Only A to Z change, so other bytes, such as those of UTF-8 names, are compared and summed as
// they are.
char LowerChar(char AChar) { return (AChar >= 'A' && AChar <= 'Z') ? static_cast<char>(AChar - 'A' + 'a') : AChar; }

bool SameIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (LowerChar(A[I]) != LowerChar(B[I])) return false;
  return true;
}

// Profiler begin/end pair around one scope.
class TProfiled {
 public:
  // The begin event is sent on construction and the end event from the destructor, so the pair
  // closes on every return path of the enclosing scope, early returns included.
  explicit TProfiled(std::string AName, std::string AAttr = {}) : FName(std::move(AName)), FAttr(std::move(AAttr)) {
    Profiler().Event(FName, petBegin, ptMain, 0, FAttr);
  }
  ~TProfiled() { Profiler().Event(FName, petEnd, ptMain, 0, FAttr); }
  TProfiled(const TProfiled&) = delete;
  TProfiled& operator=(const TProfiled&) = delete;

 private:
  std::string FName;
  std::string FAttr;
};
}  // namespace

// Example: "Ab" and "AB" both sum to 97 + 98 = 195, so both land in bucket 195. The modulo keeps
// every result in 0..255.
std::uint8_t CoverBucket(std::string_view AName) {
  unsigned Sum = 0;
  for (char C : AName) Sum += static_cast<unsigned char>(LowerChar(C));
  return static_cast<std::uint8_t>(Sum % 256);
}

TCovers::TCovers() = default;

void TCovers::ClearBuckets() {
  for (auto& Bucket : FOptimizedCovers) Bucket.clear();
  // Clearing FOptimized as well sends lookups back to the full list scan.
  FOptimized = false;
}

bool TCovers::LoadList() {
  TProfiled Event("Covers.LoadList");
  // The buckets point into the list that is about to be freed.
  ClearBuckets();
  FCovers = FCoversFile.LoadList();
  return !FCovers.empty();
}

bool TCovers::Save() {
  TProfiled Event("Covers.Save");
  return FCoversFile.Save(FCovers);
}

bool TCovers::ReSave() {
  TProfiled Event("Covers.ReSave");
  return FCoversFile.Save(FCovers);
}

std::uint64_t TCovers::GetPredictedFileSize(int AMaxWidth, int AMaxHeight) const {
  return TCoversFile::GetPredictedFileSize(FCovers, AMaxWidth, AMaxHeight);
}

bool TCovers::AddCover(std::unique_ptr<TCover> ACover) {
  if (!ACover || CoverExists(ACover->Name)) return false;
  if (!StorableCover(*ACover)) {
    Log.Error("TCovers.AddCover", "cover cannot be stored: " + ACover->Name.substr(0, 200));
    return false;
  }
  // The raw pointer is taken before the move. The cover itself lives on the heap, so the pointer
  // stays valid when FCovers reallocates.
  TCover* Cover = ACover.get();
  FCovers.push_back(std::move(ACover));
  // Once optimized, lookups search only the buckets: a cover missing there would be cached again.
  if (FOptimized) FOptimizedCovers[CoverBucket(Cover->Name)].push_back(Cover);
  return true;
}

bool TCovers::AddCoverFromFile(const std::string& AName) {
  if (AName.empty() || CoverExists(AName)) return false;
  std::string Error;
  const auto Image = LoadImageFile(AName, &Error);
  if (!Image) {
    Log.Error("TCovers.AddCoverFromFile", "cannot decode cover " + AName + ": " + Error);
    return false;
  }
  // The thumbnail gets the cache's own size at 24 bits. Its name is kept as given, letter case
  // included.
  auto Cover = std::make_unique<TCover>(FWidth, FHeight, 24);
  Cover->Name = AName;
  Cover->Data = CoverThumbnail(*Image, FWidth, FHeight).Pixels;
  return AddCover(std::move(Cover));
}

// A nullptr result tells the caller to scan the whole list, which happens before OptimizeList and
// after each LoadList.
const std::vector<TCover*>* TCovers::Bucket(std::string_view AName) const {
  return FOptimized ? &FOptimizedCovers[CoverBucket(AName)] : nullptr;
}

bool TCovers::CoverExists(std::string_view AName) const {
  if (AName.empty()) return false;
  const auto Matches = [&](const TCover& ACover) {
    // The exact first-byte test rejects most covers before the case-ignoring compare of the whole
    // name runs.
    return !ACover.Name.empty() && ACover.Name[0] == AName[0] && SameIgnoringCase(ACover.Name, AName);
  };
  if (const auto* Bucket = this->Bucket(AName)) {
    for (const TCover* Cover : *Bucket)
      if (Matches(*Cover)) return true;
    return false;
  }
  for (const auto& Cover : FCovers)
    if (Matches(*Cover)) return true;
  return false;
}

TCover* TCovers::GetCover(std::string_view AName) {
  TProfiled Event("Covers.GetCover", std::string(AName));
  if (AName.empty()) return nullptr;
  // The bucket holds every case variant of the name in list order, so it gives the same
  // first match as the whole list.
  if (const auto* Bucket = this->Bucket(AName)) {
    for (TCover* Cover : *Bucket)
      if (SameIgnoringCase(Cover->Name, AName)) return Cover;
    return nullptr;
  }
  for (const auto& Cover : FCovers)
    if (SameIgnoringCase(Cover->Name, AName)) return Cover.get();
  return nullptr;
}

void TCovers::ReadData(TCover& ACover) {
  Log.DebugF("TCovers.ReadData", "name=%s", ACover.Name.c_str());
  FCoversFile.ReadData(ACover);
}

void TCovers::OptimizeList() {
  Benchmark.Start("TCovers.Optimize");
  // Emptying the buckets first keeps a repeated call from listing each cover twice.
  ClearBuckets();
  for (const auto& Cover : FCovers) FOptimizedCovers[CoverBucket(Cover->Name)].push_back(Cover.get());
  FOptimized = true;
  Benchmark.Stop();
}
