/*
 * Gives the script commands access to the running game through TGameScriptHost: game time, the
 * current screen, fades and calibration state, injected SDL events, JSON dumps, armed voices,
 * opening songs and PNG captures. DumpDisplayState gathers the display, popup, help and current
 * screen into one JSON object, and Dump writes it to a file. ArmVoice queues WAV samples in
 * ArmedVoices, where the sing hook later takes them. WriteCaptures reads the current frame once
 * and writes it to each file name queued in FCaptures.
 */
#include "main/ScriptHost.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Time.h"
#include "audio/capture/RecordWav.h"
#include "screens/sing/OpenSing.h"
#include "sing/GameMode.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "image/Image.h"
#include "ui/display/Display.h"
#include "ui/display/DisplayRenderer.h"
#include "ui/display/Screens.h"
#include "ui/display/Screenshot.h"
#include "ui/screen/Screen.h"

namespace {

// The rect is written as [left, top, width, height]; for example, Left 10 and Right 110 give a
// width of 100.
nlohmann::json RectJson(const TRecS& R) { return {R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top}; }

nlohmann::json ScreenType(const TScreen* AScreen) {
  // JSON null stands for no screen.
  return AScreen ? nlohmann::json(AScreen->ThemeType) : nlohmann::json(nullptr);
}

bool WriteFile(const std::string& AFile, const std::string& AData, std::string& AError) {
  // A failed open and a failed write both show up in the stream state checked after close.
  std::ofstream Out(AFile, std::ios::binary | std::ios::trunc);
  Out << AData;
  Out.close();
  if (!Out) {
    AError = "cannot write " + AFile;
    return false;
  }
  return true;
}

}  // namespace

nlohmann::json DumpDisplayState(const TDisplay& ADisplay, const TScreen* APopup, const TScreen* AHelp) {
  const TScreen* Screen = ADisplay.ActualScreen;
  nlohmann::json J;
  J["screen"] = ScreenType(Screen);
  J["next"] = ScreenType(ADisplay.NextScreen);
  J["fade"] = ADisplay.FFade;
  const bool PopupShown = APopup && APopup->Visible();
  // The popup is named only when it is visible and its mode name is not empty; otherwise the value
  // is null.
  J["popup"] = PopupShown && !APopup->PopupModeName().empty() ? nlohmann::json(APopup->PopupModeName())
                                                              : nlohmann::json(nullptr);
  J["help"] = AHelp && AHelp->Visible();
  // The popup's buttons and the main menu's notice are there whatever the popup or screen shows.
  J["popup_buttons"] = nlohmann::json::array();
  J["popup_selected"] = nullptr;
  J["main_notice"] = "";
  if (APopup) APopup->DumpState(J);
  // -1 when there is no screen.
  J["interaction"] = Screen ? Screen->SelInteraction : -1;
  nlohmann::json Interactions = nlohmann::json::array();
  nlohmann::json Selects = nlohmann::json::array();
  if (Screen) {
    for (std::size_t I = 0; I < Screen->Interactions.size(); ++I) {
      const TInteract& In = Screen->Interactions[I];
      nlohmann::json Item{{"typ", InteractionTypeName(In.Typ)}, {"num", In.Num}};
      // Selectable stays true for every kind except buttons, which report their own flag.
      bool Selected = static_cast<int>(I) == Screen->SelInteraction, Selectable = true;
      // An interaction whose number is out of range keeps a default-constructed rect.
      TRecS Rect;
      if (In.Typ == itButton && In.Num >= 0 && In.Num < static_cast<int>(Screen->Button.size())) {
        const TMenuButton& B = *Screen->Button[static_cast<std::size_t>(In.Num)];
        Rect = B.DisplayRectOld();
        Selectable = B.Selectable;
      } else if (In.Typ == itSelect && In.Num >= 0 && In.Num < static_cast<int>(Screen->Selects.size())) {
        Rect = Screen->Selects[static_cast<std::size_t>(In.Num)]->DisplayRect();
      }
      Item["rect"] = RectJson(Rect);
      Item["selected"] = Selected;
      Item["selectable"] = Selectable;
      Interactions.push_back(std::move(Item));
    }
    for (const auto& S : Screen->Selects) {
      Selects.push_back({{"text", S->TextMain->TextFull()},
                         {"value", S->SelectOptInt},
                         {"shown", S->ShownOptions()},
                         {"highlighted", S->HighlightedShown()}});
    }
    // The screen adds its own keys here. "interactions" and "selects" are assigned after this, so
    // the generic lists always win.
    Screen->DumpState(J);
  }
  J["interactions"] = std::move(Interactions);
  J["selects"] = std::move(Selects);
  return J;
}

