/*
 * Exercises `TCovers`, the cover-thumbnail cache kept in a "covers.cache" file, along with its
 * helpers `TCoversFile`, `ReadCoverRecords` and `CoverBucket`. The file is a bare run of records,
 * each a 7-byte little-endian head followed by the name and the pixel bytes. `Record` builds these
 * bytes by hand so that tests can write exact or damaged files. Each test gets its own temporary
 * folder through the `CoversCache` fixture. Tests then drive the cache through `LoadList`,
 * `AddCover`, `OptimizeList`, `Save` or `ReSave`, checking both the in-memory list and the bytes
 * on disk. Damaged files are expected to be cut back to their whole records, and failed saves must
 * leave the old file untouched.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/FileUtil.h"
#include "image/Image.h"
#include "songs/Covers.h"

namespace fs = std::filesystem;

namespace {
using TBytes = std::string;

// One cache record as bytes: little-endian width, height, bits, name length, name, pixels.
TBytes Record(std::uint16_t AWidth, std::uint16_t AHeight, std::uint8_t ABits, const std::string& AName,
              std::size_t APixelBytes, char AFill = 'p') {
  // Head layout: width (2 bytes), height (2), bits (1), name length (2), all low byte first. The
  // pixel bytes are filled with one value and are not checked against the sides, so callers can
  // build inconsistent records.
  TBytes Out;
  for (std::uint16_t V : {AWidth, AHeight}) {
    Out.push_back(static_cast<char>(V & 0xFF));
    Out.push_back(static_cast<char>(V >> 8));
  }
  Out.push_back(static_cast<char>(ABits));
  Out.push_back(static_cast<char>(AName.size() & 0xFF));
  Out.push_back(static_cast<char>(AName.size() >> 8));
  return Out + AName + TBytes(APixelBytes, AFill);
}

// Square 24-bit record: side 2 gives 2·2·3 = 12 pixel bytes, so `Record(2, "one")` is 7 + 3 + 12 =
// 22 bytes long.
TBytes Record(std::uint16_t ASide, const std::string& AName, char AFill = 'p') {
  return Record(ASide, ASide, 24, AName, static_cast<std::size_t>(ASide) * ASide * 3, AFill);
}

// Fills every pixel byte the constructor allotted. With the default side of 128 at 24 bits that is
// 49152 bytes.
std::unique_ptr<TCover> MakeCover(const std::string& AName, std::uint8_t AFill = 7, std::uint16_t ASide = 128) {
  auto Cover = std::make_unique<TCover>(ASide, ASide, 24);
  Cover->Name = AName;
  std::fill(Cover->Data.begin(), Cover->Data.end(), AFill);
  return Cover;
}

class CoversCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs and separate tests out of each other's folders.
    // Any leftover folder from an earlier run is removed first.
    Folder = fs::temp_directory_path() / ("cantovo-covers-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    // The path is a folder with a trailing slash, and the cache file is "covers.cache" inside it,
    // as `File` assumes.
    Cache.SetPath(Folder.string() + "/");
  }
  void TearDown() override { fs::remove_all(Folder); }

  fs::path File() const { return Folder / "covers.cache"; }
  void WriteCache(const TBytes& ABytes) const { std::ofstream(File(), std::ios::binary) << ABytes; }
  // "<missing>" tells an absent file apart from an empty one, which the damage cases rely on.
  TBytes ReadCache() const { return ReadWholeFile(File()).value_or("<missing>"); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  fs::path Folder;
  TCovers Cache;
};

TEST_F(CoversCache, RoundTripKeepsRecordsInOrderAndHasTheExactSize) {
  ASSERT_TRUE(Cache.AddCover(MakeCover("0123456789", 1)));
  ASSERT_TRUE(Cache.AddCover(MakeCover("abcdefghijkl", 2)));
  ASSERT_TRUE(Cache.Save());
  // 98340 = (7 + 10 + 49152) + (7 + 12 + 49152): two heads, two names and two 128×128×3 pixel
  // blocks, with nothing before the first record.
  EXPECT_EQ(Cache.GetFileSize(), 98340u);
  EXPECT_EQ(ReadCache(), Record(128, "0123456789", 1) + Record(128, "abcdefghijkl", 2));

  TCovers Loaded;
  Loaded.SetPath(Cache.Path());
  ASSERT_TRUE(Loaded.LoadList());
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_EQ(Loaded.Covers(1)->Name, "abcdefghijkl");
  EXPECT_EQ(Loaded.Covers(1)->Width, 128);
  EXPECT_EQ(Loaded.Covers(1)->Bits, 24);
  // Position is the offset of a record's pixels: 7 + 10 = 17 for the first record. For the second
  // it is 17 + 49152 + 7 + 12.
  EXPECT_EQ(Loaded.Covers(0)->Position, 17);
  EXPECT_EQ(Loaded.Covers(1)->Position, 17 + 49152 + 19);
  EXPECT_EQ(Loaded.Covers(1)->Data, std::vector<std::uint8_t>(49152, 2));
}

TEST_F(CoversCache, RecordLayoutIsLittleEndianWithoutHeader) {
  auto Cover = std::make_unique<TCover>(2, 1, 32);
  Cover->Name = "ab";
  Cover->Data = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(Cache.AddCover(std::move(Cover)));
  ASSERT_TRUE(Cache.Save());
  // A 2×1 cover at 32 bits has 8 pixel bytes. The length 17 is given explicitly because the bytes
  // contain zeros.
  EXPECT_EQ(ReadCache(), TBytes("\x02\x00\x01\x00\x20\x02\x00" "ab\x01\x02\x03\x04\x05\x06\x07\x08", 17));
}

// A damaged end is never trusted for an allocation or a read: the whole records before it are
// kept and the file is cut back to them.
TEST_F(CoversCache, DamagedEndIsCutOffAndTheWholeRecordsStay) {
  // `First` is 7 + 5 + 48 = 60 bytes and `Good` is 60 + 61 = 121 bytes. For example, "cut in a
  // header" keeps 121 − 58 = 63 bytes, which is `First` plus 3 head bytes of the second record.
  const TBytes First = Record(4, "first");
  const TBytes Good = First + Record(4, "second");
  struct TDamageCase {
    const char* Name;
    TBytes Bytes;
    TBytes Kept;  // the file after loading
  };
  // Covers a truncated head, name or pixel block, zero heads, 8-bit or 0-bit records, sides above
  // 1024, a name length patched to 0xFFFF at bytes 5–6, pixels longer than the file, and fewer
  // bytes than one head.
  const std::vector<TDamageCase> Cases = {
      {"cut in a header", Good.substr(0, Good.size() - 48 - 10), First},
      {"cut in a name", First + Record(4, "second").substr(0, 9), First},
      {"cut in the pixels", Good.substr(0, Good.size() - 1), First},
      {"zeros after a power cut", First + TBytes(16, '\0'), First},
      {"8 bits after a whole record", First + Record(4, 4, 8, "x", 16), First},
      {"huge sides", Record(65535, 65535, 24, "x", 16), ""},
      {"side 1025", Record(1025, 1, 24, "x", 1025 * 3), ""},
      {"8 bits", Record(4, 4, 8, "x", 16), ""},
      {"0 bits", Record(4, 4, 0, "x", 0), ""},
      {"name longer than the file", Record(1, 1, 24, "", 3).replace(5, 2, "\xFF\xFF"), ""},
      {"pixels beyond the file", Record(1024, 1024, 32, "big", 100), ""},
      {"six stray bytes", TBytes(6, 'x'), ""},
  };
  // The same `Cache` object is reused for every case, so `LoadList` must also drop whatever the
  // previous case loaded.
  for (const TDamageCase& C : Cases) {
    WriteCache(C.Bytes);
    EXPECT_EQ(Cache.LoadList(), !C.Kept.empty()) << C.Name;
    EXPECT_EQ(Cache.Count(), C.Kept.empty() ? 0 : 1) << C.Name;
    EXPECT_EQ(Cache.CoverExists("first"), !C.Kept.empty()) << C.Name;
    // When nothing survives, the file is emptied but kept: `ReadCache` gives "" rather than
    // "<missing>".
    EXPECT_EQ(ReadCache(), C.Kept) << C.Name;
  }
  // The next save rebuilds a valid file.
  ASSERT_TRUE(Cache.AddCover(MakeCover("fresh", 3, 4)));
  ASSERT_TRUE(Cache.Save());
  EXPECT_EQ(ReadCache(), Record(4, "fresh", 3));
}

TEST_F(CoversCache, AnAppendAfterATornOneIsReadAgain) {
  // `Record(2, "two")` is 22 bytes, so keeping 20 of them cuts the second record inside its
  // pixels.
  WriteCache(Record(2, "one", 1) + Record(2, "two", 2).substr(0, 20));
  TCoversFile File;
  File.Path = Cache.Path();
  ASSERT_EQ(File.LoadList().size(), 1u);
  auto Third = MakeCover("three", 3, 2);
  // The append lands directly after "one", because the earlier `LoadList` cut the torn bytes away.
  ASSERT_TRUE(File.AddCover(*Third));
  const TCoverList Loaded = File.LoadList();
  ASSERT_EQ(Loaded.size(), 2u);
  EXPECT_EQ(Loaded[1]->Name, "three");
  EXPECT_EQ(Loaded[1]->Data, std::vector<std::uint8_t>(12, 3));
  EXPECT_EQ(ReadCache(), Record(2, "one", 1) + Record(2, "three", 3));
}

TEST_F(CoversCache, MissingOrEmptyFileIsAnEmptyCache) {
  // A missing file and an empty file both load as no covers, and `LoadList` reports false for
  // each.
  EXPECT_FALSE(Cache.LoadList());
  EXPECT_EQ(Cache.GetFileSize(), 0u);
  WriteCache("");
  EXPECT_FALSE(Cache.LoadList());
  EXPECT_EQ(Cache.Count(), 0);
}

TEST_F(CoversCache, LargestValidRecordsLoad) {
  // 1024×1024 at 32 bits is accepted, as is a 0×0 record with no pixels. Zero sides are fine,
  // whereas 0 bits are refused in the damage cases.
  WriteCache(Record(1024, 1024, 32, "big", 1024u * 1024u * 4u) + Record(0, 0, 24, "empty", 0));
  ASSERT_TRUE(Cache.LoadList());
  EXPECT_EQ(Cache.Count(), 2);
  EXPECT_EQ(Cache.Covers(0)->Data.size(), 1024u * 1024u * 4u);
}

// Later letters may differ in case, the first may not; with and without the buckets alike.
TEST_F(CoversCache, LookupIgnoresCaseBeforeAndAfterOptimizeList) {
  WriteCache(Record(2, "/Songs/Artist/Cover.JPG", 'a') + Record(2, "/songs/other.jpg", 'b'));
  ASSERT_TRUE(Cache.LoadList());
  for (bool Optimize : {false, true}) {
    // The loop runs the same lookups on the plain list first and then after the buckets are built.
    if (Optimize) Cache.OptimizeList();
    SCOPED_TRACE(Optimize ? "optimized" : "list");
    EXPECT_TRUE(Cache.CoverExists("/Songs/Artist/Cover.JPG"));
    EXPECT_TRUE(Cache.CoverExists("/songs/artist/cover.jpg"));
    EXPECT_TRUE(Cache.CoverExists("/SONGS/OTHER.JPG"));
    EXPECT_FALSE(Cache.CoverExists("/Songs/Artist/Cover.JPEG"));
    EXPECT_FALSE(Cache.CoverExists(""));
    ASSERT_NE(Cache.GetCover("/SONGS/ARTIST/COVER.jpg"), nullptr);
    EXPECT_EQ(Cache.GetCover("/SONGS/ARTIST/COVER.jpg")->Data[0], 'a');
    EXPECT_EQ(Cache.GetCover(""), nullptr);
    EXPECT_EQ(Cache.GetCover("/songs/missing.jpg"), nullptr);
  }
  // Without `OptimizeList`, the test expects `CoverExists` to refuse a name whose first letter
  // differs in case, while `GetCover` still returns the record.
  WriteCache(Record(2, "Cover.jpg"));
  ASSERT_TRUE(Cache.LoadList());
  EXPECT_FALSE(Cache.CoverExists("cover.jpg"));  // first letter differs in case
  EXPECT_NE(Cache.GetCover("cover.jpg"), nullptr);
}

TEST_F(CoversCache, BucketIgnoresLetterCase) {
  EXPECT_EQ(CoverBucket("/Songs/ABC.jpg"), CoverBucket("/songs/abc.JPG"));
  // The bucket is the sum of the lowered bytes modulo 256: 'a' + 'b' = 97 + 98 = 195.
  EXPECT_EQ(CoverBucket("ab"), ('a' + 'b') % 256);
  EXPECT_EQ(CoverBucket(""), 0);
}

TEST_F(CoversCache, CoverAddedAfterOptimizeListIsFound) {
  ASSERT_TRUE(Cache.AddCover(MakeCover("/a/one.jpg")));
  Cache.OptimizeList();
  // A cover added after `OptimizeList` must also enter its bucket, or the lookups below would miss
  // it.
  ASSERT_TRUE(Cache.AddCover(MakeCover("/a/Two.jpg", 9)));
  EXPECT_TRUE(Cache.CoverExists("/a/two.JPG"));
  ASSERT_NE(Cache.GetCover("/a/two.jpg"), nullptr);
  // A name differing only in case counts as a duplicate, so the count stays 2.
  EXPECT_FALSE(Cache.AddCover(MakeCover("/a/TWO.jpg")));
  EXPECT_EQ(Cache.Count(), 2);
}

TEST_F(CoversCache, DuplicatesAreNotAddedAndTheFirstRecordWins) {
  WriteCache(Record(2, "dup.jpg", 'x') + Record(2, "DUP.jpg", 'y'));
  // Both records load and `Count` is 2, but a lookup returns the first one ('x').
  ASSERT_TRUE(Cache.LoadList());
  EXPECT_EQ(Cache.GetCover("Dup.jpg")->Data[0], 'x');
  const TBytes Before = ReadCache();
  // Refused adds, including a null cover, leave both the list and the file as they were. `Save`
  // then rewrites the same bytes, duplicate record included.
  EXPECT_FALSE(Cache.AddCover(MakeCover("dup.JPG")));
  EXPECT_FALSE(Cache.AddCover(nullptr));
  EXPECT_EQ(Cache.Count(), 2);
  EXPECT_EQ(ReadCache(), Before);
  ASSERT_TRUE(Cache.Save());
  EXPECT_EQ(ReadCache(), Before);
}

TEST_F(CoversCache, UnstorableCoversAreRefused) {
  auto Odd = MakeCover("odd", 1, 2);
  Odd->Bits = 16;
  EXPECT_FALSE(Cache.AddCover(std::move(Odd)));
  // A name of 70000 bytes cannot fit the 2-byte name length, and a side of 1025 exceeds the 1024
  // limit.
  EXPECT_FALSE(Cache.AddCover(MakeCover(std::string(70000, 'n'), 1, 1)));
  EXPECT_FALSE(Cache.AddCover(MakeCover("huge", 1, 1025)));
  EXPECT_EQ(Cache.Count(), 0);
}

TEST_F(CoversCache, LoadListAfterOptimizeListDropsTheOldBuckets) {
  WriteCache(Record(2, "old.jpg"));
  ASSERT_TRUE(Cache.LoadList());
  Cache.OptimizeList();
  WriteCache(Record(2, "new.jpg"));
  // Reloading must clear the buckets and the optimized state; otherwise "old.jpg" would still be
  // found.
  ASSERT_TRUE(Cache.LoadList());
  EXPECT_FALSE(Cache.Optimized());
  EXPECT_FALSE(Cache.CoverExists("old.jpg"));
  EXPECT_TRUE(Cache.CoverExists("new.jpg"));
}

TEST_F(CoversCache, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  WriteCache(Record(2, "kept.jpg", 'k'));
  ASSERT_TRUE(Cache.LoadList());
  ASSERT_TRUE(Cache.AddCover(MakeCover("added.jpg", 'a', 2)));
  // `Save` is called after `ReSave` too. Neither may leave a temporary file beside "covers.cache".
  ASSERT_TRUE(Cache.ReSave());
  ASSERT_TRUE(Cache.Save());
  EXPECT_EQ(Cache.FileName(), "covers.cache");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"covers.cache"});
  EXPECT_EQ(ReadCache(), Record(2, "kept.jpg", 'k') + Record(2, "added.jpg", 'a'));
  // Positions refer to the new file.
  TCover* Added = Cache.GetCover("added.jpg");
  Added->Data.clear();
  Cache.ReadData(*Added);
  EXPECT_EQ(Added->Data, std::vector<std::uint8_t>(12, 'a'));
}

// A disk that fills up during the save: the old cache stays as it was.
TEST_F(CoversCache, FailedSaveKeepsTheOldCache) {
  const TBytes Old = Record(2, "old.jpg");
  WriteCache(Old);
  ASSERT_TRUE(Cache.LoadList());
  // 41 covers of over 49 KB each far exceed the 100000-byte limit set below. SIGXFSZ is ignored so
  // that the oversized write fails instead of ending the process.
  for (int I = 0; I < 40; ++I) ASSERT_TRUE(Cache.AddCover(MakeCover("cover" + std::to_string(I))));
  const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Old_{}, Small{};
  ::getrlimit(RLIMIT_FSIZE, &Old_);
  Small = Old_;
  Small.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &Small);
  const bool Saved = Cache.Save();
  ::setrlimit(RLIMIT_FSIZE, &Old_);
  std::signal(SIGXFSZ, OldHandler);
  EXPECT_FALSE(Saved);
  EXPECT_EQ(ReadCache(), Old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"covers.cache"});
  EXPECT_EQ(Cache.Count(), 41);  // the covers in memory stay usable
}

TEST_F(CoversCache, SaveFetchesMissingPixelsAndZeroFillsShortOnes) {
  WriteCache(Record(2, "ondisk.jpg", 'd'));
  ASSERT_TRUE(Cache.LoadList());
  // With its pixels cleared in memory, this cover's bytes must be fetched from the old file during
  // `Save`.
  Cache.Covers(0)->Data.clear();
  auto Short = MakeCover("short.jpg", 5, 2);
  Short->Data.resize(3);
  ASSERT_TRUE(Cache.AddCover(std::move(Short)));
  ASSERT_TRUE(Cache.Save());
  // The short cover had 3 of its 12 bytes, and its whole pixel block is written as zeros, not its
  // 5s followed by zeros.
  EXPECT_EQ(ReadCache(), Record(2, "ondisk.jpg", 'd') + Record(2, "short.jpg", '\0'));
}

TEST_F(CoversCache, FileAddCoverAppendsOneRecord) {
  TCoversFile File;
  File.Path = Cache.Path();
  auto First = MakeCover("one", 1, 2);
  auto Second = MakeCover("two", 2, 2);
  ASSERT_TRUE(File.AddCover(*First));
  ASSERT_TRUE(File.AddCover(*Second));
  // 32 = 22 bytes of the first record plus 7 + 3 for the second record's head and name.
  EXPECT_EQ(Second->Position, 7 + 3 + 12 + 7 + 3);
  EXPECT_EQ(ReadCache(), Record(2, "one", 1) + Record(2, "two", 2));
  EXPECT_EQ(File.LoadList().size(), 2u);
}

TEST_F(CoversCache, PredictedFileSizeUsesBoundedSidesAndThreeBytes) {
  ASSERT_TRUE(Cache.AddCover(MakeCover("abc", 0, 256)));
  auto Wide = std::make_unique<TCover>(64, 32, 32);
  Wide->Name = "wide";
  ASSERT_TRUE(Cache.AddCover(std::move(Wide)));
  // The 256-side cover is counted as 128×128, the bound passed in. The 64×32 cover keeps its sides
  // but is counted at 3 bytes per pixel although it has 32 bits. Each record also adds its name
  // length and a 7-byte head.
  EXPECT_EQ(Cache.GetPredictedFileSize(128, 128), 128u * 128 * 3 + 3 + 7 + 64u * 32 * 3 + 4 + 7);
}

TEST_F(CoversCache, AddCoverFromFileStoresADecodedThumbnailOnly) {
  // A 300×200 three-channel image with every red byte set to 255, saved as PNG.
  TImage Red = TImage::Blank(300, 200, 3);
  for (std::size_t I = 0; I < Red.Pixels.size(); I += 3) Red.Pixels[I] = 255;
  const auto Png = EncodePNG(Red);
  const std::string Good = (Folder / "Good.png").string();
  std::ofstream(Good, std::ios::binary).write(reinterpret_cast<const char*>(Png.data()), static_cast<long>(Png.size()));
  const std::string Bad = (Folder / "bad.jpg").string();
  // The file starts with JPEG marker bytes but holds no real image, so decoding must fail.
  std::ofstream(Bad, std::ios::binary) << "\xFF\xD8\xFF not really a picture";

  ASSERT_TRUE(Cache.AddCoverFromFile(Good));
  TCover* Cover = Cache.GetCover(Good);
  ASSERT_NE(Cover, nullptr);
  // The stored cover is a 128×128, 24-bit thumbnail whatever the source size. The first pixel
  // stays red (255, 0).
  EXPECT_EQ(Cover->Width, 128);
  EXPECT_EQ(Cover->Bits, 24);
  ASSERT_EQ(Cover->Data.size(), 128u * 128 * 3);
  EXPECT_EQ(Cover->Data[0], 255);
  EXPECT_EQ(Cover->Data[1], 0);
  EXPECT_FALSE(Cache.AddCoverFromFile(Good));  // already cached

  // A picture that cannot be decoded is not cached at all (no pixels of the previous one).
  EXPECT_FALSE(Cache.AddCoverFromFile(Bad));
  EXPECT_FALSE(Cache.AddCoverFromFile((Folder / "missing.jpg").string()));
  EXPECT_FALSE(Cache.CoverExists(Bad));
  EXPECT_EQ(Cache.Count(), 1);
}

// Reading a stream directly, as the fuzz target does.
TEST(CoversRecords, StreamReaderStopsAtTheStatedSize) {
  const TBytes Bytes = Record(1, "a") + "trailing";
  // `fmemopen` takes a non-const buffer; opened with "rb" it only reads the bytes.
  std::FILE* Stream = ::fmemopen(const_cast<char*>(Bytes.data()), Bytes.size(), "rb");
  ASSERT_NE(Stream, nullptr);
  // The size passed in leaves out the 8 trailing bytes, so the reader must stop after the single
  // record.
  const TCoverList List = ReadCoverRecords(Stream, Bytes.size() - 8);
  std::fclose(Stream);
  ASSERT_EQ(List.size(), 1u);
  EXPECT_EQ(List[0]->Name, "a");
}
}  // namespace
