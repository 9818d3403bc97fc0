#include "main/ScriptHost.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Time.h"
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

nlohmann::json RectJson(const TRecS& R) { return {R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top}; }

nlohmann::json ScreenType(const TScreen* AScreen) {
  return AScreen ? nlohmann::json(AScreen->ThemeType) : nlohmann::json(nullptr);
}

bool WriteFile(const std::string& AFile, const std::string& AData, std::string& AError) {
  std::ofstream Out(AFile, std::ios::binary | std::ios::trunc);
  Out << AData;
  Out.close();
  if (!Out) {
    AError = "cannot write " + AFile;
    return false;
  }
  return true;
}

std::uint32_t Le32(const std::string& AData, std::size_t APos) {
  std::uint32_t V = 0;
  for (int I = 3; I >= 0; --I) V = (V << 8) | static_cast<unsigned char>(AData[APos + static_cast<std::size_t>(I)]);
  return V;
}

}  // namespace

nlohmann::json DumpDisplayState(const TDisplay& ADisplay, const TScreen* APopup, const TScreen* AHelp) {
  const TScreen* Screen = ADisplay.ActualScreen;
  nlohmann::json J;
  J["screen"] = ScreenType(Screen);
  J["next"] = ScreenType(ADisplay.NextScreen);
  J["fade"] = ADisplay.FFade;
  const bool PopupShown = APopup && APopup->Visible();
  J["popup"] = PopupShown && !APopup->PopupModeName().empty() ? nlohmann::json(APopup->PopupModeName())
                                                              : nlohmann::json(nullptr);
  J["help"] = AHelp && AHelp->Visible();
  // The popup's buttons and the main menu's notice are there whatever the popup or screen shows.
  J["popup_buttons"] = nlohmann::json::array();
  J["popup_selected"] = nullptr;
  J["main_notice"] = "";
  if (APopup) APopup->DumpState(J);
  J["interaction"] = Screen ? Screen->SelInteraction : -1;
  nlohmann::json Interactions = nlohmann::json::array();
  nlohmann::json Selects = nlohmann::json::array();
  if (Screen) {
    for (std::size_t I = 0; I < Screen->Interactions.size(); ++I) {
      const TInteract& In = Screen->Interactions[I];
      nlohmann::json Item{{"typ", InteractionTypeName(In.Typ)}, {"num", In.Num}};
      bool Selected = static_cast<int>(I) == Screen->SelInteraction, Selectable = true;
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
    Screen->DumpState(J);
  }
  J["interactions"] = std::move(Interactions);
  J["selects"] = std::move(Selects);
  return J;
}

std::vector<TArmedVoice>& ArmedVoices() {
  static std::vector<TArmedVoice> Instance;
  return Instance;
}

bool ReadVoiceWav(const std::string& AFile, std::vector<std::int16_t>& ASamples, std::string& AError) {
  std::ifstream In(AFile, std::ios::binary);
  if (!In) {
    AError = "cannot read " + AFile;
    return false;
  }
  const std::string Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (Data.size() < 12 || Data.compare(0, 4, "RIFF") != 0 || Data.compare(8, 4, "WAVE") != 0) {
    AError = AFile + " is no WAV file";
    return false;
  }
  bool Format = false;
  for (std::size_t Pos = 12; Pos + 8 <= Data.size();) {
    const std::string Id = Data.substr(Pos, 4);
    const std::uint32_t Size = Le32(Data, Pos + 4);
    const std::size_t Body = Pos + 8;
    if (Size > Data.size() - Body) break;
    if (Id == "fmt " && Size >= 16) {
      const unsigned Tag = static_cast<unsigned char>(Data[Body]) | static_cast<unsigned char>(Data[Body + 1]) << 8;
      const unsigned Channels = static_cast<unsigned char>(Data[Body + 2]) | static_cast<unsigned char>(Data[Body + 3])
                                                                                 << 8;
      const std::uint32_t Rate = Le32(Data, Body + 4);
      const unsigned Bits = static_cast<unsigned char>(Data[Body + 14]) | static_cast<unsigned char>(Data[Body + 15])
                                                                              << 8;
      Format = Tag == 1 && Channels == 1 && Rate == 44100 && Bits == 16;
      if (!Format) {
        AError = AFile + " is not 44100 Hz 16-bit mono PCM";
        return false;
      }
    } else if (Id == "data" && Format) {
      ASamples.resize(Size / 2);
      for (std::size_t I = 0; I < ASamples.size(); ++I)
        ASamples[I] = static_cast<std::int16_t>(static_cast<unsigned char>(Data[Body + 2 * I]) |
                                                static_cast<unsigned char>(Data[Body + 2 * I + 1]) << 8);
      return true;
    }
    Pos = Body + Size + (Size & 1);
  }
  AError = AFile + " has no PCM data";
  return false;
}

double TGameScriptHost::GameTime() { return static_cast<double>(TCVTime::GetTime()); }

std::string TGameScriptHost::CurrentScreenType() {
  return Display && Display->ActualScreen ? Display->ActualScreen->ThemeType : std::string();
}

bool TGameScriptHost::Fading() { return Display && Display->InTransition(); }

bool TGameScriptHost::CalibrationRunning() {
  if (!Display || !Display->ActualScreen) return false;
  nlohmann::json State = nlohmann::json::object();
  Display->ActualScreen->DumpState(State);
  const auto Calibration = State.find("calibration");
  return Calibration != State.end() && Calibration->value("state", "") == "running";
}

void TGameScriptHost::PushEvent(const SDL_Event& AEvent) {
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
  if (MainMenu && MainMenu != Display->ActualScreen) MainMenu->DumpState(State);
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
  return std::filesystem::equivalent(std::filesystem::path(ASong.Header2.Dir) / ASong.Header2.FileName, AFile, Error);
}

// The song of AFile in the library, read into it when it is not there yet; nullptr when the file
// is no song.
TSong* LibrarySong(const std::filesystem::path& AFile) {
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
  OpenSongMusic(*CatSongs->Entry(Index));
  if (!OpenSingScreen(TSingPlay::Normal())) {
    AError = "there is no sing screen";
    return false;
  }
  return true;
}

void TGameScriptHost::Log(const std::string& AText) { ::Log.Info(AText); }

bool TGameScriptHost::WriteCaptures(std::string& AError) {
  if (FCaptures.empty() || !Display) return true;
  const TDisplayGeometry& G = Display->Geometry();
  const std::vector<std::uint8_t> Pixels = OpenGLDisplayRenderer().ReadPixels(G.ScreenW, G.ScreenH);
  TImage Image;
  Image.Width = G.ScreenW;
  Image.Height = G.ScreenH;
  Image.Channels = 3;
  Image.Pixels = FlipRowsDropAlpha(Pixels, G.ScreenW, G.ScreenH);
  const std::vector<std::uint8_t> Png = Image.Pixels.empty() ? std::vector<std::uint8_t>() : EncodePNG(Image);
  bool Written = true;
  for (const std::string& File : FCaptures) {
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
  FCaptures.clear();
  return Written;
}
