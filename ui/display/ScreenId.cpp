/*
 * Maps each screen id to the type name it has in the theme and back again. ScreenIdOfType tries
 * the ids from 0 up to ScreenIdCount in order and compares names exactly, so it relies on the enum
 * values running consecutively from 0 and on the names being distinct, as the listed ones are.
 */
#include "ui/display/ScreenId.h"

const char* ScreenThemeType(TScreenId AId) {
  switch (AId) {
    case TScreenId::Loading:
      return "screenloading";
    case TScreenId::Main:
      return "screenmain";
    case TScreenId::Mode:
      return "screenmode";
    case TScreenId::MicrophoneCount:
      return "screenmicrophonecount";
    case TScreenId::PlayerCount:
      return "screenplayercount";
    case TScreenId::Name:
      return "screenname";
    case TScreenId::Level:
      return "screenlevel";
    case TScreenId::NowPlaying:
      return "screennowplaying";
    case TScreenId::Song:
      return "screensong";
    case TScreenId::SongMenu:
      return "screensongmenu";
    case TScreenId::Jukebox:
      return "screenjukebox";
    case TScreenId::Sing:
      return "screensing";
    case TScreenId::Score:
      return "screenscore";
    case TScreenId::Top5:
      return "screentop5";
    case TScreenId::Options:
      return "screenoptions";
    case TScreenId::OptionsGame:
      return "screenoptionsgame";
    case TScreenId::OptionsGraphics:
      return "screenoptionsgraphics";
    case TScreenId::OptionsSound:
      return "screenoptionssound";
    case TScreenId::OptionsLyrics:
      return "screenoptionslyrics";
    case TScreenId::OptionsThemes:
      return "screenoptionsthemes";
    case TScreenId::OptionsRecord:
      return "screenoptionsrecord";
    case TScreenId::OptionsNetwork:
      return "screenoptionsnetwork";
    case TScreenId::Popup:
      return "screenpopup";
    case TScreenId::Help:
      return "screenhelp";
  }
  // Values outside the listed ids get an empty name.
  return "";
}

std::optional<TScreenId> ScreenIdOfType(std::string_view AType) {
  for (std::size_t I = 0; I < ScreenIdCount; ++I) {
    const auto Id = static_cast<TScreenId>(I);
    // The first id whose name equals AType wins; a type matching no id gives std::nullopt.
    if (AType == ScreenThemeType(Id)) return Id;
  }
  return std::nullopt;
}
