/*
 * Reads and writes the covers cache as a run of self-framed records. LoadList reads records from
 * the front until the first damaged one and cuts any tail after the last whole record off the
 * file. ReadData later fetches one cover's pixels by its stored Position. AddCover appends a
 * single record. Save writes all covers into a temporary file, renames it over the cache, and
 * updates Positions only after that rename succeeded.
 */
#include "songs/CoversFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "app/Log.h"

namespace fs = std::filesystem;

namespace {
struct TFileCloser {
  void operator()(std::FILE* AFile) const { std::fclose(AFile); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// Width 2 + height 2 + bits 1 + name length 2 bytes.
constexpr std::uint64_t RecordHeaderBytes = 7;

bool ReadBytes(std::FILE* AFile, void* AOut, std::size_t ACount) {
  // A zero count succeeds without calling fread, so an empty name counts as read.
  return ACount == 0 || std::fread(AOut, 1, ACount, AFile) == ACount;
}

std::uint16_t Le16(const std::uint8_t* AData) { return static_cast<std::uint16_t>(AData[0] | (AData[1] << 8)); }

void PutLe16(std::string& AOut, std::uint16_t AValue) {
  AOut.push_back(static_cast<char>(AValue & 0xFF));
  AOut.push_back(static_cast<char>(AValue >> 8));
}

// The header and name of one record as they are written.
std::string RecordHead(const TCover& ACover) {
  std::string Head;
  PutLe16(Head, ACover.Width);
  PutLe16(Head, ACover.Height);
  Head.push_back(static_cast<char>(ACover.Bits));
  // The name length is cast to 16 bits. StorableCover is checked before every write, which keeps
  // the length at most 65535, so it is not cut.
  PutLe16(Head, static_cast<std::uint16_t>(ACover.Name.size()));
  Head += ACover.Name;
  return Head;
}

}  // namespace

bool StorableCover(const TCover& ACover) {
  return ACover.Name.size() <= std::numeric_limits<std::uint16_t>::max() && ValidCoverBits(ACover.Bits) &&
         ACover.Width <= MaxCoverSide && ACover.Height <= MaxCoverSide;
}

namespace {

// Writes one record; a cover whose data is short of its size gets zero pixels instead.
bool WriteRecord(std::FILE* AFile, const TCover& ACover) {
  const std::string Head = RecordHead(ACover);
  if (std::fwrite(Head.data(), 1, Head.size(), AFile) != Head.size()) return false;
  // Exactly Size bytes follow the header: a longer Data is cut and a shorter one is replaced by
  // zeros. This keeps the next record framed.
  const std::size_t Size = ACover.Size();
  if (ACover.Data.size() >= Size) return std::fwrite(ACover.Data.data(), 1, Size, AFile) == Size;
  const std::vector<std::uint8_t> Zero(Size, 0);
  return std::fwrite(Zero.data(), 1, Size, AFile) == Size;
}
}  // namespace

TCover::TCover() : TCover(128, 128, 24) {}

TCover::TCover(std::uint16_t AWidth, std::uint16_t AHeight, int ABits) : Width(AWidth), Height(AHeight), Bits(ABits) {
  Data.resize(Size());
}

TCoverList ReadCoverRecords(std::FILE* AFile, std::uint64_t AFileSize) {
  TCoverList List;
  std::uint64_t Offset = 0;
  // The first record that is not whole and valid ends the list: nothing after it can be framed.
  while (Offset < AFileSize) {
    std::uint8_t Head[RecordHeaderBytes];
    if (AFileSize - Offset < RecordHeaderBytes || !ReadBytes(AFile, Head, RecordHeaderBytes)) break;
    const std::uint64_t NameOffset = Offset + RecordHeaderBytes;
    auto Cover = std::make_unique<TCover>(0, 0, 24);
    Cover->Width = Le16(Head);
    Cover->Height = Le16(Head + 2);
    Cover->Bits = Head[4];
    const std::uint16_t NameLength = Le16(Head + 5);
    // Bits is checked before Size is used, so Bits / 8 is 3 or 4 and a junk header cannot ask for
    // more than 1024 x 1024 x 4 bytes.
    if (!ValidCoverBits(Cover->Bits) || Cover->Width > MaxCoverSide || Cover->Height > MaxCoverSide) break;
    if (AFileSize - NameOffset < NameLength) break;
    Cover->Name.resize(NameLength);
    if (!ReadBytes(AFile, Cover->Name.data(), NameLength)) break;
    // Positions count from where reading began. Example: a 128 x 128, 24-bit record with a 10-byte
    // name at Offset 0 has its pixels at 17, and the next record starts at 17 + 49152 = 49169.
    Cover->Position = static_cast<std::int64_t>(NameOffset + NameLength);
    const std::size_t Size = Cover->Size();
    if (AFileSize - static_cast<std::uint64_t>(Cover->Position) < Size) break;
    Cover->Data.resize(Size);
    if (!ReadBytes(AFile, Cover->Data.data(), Size)) break;
    Offset = static_cast<std::uint64_t>(Cover->Position) + Size;
    List.push_back(std::move(Cover));
  }
  return List;
}

std::uint64_t WholeRecordsBytes(const TCoverList& AList) {
  if (AList.empty()) return 0;
  return static_cast<std::uint64_t>(AList.back()->Position) + AList.back()->Size();
}

std::uint64_t TCoversFile::Size() const {
  std::error_code Error;
  const auto Length = fs::file_size(FullName(), Error);
  return Error ? 0 : Length;
}

TCoverList TCoversFile::LoadList() {
  Log.Info("TCoversFile.LoadList");
  std::error_code Error;
  if (!fs::exists(FullName(), Error)) return {};
  TFilePtr File(std::fopen(FullName().c_str(), "rb"));
  if (!File) {
    Log.Error("TCoversFile.LoadList", "cannot open " + FullName().string());
    return {};
  }
  const std::uint64_t FileSize = Size();
  TCoverList List = ReadCoverRecords(File.get(), FileSize);
  File.reset();
  const std::uint64_t Whole = WholeRecordsBytes(List);
  // Example: a 50000-byte file whose last whole record ends at 49169 is cut back by 831 bytes.
  if (Whole < FileSize) CutAfterWholeRecords(Whole, FileSize);
  Log.DebugF("TCoversFile.LoadList", "cover count = %d", static_cast<int>(List.size()));
  return List;
}

void TCoversFile::CutAfterWholeRecords(std::uint64_t AWhole, std::uint64_t AFileSize) {
  // An append torn by a power cut or a full disk leaves a partial record at the end. Cutting it
  // off lets the next append start on a record boundary again.
  const std::string Where = FullName().string() + " after " + std::to_string(AWhole) + " bytes";
  std::error_code Error;
  fs::resize_file(FullName(), AWhole, Error);
  if (Error)
    Log.Error("TCoversFile.LoadList", "cannot cut the damaged end off " + Where + ": " + Error.message());
  else
    Log.Error("TCoversFile.LoadList",
              "damaged end of " + std::to_string(AFileSize - AWhole) + " bytes cut off " + Where);
}

bool TCoversFile::ReadData(TCover& ACover) {
  TFilePtr File(std::fopen(FullName().c_str(), "rb"));
  const std::size_t Size = ACover.Size();
  // The range check against the current file length comes before the seek, so a Position beyond
  // the end returns false.
  if (!File || ACover.Position < 0 || static_cast<std::uint64_t>(ACover.Position) + Size > this->Size()) return false;
  std::vector<std::uint8_t> Data(Size);
  if (::fseeko(File.get(), static_cast<off_t>(ACover.Position), SEEK_SET) != 0 || !ReadBytes(File.get(), Data.data(), Size))
    return false;
  // Data is replaced only after the whole read succeeded; on failure the cover keeps its old
  // pixels.
  ACover.Data = std::move(Data);
  return true;
}

bool TCoversFile::AddCover(TCover& ACover) {
  if (!StorableCover(ACover)) return false;
  TFilePtr File(std::fopen(FullName().c_str(), "ab"));
  if (!File) return false;
  // Start is measured after the append-mode open, so a newly created file gives 0. Example: Start
  // 49169 and a 10-byte name give Position 49186.
  const std::uint64_t Start = Size();
  if (!WriteRecord(File.get(), ACover) || std::fflush(File.get()) != 0) return false;
  ACover.Position = static_cast<std::int64_t>(Start + RecordHead(ACover).size());
  return true;
}

bool TCoversFile::Save(TCoverList& ACoverList) {
  Log.Info("TCoversFile.Save len=" + std::to_string(ACoverList.size()));
  // The new file is written from Data, so pixels not in memory are read in first. If that read
  // fails, Data stays empty and WriteRecord writes zero pixels.
  for (auto& Cover : ACoverList)
    if (Cover->Data.empty()) ReadData(*Cover);

  const fs::path Target = FullName();
  // The temporary file sits in the cache's own folder, so the rename stays on one file system.
  // With Path "/x/" it is "/x/.covers.cache.XXXXXX", and mkstemp replaces the six X.
  std::string Temp = (Target.has_parent_path() ? Target.parent_path() / "" : fs::path()).string() + "." +
                     Target.filename().string() + ".XXXXXX";
  const int Fd = ::mkstemp(Temp.data());
  if (Fd < 0) {
    Log.Error("TCoversFile.Save", "cannot create a file beside " + Target.string());
    return false;
  }
  // mkstemp makes the file private to the owner; the cache is an ordinary file.
  ::fchmod(Fd, 0644);
  TFilePtr File(::fdopen(Fd, "wb"));
  if (!File) {
    ::close(Fd);
    ::unlink(Temp.c_str());
    return false;
  }
  std::vector<std::int64_t> Positions;
  Positions.reserve(ACoverList.size());
  std::int64_t Offset = 0;
  bool Ok = true;
  for (const auto& Cover : ACoverList) {
    if (!StorableCover(*Cover)) {
      Log.Error("TCoversFile.Save", "cover not storable, left out: " + Cover->Name.substr(0, 200));
      Positions.push_back(Cover->Position);
      continue;
    }
    const auto HeadSize = static_cast<std::int64_t>(RecordHead(*Cover).size());
    // Positions are collected aside and applied only after the rename, so after a failed save
    // every cover still points into the old file.
    Positions.push_back(Offset + HeadSize);
    Offset += HeadSize + static_cast<std::int64_t>(Cover->Size());
    if (!WriteRecord(File.get(), *Cover)) {
      Ok = false;
      break;
    }
  }
  // Flushing and syncing before the rename puts the new records on disk before they replace the
  // old cache.
  Ok = Ok && std::fflush(File.get()) == 0 && ::fsync(::fileno(File.get())) == 0;
  // release hands the stream to an explicit fclose so its result can be checked; the deleter no
  // longer closes it.
  Ok = (std::fclose(File.release()) == 0) && Ok;
  Ok = Ok && std::rename(Temp.c_str(), Target.c_str()) == 0;
  if (!Ok) {
    ::unlink(Temp.c_str());
    Log.Error("TCoversFile.Save", "cannot write " + Target.string() + "; the old cache is kept");
    return false;
  }
  for (std::size_t I = 0; I < ACoverList.size(); ++I) ACoverList[I]->Position = Positions[I];
  Log.Debug("TCoversFile.Save end");
  return true;
}

std::uint64_t TCoversFile::GetPredictedFileSize(const TCoverList& ACoverList, int AMaxWidth, int AMaxHeight) {
  std::uint64_t Total = 0;
  for (const auto& Cover : ACoverList)
    Total += static_cast<std::uint64_t>(std::min<int>(AMaxWidth, Cover->Width)) *
                 static_cast<std::uint64_t>(std::min<int>(AMaxHeight, Cover->Height)) * 3 +
             Cover->Name.size() + RecordHeaderBytes;
  return Total;
}
