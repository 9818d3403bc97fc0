#include "songs/model/SimFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Profiler.h"
#include "app/TextEncoding.h"
#include "songs/model/SongText.h"

namespace {

// Header values longer than this are cut.
constexpr std::size_t MaxValueChars = 1000;

// Text of one line piece: UTF-8 when the whole line is valid UTF-8, else Windows-1252.
std::string LineText(std::string_view APiece, bool ALineIsUtf8) {
  return ALineIsUtf8 ? std::string(APiece) : Cp1252ToUtf8(APiece);
}

// The next field of a line cut at single blanks; APos moves past the blank. Past the end of the
// line every field is empty.
std::string_view NextField(std::string_view ALine, std::size_t& APos) {
  if (APos > ALine.size()) return {};
  const std::size_t Blank = ALine.find(' ', APos);
  const std::size_t End = Blank == std::string_view::npos ? ALine.size() : Blank;
  const std::string_view Field = ALine.substr(APos, End - APos);
  APos = End + 1;
  return Field;
}

// ABase + AOffset when the sum is an int.
bool AddBeats(int ABase, int AOffset, int& ASum) {
  const long long Sum = static_cast<long long>(ABase) + AOffset;
  if (ClampToInt(Sum) != Sum) return false;
  ASum = static_cast<int>(Sum);
  return true;
}

// Closes a file descriptor on every path out.
struct TFd {
  int Fd;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};

// The whole regular file AFile: one open, one fstat and one read, since the scan reads thousands
// of files and a stream or an extra stat costs more than the read itself. ASize is the file's
// size when it could be asked, so a too large file can be told from an unreadable one. The open
// does not block, so a named pipe cannot stall it.
std::optional<std::string> ReadSongFile(const std::string& AFile, std::uintmax_t AMaxBytes, std::uintmax_t& ASize) {
  ASize = 0;
  const TFd File{::open(AFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat Info {};
  if (File.Fd < 0 || ::fstat(File.Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) return std::nullopt;
  ASize = static_cast<std::uintmax_t>(Info.st_size);
  if (ASize > AMaxBytes) return std::nullopt;
  std::string Content(static_cast<std::size_t>(ASize), '\0');
  std::size_t Got = 0;
  while (Got < Content.size()) {
    const ssize_t Read = ::read(File.Fd, Content.data() + Got, Content.size() - Got);
    if (Read < 0 && errno == EINTR) continue;
    if (Read < 0) return std::nullopt;
    if (Read == 0) break;  // the file shrank meanwhile
    Got += static_cast<std::size_t>(Read);
  }
  Content.resize(Got);
  return Content;
}

// The number of a part marker line ("P1", "P 2", blanks around the number allowed); 0 when the
// line is no marker.
int PartMarker(std::string_view ALine) {
  if (ALine.empty() || ALine.front() != 'P') return 0;
  const std::string_view Number = TrimControls(ALine.substr(1));
  int Value = 0;
  if (Number.empty() || Number.front() == '-' || Number.front() == '+' || !ParseSongInt(Number, Value)) return 0;
  return Value;
}

// Whether a line holds a note (its kind letter and a blank for the later rap kinds).
bool IsNoteLine(std::string_view ALine) {
  switch (ALine.front()) {
    case ':':
    case '*':
    case 'F':
      return true;
    case 'R':
    case 'G':
      // Rap notes came later than the other kinds; a line merely starting with these letters
      // stays an unknown line as before.
      return ALine.size() > 1 && ALine[1] == ' ';
    default:
      return false;
  }
}

struct TProfileScope {
  const std::string& Name;
  explicit TProfileScope(const std::string& AName) : Name(AName) {
    Profiler().Event3(Name, pSimFile, ptSimFile, petBegin);
  }
  ~TProfileScope() { Profiler().Event3(Name, pSimFile, ptSimFile, petEnd); }
};

}  // namespace

TSongHeader TSimFile::GetDefaultHeader() {
  TSongHeader Header;
  Header.Genre = "Unknown";
  Header.Edition = "Unknown";
  Header.Language = "Unknown";
  Header.Lyrics = true;
  Header.Notes = true;
  Header.PreviewStart = -1;
  Header.Resolution = 4;
  return Header;
}

bool TSimFile::OpenAndRead(const std::string& AFullFileName) {
  static const std::string Name = "TSimFile.OpenAndRead";
  FFileName = AFullFileName;
  std::optional<std::string> Content;
  std::uintmax_t Size = 0;
  {
    TProfileScope Scope(Name);
    Content = ReadSongFile(AFullFileName, MaxFileSize, Size);
  }
  if (!Content) {
    if (Size > MaxFileSize)
      LogError(Name + ": file too large for a song (" + std::to_string(Size) + " bytes): " + AFullFileName);
    else
      LogError(Name + ": cannot read " + AFullFileName);
    return false;
  }
  StartBuffer(std::move(*Content));
  return true;
}

void TSimFile::LogError(const std::string& AText) {
  if (FErrorSink)
    FErrorSink->push_back(AText);
  else
    Log.Error(AText);
}

void TSimFile::StartBuffer(std::string ABuffer) {
  FFileBuffer = std::move(ABuffer);
  FUTF8 = HasUtf8Bom(FFileBuffer);
  FFilePos = FUTF8 ? 3 : 0;
  FRelative = 0;
}

void TSimFile::ReleaseBuffer() {
  FFileBuffer = std::string();
  FFilePos = 0;
}

bool TSimFile::ReadLine(std::string_view& ALine) {
  const std::size_t Size = FFileBuffer.size();
  if (FFilePos >= Size) return false;
  const char* Data = FFileBuffer.data();
  std::size_t End = FFilePos;
  while (End < Size && Data[End] != '\n' && Data[End] != '\r') ++End;
  ALine = std::string_view(Data + FFilePos, End - FFilePos);
  // CR LF is one line end; a CR followed by anything else ends the line on its own.
  if (End + 1 < Size && Data[End] == '\r' && Data[End + 1] == '\n') ++End;
  FFilePos = End + 1;
  return true;
}

TSongHeader TSimFile::LoadHeaderFromFile(const std::string& AFullFileName, bool& AError) {
  static const std::string Name = "TSimFile.LoadHeaderFromFile";
  TProfileScope Scope(Name);
  if (!OpenAndRead(AFullFileName)) {
    AError = true;
    return GetDefaultHeader();
  }
  return LoadHeaderFromBuffer(std::move(FFileBuffer), AError);
}

TSongHeader TSimFile::LoadHeaderFromBuffer(std::string ABuffer, bool& AError) {
  StartBuffer(std::move(ABuffer));
  TSongHeader Header = GetDefaultHeader();
  FBadBPM = false;
  // Only lines that start with "#" matter here, and "#" is rare in the body: jump from one "#"
  // to the next and take those that stand at a line start (the first byte, or after CR or LF).
  const char* Data = FFileBuffer.data();
  const std::size_t Size = FFileBuffer.size();
  std::size_t Pos = FFilePos;
  std::vector<std::string_view> Lines;
  Lines.reserve(32);
  while (Pos < Size) {
    const void* Hash = std::memchr(Data + Pos, '#', Size - Pos);
    if (!Hash) break;
    const std::size_t Start = static_cast<std::size_t>(static_cast<const char*>(Hash) - Data);
    std::size_t End = Start + 1;
    while (End < Size && Data[End] != '\n' && Data[End] != '\r') ++End;
    if (Start == FFilePos || Data[Start - 1] == '\n' || Data[Start - 1] == '\r')
      Lines.emplace_back(Data + Start, End - Start);
    Pos = End;
  }
  // The version decides how the other tags read, wherever it stands.
  Header.FormatVersion = FindFormatVersion(Lines);
  FKeysNoCase = !Header.FormatVersion.IsOld();
  for (const std::string_view Line : Lines) ApplyHeaderLine(Line, Header);
  FinishHeader(Header);
  // Most songs have no second part: the quick look for its marker spares them the line scan.
  Header.Duet = HasSecondPartMarker() && HasTwoSungParts();
  ReleaseBuffer();
  AError = Header.Artist.empty() || Header.Title.empty() || FBadBPM;
  return Header;
}

TSongFormatVersion TSimFile::FindFormatVersion(const std::vector<std::string_view>& ALines) {
  for (const std::string_view Line : ALines) {
    const std::size_t Colon = Line.find(':', 1);
    if (Colon != 8 || LowerAscii(Line.substr(1, 7)) != "version") continue;
    TSongFormatVersion Version;
    if (ParseSongVersion(TrimControls(Line.substr(Colon + 1)), Version) == svkDotted) return Version;
  }
  return {};
}

void TSimFile::FinishHeader(TSongHeader& AHeader) {
  // Both name the same file in practice; from 1.1.0 on #AUDIO is the one meant.
  if (!AHeader.Audio.empty() && (AHeader.MP3.empty() || AHeader.FormatVersion >= TSongFormatVersion{1, 1, 0}))
    AHeader.MP3 = AHeader.Audio;
  if (AHeader.Genres.empty()) AHeader.Genres = {AHeader.Genre};
  if (AHeader.Languages.empty()) AHeader.Languages = {AHeader.Language};
  if (AHeader.Editions.empty()) AHeader.Editions = {AHeader.Edition};
  if (AHeader.Creators.empty() && !AHeader.Creator.empty()) AHeader.Creators = {AHeader.Creator};
  const bool HasStart = AHeader.MedleyStartBeat >= 0, HasEnd = AHeader.MedleyEndBeat >= 0;
  if (HasStart != HasEnd || (HasStart && AHeader.MedleyEndBeat <= AHeader.MedleyStartBeat)) {
    LogError("Medley section of song" + FileNote() + " is left out: " +
             (HasStart != HasEnd ? "only one of its ends is given." : "it ends before it starts."));
    AHeader.MedleyStartBeat = AHeader.MedleyEndBeat = -1;
  }
}

std::string TSimFile::FileNote() const { return FFileName.empty() ? std::string() : " " + FFileName; }

bool TSimFile::HasSecondPartMarker() const {
  // "P" at a line start is rare in a song file; look only at those.
  const std::string_view Data(FFileBuffer);
  for (std::size_t Pos = Data.find('P', FFilePos); Pos != std::string_view::npos; Pos = Data.find('P', Pos + 1)) {
    if (Pos != FFilePos && Data[Pos - 1] != '\n' && Data[Pos - 1] != '\r') continue;
    const std::size_t End = Data.find_first_of("\r\n", Pos);
    if (PartMarker(Data.substr(Pos, End == std::string_view::npos ? std::string_view::npos : End - Pos)) == 2)
      return true;
  }
  return false;
}

bool TSimFile::HasTwoSungParts() const {
  // The same line rules as the notes pass, without reading the notes: lines before any marker
  // belong to the first part, a marker beyond the second skips its lines.
  const std::string_view Data(FFileBuffer);
  int Part = 1;
  bool Notes[2] = {false, false};
  for (std::size_t Pos = FFilePos; Pos < Data.size();) {
    std::size_t End = Data.find_first_of("\r\n", Pos);
    if (End == std::string_view::npos) End = Data.size();
    const std::string_view Line = Data.substr(Pos, End - Pos);
    Pos = End + 1;
    if (Line.empty()) continue;
    if (const int Marker = PartMarker(Line)) {
      Part = Marker == 1 || Marker == 2 ? Marker : 0;
    } else if (Part != 0 && IsNoteLine(Line)) {
      Notes[Part - 1] = true;
      if (Notes[0] && Notes[1]) return true;
    }
  }
  return false;
}

std::vector<std::unique_ptr<TSongPart>> TSimFile::LoadAllPartsFromFile(const std::string& AFullFileName,
                                                                       bool ARelative) {
  static const std::string Name = "TSimFile.LoadPartsFromFile";
  TProfileScope Scope(Name);
  if (!OpenAndRead(AFullFileName)) return {};
  return LoadAllPartsFromBuffer(std::move(FFileBuffer), ARelative);
}

std::unique_ptr<TSongPart> TSimFile::LoadPartsFromFile(const std::string& AFullFileName, bool ARelative) {
  auto Parts = LoadAllPartsFromFile(AFullFileName, ARelative);
  return Parts.empty() ? nullptr : std::move(Parts.front());
}

std::unique_ptr<TSongPart> TSimFile::LoadPartsFromBuffer(std::string ABuffer, bool ARelative) {
  return std::move(LoadAllPartsFromBuffer(std::move(ABuffer), ARelative).front());
}

std::vector<std::unique_ptr<TSongPart>> TSimFile::LoadAllPartsFromBuffer(std::string ABuffer, bool ARelative) {
  StartBuffer(std::move(ABuffer));
  std::vector<std::unique_ptr<TSongPart>> Parts;
  Parts.push_back(std::make_unique<TSongPart>());
  Parts.push_back(std::make_unique<TSongPart>());
  // Lines before any marker belong to the first part; null while an unknown part is skipped.
  TSongPart* Part = Parts.front().get();
  std::string_view Line;
  while (ReadLine(Line)) {
    if (Line.empty()) continue;
    if (const int Marker = PartMarker(Line)) {
      if (Marker == 1 || Marker == 2) {
        Part = Parts[static_cast<std::size_t>(Marker - 1)].get();
      } else {
        Part = nullptr;
        LogError("Only two singing parts are sung; the lines of part " + std::to_string(Marker) + " are skipped" +
                 (FFileName.empty() ? "" : " in " + FFileName) + ".");
      }
      // Each part of a relative file counts its beats from its own start.
      FRelative = 0;
      continue;
    }
    if (!Part) continue;
    if (IsNoteLine(Line))
      ReadNoteLine(Line, *Part);
    else if (Line.front() == '-')
      ReadSentenceLine(Line, ARelative, *Part);
    // anything else: header, end marker or unknown
  }
  ReleaseBuffer();
  for (auto& P : Parts) P->DropEmptySentences();
  // A part without notes leaves a song of one part: the one with notes, so that a file holding
  // only a second singer's lines is still sung.
  if (Parts.back()->Sentences.empty()) Parts.pop_back();
  else if (Parts.front()->Sentences.empty()) Parts.erase(Parts.begin());
  return Parts;
}

void TSimFile::ReadNoteLine(std::string_view ALine, TSongPart& APart) {
  std::size_t Pos = 0;
  const std::string_view Kind = NextField(ALine, Pos);
  const std::string_view StartText = NextField(ALine, Pos);
  const std::string_view LengthText = NextField(ALine, Pos);
  const std::string_view ToneText = NextField(ALine, Pos);
  int Start = 0, Length = 0, Tone = 0;
  if (!ParseSongInt(StartText, Start) || !ParseSongInt(LengthText, Length) || !ParseSongInt(ToneText, Tone) ||
      !AddBeats(Start, FRelative, Start))
    return;  // a note with a bad number is dropped
  const bool Utf8 = IsValidUtf8(ALine);
  if (Length < 0) {
    // Its beats would count against the song's value and make every sung beat worth more.
    LogError("Note with a negative length dropped" + (FFileName.empty() ? "" : " in " + FFileName) + ": " +
             LineText(ALine, Utf8));
    return;
  }
  TNote Note;
  Note.TypeChar = LineText(Kind, Utf8);
  Note.BeatStart = Start;
  Note.BeatLength = Length;
  Note.Tone = static_cast<float>(Tone);
  if (Pos < ALine.size()) Note.Text = LineText(ALine.substr(Pos), Utf8);
  APart.AddNote(std::move(Note));
}

void TSimFile::ReadSentenceLine(std::string_view ALine, bool ARelative, TSongPart& APart) {
  // "-12" means "- 12": the blank after the minus sign may be missing.
  std::string_view Rest = ALine.substr(1);
  if (!Rest.empty() && Rest.front() == ' ') Rest.remove_prefix(1);
  std::size_t Pos = 0;
  TSentence Sentence;
  int Start = 0;
  if (ParseSongInt(NextField(Rest, Pos), Start) && AddBeats(Start, FRelative, Sentence.Start) && ARelative) {
    int Shift = 0;
    if (ParseSongInt(NextField(Rest, Pos), Shift)) AddBeats(FRelative, Shift, FRelative);
  }
  APart.AddSentence(std::move(Sentence));
}

void TSimFile::ApplyHeaderLine(std::string_view ALine, TSongHeader& AHeader) {
  const std::size_t Colon = ALine.find(':', 1);
  if (Colon == std::string_view::npos) return;
  // Keys of 1.x files compare without case; the old format's are exact.
  std::string UpperTag;
  std::string_view Tag = ALine.substr(1, Colon - 1);
  if (FKeysNoCase) {
    UpperTag.assign(Tag);
    for (char& C : UpperTag)
      if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    Tag = UpperTag;
  }
  const std::string_view Raw = ALine.substr(Colon + 1);
  const std::string Decoded = LineText(Raw, IsValidUtf8(Raw));
  const std::string Value(TrimControls(Utf8Prefix(Decoded, MaxValueChars)));

  auto SetInt = [&](int& AField, const char* ABadText) {
    if (!ParseSongInt(Value, AField)) LogError(ABadText);
  };
  auto SetId = [&](int& AField, const char* ABadText) {
    if (!ParseSongInt(Value, AField)) LogError(ABadText);
    else if (AField < 1) AField = 0;
  };
  auto SetDouble = [&](double& AField, const char* ABadText) {
    if (!ParseSongDecimal(Value, AField)) LogError(ABadText);
  };
  auto SetFloat = [&](float& AField, const char* ABadText) {
    if (!ParseSongFloat(Value, AField)) LogError(ABadText);
  };

  if (Tag == "ARTIST") AHeader.Artist = Value;
  else if (Tag == "TITLE") AHeader.Title = Value;
  else if (Tag == "ALBUM") AHeader.Album = Value;
  else if (FKeysNoCase && (Tag == "GENRE" || Tag == "LANGUAGE" || Tag == "EDITION" || Tag == "CREATOR"))
    ApplyListTag(Tag, Value, AHeader);
  else if (Tag == "GENRE") {
    if (!Value.empty()) AHeader.Genre = Value;
  } else if (Tag == "LANGUAGE" || Tag == "LANGUAJE") {
    if (!Value.empty()) AHeader.Language = Value == "Englisch" ? "English" : Value;
  } else if (Tag == "YEAR") {
    if (!ParseSongInt(Value, AHeader.Year)) LogError("Wrong #YEAR header (" + Value + ") in song.");
  } else if (Tag == "LENGTH") {
    if (!Value.empty()) SetInt(AHeader.Length, "Wrong #LENGTH in song.");
  } else if (Tag == "CREATOR") AHeader.Creator = Value;
  else if (Tag == "EDITION") {
    if (!Value.empty()) AHeader.Edition = Value;
  } else if (Tag == "VERSION") {
    // A dotted version was taken before the tags were read; a plain number is the old tag.
    TSongFormatVersion Dotted;
    if (!Value.empty() && ParseSongVersion(Value, Dotted) == svkBad)
      LogError(FFileName.empty() ? "Wrong #VERSION in song." : "Wrong #VERSION in song" + FileNote() + ".");
    else if (!Value.empty())
      ParseSongInt(Value, AHeader.Version);
  } else if (Tag == "SONGID") SetId(AHeader.SongID, "Wrong #SONGID in song.");
  else if (Tag == "ID") SetId(AHeader.ID, "Wrong #ID in song.");
  else if (Tag == "LYRICS") AHeader.Lyrics = LowerAscii(Value) != "no";
  else if (Tag == "NOTES") AHeader.Notes = LowerAscii(Value) != "no";
  else if (Tag == "MP3") AHeader.MP3 = Value;
  else if (Tag == "COVER") AHeader.Cover = Value;
  else if (Tag == "BACKGROUND") AHeader.Background = Value;
  else if (Tag == "PREVIEWMP3") AHeader.PreviewMP3 = Value;
  else if (Tag == "PREVIEWSTART") SetDouble(AHeader.PreviewStart, "Wrong #PREVIEWSTART in song.");
  else if (Tag == "VIDEO") AHeader.Video = Value;
  else if (Tag == "VIDEOGAP") SetFloat(AHeader.VideoGAP, "Wrong #VIDEOGAP in song.");
  else if (Tag == "NOTESGAP") SetInt(AHeader.NotesGAP, "Wrong #NOTESGAP in song.");
  else if (Tag == "RELATIVE") AHeader.Relative = LowerAscii(Value) == "yes";
  else if (Tag == "START") SetFloat(AHeader.Start, "Wrong #START in song.");
  else if (Tag == "END") {
    double Millis = 0;
    const double Rounded = ParseSongDecimal(Value, Millis) ? std::nearbyint(Millis) : 0.5;
    if (Rounded >= INT_MIN && Rounded <= INT_MAX && Rounded == std::floor(Rounded))
      AHeader.Finish = static_cast<int>(Rounded);
    else
      LogError("Wrong #END in song.");
  } else if (Tag == "RESOLUTION") {
    // A grid of zero beats would later divide by zero.
    int Resolution = 0;
    if (ParseSongInt(Value, Resolution) && Resolution >= 1) AHeader.Resolution = Resolution;
    else LogError("Wrong #RESOLUTION in song.");
  } else if (Tag == "BPM") {
    // A tempo of zero or below makes every beat-to-time conversion meaningless: no song.
    double Bpm = 0;
    if (ParseSongDecimal(Value, Bpm) && Bpm > 0 && std::isfinite(Bpm * 4)) {
      AHeader.BPM.assign(1, TBPM{Bpm * 4, 0});
    } else {
      LogError("Wrong #BPM in song.");
      FBadBPM = true;
    }
  } else if (Tag == "GAP") SetDouble(AHeader.GAP, "Wrong #GAP in song.");
  else if (Tag == "DUETSINGERP1" || Tag == "P1") AHeader.DuetSingerP1 = Value;
  else if (Tag == "AUDIO") AHeader.Audio = Value;
  else if (Tag == "VOCALS") AHeader.Vocals = Value;
  else if (Tag == "INSTRUMENTAL") AHeader.Instrumental = Value;
  else if (Tag == "TAGS") {
    bool HadEmpty = false;
    for (std::string& Item : SplitSongList(Value, HadEmpty)) AHeader.Tags.push_back(std::move(Item));
    if (HadEmpty && !Value.empty()) LogError("Empty item in the #TAGS of song" + FileNote() + ".");
  } else if (Tag == "MEDLEYSTARTBEAT" || Tag == "MEDLEYENDBEAT") {
    int& Field = Tag == "MEDLEYSTARTBEAT" ? AHeader.MedleyStartBeat : AHeader.MedleyEndBeat;
    int Beat = 0;
    if (ParseSongInt(Value, Beat) && Beat >= 0) Field = Beat;
    else LogError("Wrong #" + std::string(Tag) + " in song" + FileNote() + ".");
  } else if (Tag == "PROVIDEDBY") AHeader.ProvidedBy = Value;
  else if (Tag == "COMMENT") AHeader.Comment = Value;
  else if (Tag == "AUDIOURL") AHeader.AudioURL = Value;
  else if (Tag == "VIDEOURL") AHeader.VideoURL = Value;
  else if (Tag == "COVERURL") AHeader.CoverURL = Value;
  else if (Tag == "BACKGROUNDURL") AHeader.BackgroundURL = Value;
  else if (Tag == "DUETSINGERP2" || Tag == "P2") AHeader.DuetSingerP2 = Value;
}

void TSimFile::ApplyListTag(std::string_view ATag, const std::string& AValue, TSongHeader& AHeader) {
  bool HadEmpty = false;
  std::vector<std::string> Items = SplitSongList(AValue, HadEmpty);
  if (HadEmpty && !AValue.empty()) LogError("Empty item in the #" + std::string(ATag) + " of song" + FileNote() + ".");
  if (ATag == "CREATOR") {
    AHeader.Creator = JoinSongList(Items);
    AHeader.Creators = std::move(Items);
    return;
  }
  if (Items.empty()) return;  // the default stays, as for an empty value
  if (ATag == "LANGUAGE")
    for (std::string& Item : Items)
      if (Item == "Englisch") Item = "English";
  std::string& Text = ATag == "GENRE" ? AHeader.Genre : ATag == "LANGUAGE" ? AHeader.Language : AHeader.Edition;
  std::vector<std::string>& List = ATag == "GENRE" ? AHeader.Genres : ATag == "LANGUAGE" ? AHeader.Languages : AHeader.Editions;
  Text = JoinSongList(Items);
  List = std::move(Items);
}
