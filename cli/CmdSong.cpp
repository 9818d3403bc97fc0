// cantovo-cli song FILE [--header-only]: reads a song file the way the game does and prints
// what it understood as one JSON object.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "cli/Command.h"
#include "songs/model/Song.h"

namespace {

using TJson = nlohmann::ordered_json;

// A float printed as its shortest decimal form (0.1f as 0.1, not 0.100000001).
double FloatForJson(float AValue) {
  // 32 bytes is more than the shortest decimal form of any float needs.
  char Buffer[32];
  // to_chars without a format writes the shortest text that reads back as the same float.
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  double Value = AValue;
  // Reading that text as a double gives the double nearest the short decimal, so JSON prints 0.1
  // for 0.1f. If parsing fails, Value keeps the plainly widened float.
  std::from_chars(Buffer, Result.ptr, Value);
  return Value;
}

bool UsesNewTags(const TSong& ASong) {
  const TSongHeader& H = ASong.Header;
  // True when any newer tag is set: a version that is not old, a non-empty newer text field, or a
  // medley start of 0 or more. A negative medley start counts as unset.
  return !H.FormatVersion.IsOld() || !H.Audio.empty() || !H.Vocals.empty() || !H.Instrumental.empty() ||
         !H.Tags.empty() || H.MedleyStartBeat >= 0 || !H.ProvidedBy.empty() || !H.Comment.empty() ||
         !H.AudioURL.empty() || !H.VideoURL.empty() || !H.CoverURL.empty() || !H.BackgroundURL.empty();
}

TJson HeaderJson(const TSong& ASong) {
  const TSongHeader& H = ASong.Header;
  TJson Tempo = TJson::array();
  // Each tempo change becomes a BPM with its start beat.
  for (const TBPM& Bpm : H.BPM) Tempo.push_back({{"BPM", Bpm.BPM}, {"StartBeat", FloatForJson(Bpm.StartBeat)}});
  TJson Out = {{"Artist", H.Artist},
          {"Title", H.Title},
          {"Album", H.Album},
          {"Genre", H.Genre},
          {"Language", H.Language},
          {"Edition", H.Edition},
          {"Creator", H.Creator},
          {"Year", H.Year},
          {"Length", H.Length},
          {"Version", H.Version},
          {"ID", H.ID},
          {"SongID", H.SongID},
          {"Lyrics", H.Lyrics},
          {"Notes", H.Notes},
          {"MP3", H.MP3},
          {"Cover", H.Cover},
          {"Background", H.Background},
          {"PreviewMP3", H.PreviewMP3},
          {"Video", H.Video},
          {"PreviewStart", H.PreviewStart},
          {"VideoGAP", FloatForJson(H.VideoGAP)},
          {"NotesGAP", H.NotesGAP},
          {"Start", FloatForJson(H.Start)},
          {"Finish", H.Finish},
          {"Relative", H.Relative},
          {"Resolution", H.Resolution},
          {"GAP", H.GAP},
          {"BPM", Tempo},
          {"Folder", ASong.Header2.Folder},
          {"CoverExists", ASong.Header2.CoverExists}};
  // Files with none of the newer tags get only the classic keys.
  if (!UsesNewTags(ASong)) return Out;
  // The tags of the dotted formats, and what the folder lacks; an old file prints as it always did.
  Out.update(TJson{{"FormatVersion", H.FormatVersion.IsOld() ? std::string() : H.FormatVersion.Text()},
          {"Audio", H.Audio},
          {"AudioMissing", ASong.Header2.AudioMissing},
          {"Vocals", H.Vocals},
          {"Instrumental", H.Instrumental},
          {"Tags", H.Tags},
          {"Genres", H.Genres},
          {"Languages", H.Languages},
          {"Editions", H.Editions},
          {"Creators", H.Creators},
          {"MedleyStartBeat", H.MedleyStartBeat},
          {"MedleyEndBeat", H.MedleyEndBeat},
          {"P1", H.DuetSingerP1},
          {"P2", H.DuetSingerP2},
          {"ProvidedBy", H.ProvidedBy},
          {"Comment", H.Comment},
          {"AudioURL", H.AudioURL},
          {"VideoURL", H.VideoURL},
          {"CoverURL", H.CoverURL},
          {"BackgroundURL", H.BackgroundURL},
          {"FileNotes", ASong.Header2.FileNotes}});
  return Out;
}

TJson PartJson(const TSongPart& APart) {
  TJson Sentences = TJson::array();
  for (const TSentence& Sentence : APart.Sentences) {
    TJson Notes = TJson::array();
    for (const TNote& Note : Sentence.Notes)
      Notes.push_back({{"TypeChar", Note.TypeChar},
                       {"BeatStart", Note.BeatStart},
                       {"BeatLength", Note.BeatLength},
                       {"Tone", FloatForJson(Note.Tone)},
                       {"Text", Note.Text}});
    // ExtData is filled by RefreshExtData, which RunSong calls only after a successful load and
    // before any PartJson call.
    const TSentenceExtData& Ext = Sentence.ExtData;
    Sentences.push_back({{"Start", Sentence.Start},
                         {"Finish", Ext.Finish},
                         {"FirstBeat", Ext.FirstBeat},
                         {"LastBeat", Ext.LastBeat},
                         {"LowestPitch", FloatForJson(Ext.LowestPitch)},
                         {"Value", Ext.Value},
                         {"Singable", Ext.Singable},
                         {"Notes", std::move(Notes)}});
  }
  return {{"FirstBeat", APart.ExtData.FirstBeat},
          {"LastBeat", APart.ExtData.LastBeat},
          {"Value", APart.ExtData.Value},
          {"SingableSentencesCount", APart.ExtData.SingableSentencesCount},
          {"Sentences", std::move(Sentences)}};
}

int RunSong(const std::vector<std::string>& AArgs) {
  std::string File;
  bool HeaderOnly = false;
  // A lone "-" is taken as FILE, not as an option.
  for (const std::string& Arg : AArgs) {
    if (Arg == "--header-only") HeaderOnly = true;
    else if (!Arg.empty() && Arg[0] == '-' && Arg != "-") return CliUsageError("song: unknown option " + Arg);
    else if (File.empty()) File = Arg;
    else return CliUsageError("song: only one FILE may be given");
  }
  if (File.empty()) return CliUsageError("song: FILE is missing (usage: song FILE [--header-only])");
  std::error_code Error;
  // is_regular_file rejects folders and missing paths, and opening the stream catches files that
  // exist but cannot be read.
  if (!std::filesystem::is_regular_file(File, Error) || !std::ifstream(File, std::ios::binary))
    return CliUsageError("song: cannot read " + File);

  std::vector<std::string> Errors;
  // Collects every log message raised during loading, whatever its level, into "errors". The
  // listener is removed again before Errors goes out of scope.
  Log.SetListener([&Errors](TLogLevel, const std::string& AText) { Errors.push_back(AText); });
  TSong Song;
  // --header-only reads only the header, so no "part" or "parts" keys are printed.
  const bool Ok = HeaderOnly ? Song.LoadFromFileHeaderOnly(File) : Song.LoadFromFile(File);
  if (Ok) Song.RefreshExtData();
  Log.SetListener(nullptr);

  // The header is printed even when loading failed.
  TJson Out = {{"ok", Ok}, {"errors", Errors}, {"header", HeaderJson(Song)}};
  if (!HeaderOnly) {
    // Holds the song's Part, or null after a failed load or when the song has no Part.
    Out["part"] = Ok && Song.Part ? PartJson(*Song.Part) : TJson(nullptr);
    // Every singing part (two for a duet), each with the singer the file names for it.
    TJson Parts = TJson::array();
    // After a failed load the loop does not run, so "parts" stays an empty array.
    for (int K = 0; Ok && K < Song.PartsCount(); ++K) {
      // Singer is inserted first, then PartJson's keys are merged in after it.
      TJson Part = {{"Singer", Song.PartSinger(K)}};
      Part.update(PartJson(*Song.GetPart(K)));
      Parts.push_back(std::move(Part));
    }
    Out["parts"] = std::move(Parts);
  }
  std::cout << Out.dump(2, ' ', false, TJson::error_handler_t::replace) << "\n";
  // A failed load still prints the JSON, then exits with ceFailure.
  return Ok ? ceOk : ceFailure;
}

const TCliRegistration SongRegistration({"song", "song FILE [--header-only]",
                                     "Reads a song file as the game does and prints its header, lines and notes as "
                                     "JSON (exit 1 when the file is no song).",
                                     RunSong});

}  // namespace