std::vector<TArmedVoice>& ArmedVoices() {
  // Created on first use and shared by ArmVoice and the sing hook that takes the voices.
  static std::vector<TArmedVoice> Instance;
  return Instance;
}

bool ReadVoiceWav(const std::string& AFile, std::vector<std::int16_t>& ASamples, std::string& AError) {
  TRecordWav Wav = ReadRecordWav(AFile);
  if (!Wav.Error.empty()) {
    AError = AFile + ": " + Wav.Error;
    return false;
  }
  // Only the channel count and sample rate are checked here: one channel at 44100 Hz.
  if (Wav.Channels != 1 || Wav.SampleRate != 44100) {
    AError = AFile + " is not 44100 Hz 16-bit mono PCM";
    return false;
  }
  ASamples = std::move(Wav.Samples);
  return true;
}

double TGameScriptHost::GameTime() { return static_cast<double>(TCVTime::GetTime()); }

std::string TGameScriptHost::CurrentScreenType() {
  return Display && Display->ActualScreen ? Display->ActualScreen->ThemeType : std::string();
}

bool TGameScriptHost::Fading() { return Display && Display->InTransition(); }

bool TGameScriptHost::CalibrationRunning() {
  if (!Display || !Display->ActualScreen) return false;
  nlohmann::json State = nlohmann::json::object();
  // The calibration state is read from the current screen's dumped JSON. It counts as running only
  // when a "calibration" entry has the state "running".
  Display->ActualScreen->DumpState(State);
  const auto Calibration = State.find("calibration");
  return Calibration != State.end() && Calibration->value("state", "") == "running";
}

void TGameScriptHost::PushEvent(const SDL_Event& AEvent) {
  // SDL_PushEvent takes a non-const pointer, hence the copy. A refused event is only logged.
  SDL_Event Copy = AEvent;
  if (SDL_PushEvent(&Copy) < 0) ::Log.Error("Script: the event queue refused an event: " + std::string(SDL_GetError()));
}

bool TGameScriptHost::Dump(const std::string& AFile, std::string& AError) {
  if (!Display) {
    AError = "no display";
    return false;
  }
  const TScreen* Popup = Screens ? Screens->ByType(TScreenId::Popup) : nullptr;
  const TScreen* Help = Screens ? Screens->ByType(TScreenId::Help) : nullptr;
  nlohmann::json State = DumpDisplayState(*Display, Popup, Help);
  const TScreen* MainMenu = Screens ? Screens->ByType(TScreenId::Main) : nullptr;
  // When the main menu is the current screen its state is already included. Otherwise it is added
  // here so its notice appears as well.
  if (MainMenu && MainMenu != Display->ActualScreen) MainMenu->DumpState(State);
  // The dump is indented by two spaces and ends with a newline.
  return WriteFile(AFile, State.dump(2) + "\n", AError);
}

bool TGameScriptHost::ArmVoice(int APlayer, const std::string& AFile, std::string& AError) {
  TArmedVoice Voice;
  Voice.Player = APlayer;
  if (!ReadVoiceWav(AFile, Voice.Samples, AError)) return false;
  ArmedVoices().push_back(std::move(Voice));
  return true;
}

