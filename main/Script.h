#pragma once
// The script language that drives the real game: one command per line, read before the first
// pass of the main loop. Parsing is pure; key names are resolved by the caller's function.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TScriptOp { Wait, WaitScreen, WaitCalibration, Key, Type, Mouse, Capture, Dump, Sing, Song, Quit };

enum class TScriptMouse { Move, Down, Up, Click, WheelUp, WheelDown };

struct TScriptCommand {
  TScriptOp Op = TScriptOp::Quit;
  int Line = 0;
  std::string Text;  // the line as written
  double Seconds = 0;
  std::string Arg;              // file name, screen type or text to type
  std::int32_t Key = 0;         // SDL key code
  std::uint16_t Modifiers = 0;  // KMOD_L* bits
  TScriptMouse Mouse = TScriptMouse::Move;
  int X = 0, Y = 0;
  bool RightButton = false;
  int Player = 0;  // 1-based
};

struct TScriptParse {
  std::vector<TScriptCommand> Commands;
  // "line N: TEXT: reason" for the first bad line; empty when the script is good.
  std::string Error;
};

// AKeyFromName gives the SDL key code of a key name, 0 for an unknown name.
TScriptParse ParseScript(std::string_view AText, const std::function<std::int32_t(const std::string&)>& AKeyFromName);

// A waitscreen gives up after this many game seconds unless it names its own limit.
inline constexpr double DefaultWaitScreenSeconds = 30;
// A waitcalibration gives up after this many game seconds: the measurement runs in real time,
// which a fixed step may cover with many passes.
inline constexpr double DefaultWaitCalibrationSeconds = 600;