namespace {

bool SameFile(const TSong& ASong, const std::filesystem::path& AFile) {
  std::error_code Error;
  // The error_code overload returns false instead of throwing when either path is missing.
  return std::filesystem::equivalent(std::filesystem::path(ASong.Header2.Dir) / ASong.Header2.FileName, AFile, Error);
}

// The song of AFile in the library, read into it when it is not there yet; nullptr when the file
// is no song.
TSong* LibrarySong(const std::filesystem::path& AFile) {
  // The library is searched once, and at most one load follows. The second search finds the song
  // the load added.
  for (const auto& Song : Songs->Songs)
    if (SameFile(*Song, AFile)) return Song.get();
  if (!Songs->LoadSongFromFile(AFile.string())) return nullptr;
  for (const auto& Song : Songs->Songs)
    if (SameFile(*Song, AFile)) return Song.get();
  return nullptr;
}

}  // namespace

bool TGameScriptHost::OpenSong(const std::string& AFile, std::string& AError) {
  std::error_code Error;
  const std::filesystem::path File = std::filesystem::absolute(AFile, Error);
  if (!Songs || !CatSongs || Error || !std::filesystem::is_regular_file(File, Error)) {
    AError = "no song file " + AFile;
    return false;
  }
  int Index = -1;
  for (int I = 0; I < CatSongs->GetSongCount(); ++I)
    if (const TSong* S = CatSongs->Entry(I); S && !S->Main && SameFile(*S, File)) Index = I;
  if (Index < 0) {
    TSong* Song = LibrarySong(File);
    if (!Song) {
      AError = AFile + " is no song";
      return false;
    }
    CatSongs->AddSong(Song);
    // The added song is appended at the end, so its index is the count minus one.
    Index = CatSongs->GetSongCount() - 1;
  }
  CatSongs->Selected = Index;
  // Without a game set-up, one singer on Easy.
  if (GameMode && GameMode->Singers() == 0) {
    GameMode->SetMicrophones(1);
    GameMode->SetSingers(1);
    GameMode->SetPlayers(1);
    GameMode->Difficulty = gmDifficultyEasy;
    if (Options) Options->Settings.Difficulty = gmDifficultyEasy;
  }
  // The song's music is opened before the sing screen.
  OpenSongMusic(*CatSongs->Entry(Index));
  if (!OpenSingScreen(TSingPlay::Normal())) {
    AError = "there is no sing screen";
    return false;
  }
  return true;
}

void TGameScriptHost::Log(const std::string& AText) { ::Log.Info(AText); }

bool TGameScriptHost::WriteCaptures(std::string& AError) {
  // With nothing queued this succeeds without reading any pixels.
  if (FCaptures.empty() || !Display) return true;
  const TDisplayGeometry& G = Display->Geometry();
  const std::vector<std::uint8_t> Pixels = OpenGLDisplayRenderer().ReadPixels(G.ScreenW, G.ScreenH);
  TImage Image;
  Image.Width = G.ScreenW;
  Image.Height = G.ScreenH;
  Image.Channels = 3;
  // The pixels read from the screen are turned into three-channel rows, flipped, to match Channels
  // = 3.
  Image.Pixels = FlipRowsDropAlpha(Pixels, G.ScreenW, G.ScreenH);
  const std::vector<std::uint8_t> Png = Image.Pixels.empty() ? std::vector<std::uint8_t>() : EncodePNG(Image);
  bool Written = true;
  for (const std::string& File : FCaptures) {
    // With no encoded frame, the first file fails and the rest are not tried.
    if (Png.empty()) {
      AError = "no frame to capture for " + File;
      Written = false;
      break;
    }
    if (!WriteFile(File, std::string(Png.begin(), Png.end()), AError)) {
      Written = false;
      break;
    }
  }
  // The queue is emptied on success and on failure alike, so failed captures are not retried.
  FCaptures.clear();
  return Written;
}
