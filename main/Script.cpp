/*
 * Turns script text into a list of commands. ParseScript cuts the text into lines, skips blank
 * lines and lines starting with '#', and hands each remaining line to ParseLine. ParseLine splits
 * the line into words and fills the command from its first word, while Rest keeps the free text of
 * file names and typed text. The first bad line stops parsing: the result then holds only an error
 * naming the line, and no commands.
 */
#include "main/Script.h"

#include <SDL2/SDL_keycode.h>

#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// operator>> skips any run of blanks, so the words are never empty.
std::vector<std::string> Words(std::string_view ALine) {
  std::vector<std::string> Result;
  std::istringstream In{std::string(ALine)};
  for (std::string Word; In >> Word;) Result.push_back(Word);
  return Result;
}

// What separates words: the same characters the word split skips.
constexpr const char* Blanks = " \t\v\f\r\n";

// The rest of the line after the command word, outer blanks removed (file names may hold blanks).
std::string Rest(std::string_view ALine) {
  // This skips the leading blanks, then the command word, then the blanks after it. For example, "
  // type  Hello world  " gives "Hello world", keeping the inner blank.
  std::size_t Start = ALine.find_first_not_of(Blanks);
  Start = ALine.find_first_of(Blanks, Start);
  // A line with only one word has no rest and gives an empty string.
  if (Start == std::string_view::npos) return {};
  Start = ALine.find_first_not_of(Blanks, Start);
  if (Start == std::string_view::npos) return {};
  const std::size_t End = ALine.find_last_not_of(Blanks);
  return std::string(ALine.substr(Start, End - Start + 1));
}

// The whole text must be a number from 0 to 1e6. NaN fails the !(Value >= 0) test. For example,
// "2.5" gives 2.5, while "2s" and "-1" give nothing.
std::optional<double> Number(const std::string& AText) {
  double Value = 0;
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
  if (Error != std::errc() || End != AText.data() + AText.size() || !(Value >= 0) || Value > 1e6) return std::nullopt;
  return Value;
}

// The whole text must be an int. Negative values are accepted.
std::optional<int> Whole(const std::string& AText) {
  int Value = 0;
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
  if (Error != std::errc() || End != AText.data() + AText.size()) return std::nullopt;
  return Value;
}

// Compares case-insensitively against AWord, which must already be lower case: "CTRL" matches
// "ctrl".
bool Lower(const std::string& AText, const char* AWord) {
  if (AText.size() != std::char_traits<char>::length(AWord)) return false;
  for (std::size_t I = 0; I < AText.size(); ++I)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(AText[I]))) != AWord[I]) return false;
  return true;
}

// Parses one command; the reason on failure.
std::string ParseLine(const std::string& ALine, const std::function<std::int32_t(const std::string&)>& AKeyFromName,
                      TScriptCommand& C) {
  const std::vector<std::string> W = Words(ALine);
  // W[0] exists because ParseScript passes only lines that hold a non-blank character. Command
  // words are case-sensitive, unlike the key modifiers.
  const std::string& Op = W[0];
  if (Op == "wait") {
    C.Op = TScriptOp::Wait;
    const auto S = W.size() == 2 ? Number(W[1]) : std::nullopt;
    if (!S) return "wait needs one number of seconds";
    C.Seconds = *S;
  } else if (Op == "waitscreen") {
    C.Op = TScriptOp::WaitScreen;
    if (W.size() < 2 || W.size() > 3) return "waitscreen needs a screen type and may give seconds";
    C.Arg = W[1];
    // For example, "waitscreen Main" waits up to 30 seconds, and "waitscreen Main 5" up to 5.
    const auto S = W.size() == 3 ? Number(W[2]) : std::optional<double>(DefaultWaitScreenSeconds);
    if (!S) return "bad number of seconds";
    C.Seconds = *S;
  } else if (Op == "waitcalibration") {
    C.Op = TScriptOp::WaitCalibration;
    if (W.size() > 2) return "waitcalibration may give seconds";
    const auto S = W.size() == 2 ? Number(W[1]) : std::optional<double>(DefaultWaitCalibrationSeconds);
    if (!S) return "bad number of seconds";
    C.Seconds = *S;
  } else if (Op == "key") {
    C.Op = TScriptOp::Key;
    if (W.size() < 2) return "key needs a key name";
    C.Key = AKeyFromName(W[1]);
    // SDLK_UNKNOWN is 0, which matches the contract that AKeyFromName returns 0 for an unknown
    // name.
    if (C.Key == SDLK_UNKNOWN) return "unknown key name " + W[1];
    // Modifiers follow the key name in any order, as in "key a ctrl shift". A repeated modifier
    // just sets the same bit again.
    for (std::size_t I = 2; I < W.size(); ++I) {
      if (Lower(W[I], "ctrl"))
        C.Modifiers |= KMOD_LCTRL;
      else if (Lower(W[I], "alt"))
        C.Modifiers |= KMOD_LALT;
      else if (Lower(W[I], "shift"))
        C.Modifiers |= KMOD_LSHIFT;
      else
        return "unknown modifier " + W[I];
    }
  } else if (Op == "type") {
    C.Op = TScriptOp::Type;
    C.Arg = Rest(ALine);
    if (C.Arg.empty()) return "type needs a text";
  } else if (Op == "mouse") {
    C.Op = TScriptOp::Mouse;
    if (W.size() < 4 || W.size() > 5) return "mouse needs an action, X and Y";
    static const std::pair<const char*, TScriptMouse> Actions[] = {
        {"move", TScriptMouse::Move},   {"down", TScriptMouse::Down},       {"up", TScriptMouse::Up},
        {"click", TScriptMouse::Click}, {"wheelup", TScriptMouse::WheelUp}, {"wheeldown", TScriptMouse::WheelDown}};
    bool Known = false;
    // The action names are all different, so at most one matches even though the loop does not
    // stop early.
    for (const auto& [Name, Action] : Actions)
      if (W[1] == Name) {
        C.Mouse = Action;
        Known = true;
      }
    if (!Known) return "unknown mouse action " + W[1];
    const auto X = Whole(W[2]), Y = Whole(W[3]);
    if (!X || !Y) return "bad mouse position";
    C.X = *X;
    C.Y = *Y;
    // Without a fifth word the left button is used.
    if (W.size() == 5) {
      if (W[4] == "right")
        C.RightButton = true;
      else if (W[4] != "left")
        return "unknown mouse button " + W[4];
    }
  } else if (Op == "capture" || Op == "dump") {
    C.Op = Op == "capture" ? TScriptOp::Capture : TScriptOp::Dump;
    C.Arg = Rest(ALine);
    if (C.Arg.empty()) return Op + " needs a file name";
  } else if (Op == "sing") {
    C.Op = TScriptOp::Sing;
    // Requiring at least three words makes sure a file word follows the player.
    const auto Player = W.size() >= 3 ? Whole(W[1]) : std::nullopt;
    if (!Player || *Player < 1 || *Player > 6) return "sing needs a player 1 to 6 and a file";
    C.Player = *Player;
    // Rest applied twice drops "sing" and then the player word: "sing 2 take one.wav" gives "take
    // one.wav".
    C.Arg = Rest(Rest(ALine));
  } else if (Op == "song") {
    C.Op = TScriptOp::Song;
    C.Arg = Rest(ALine);
    if (C.Arg.empty()) return "song needs a song file";
  } else if (Op == "quit") {
    C.Op = TScriptOp::Quit;
    if (W.size() != 1) return "quit takes nothing";
  } else {
    return "unknown command " + Op;
  }
  return {};
}

}  // namespace

TScriptParse ParseScript(std::string_view AText, const std::function<std::int32_t(const std::string&)>& AKeyFromName) {
  TScriptParse Result;
  int LineNumber = 0;
  std::size_t Pos = 0;
  // Using <= reads a last line that has no newline. Text ending in '\n' yields one more empty
  // line, which is skipped. Empty text gives no commands and no error.
  while (Pos <= AText.size()) {
    std::size_t End = AText.find('\n', Pos);
    if (End == std::string_view::npos) End = AText.size();
    std::string Line(AText.substr(Pos, End - Pos));
    Pos = End + 1;
    ++LineNumber;
    // Lines ending in CRLF lose their '\r' here, so the last word carries no stray character.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    const std::size_t First = Line.find_first_not_of(Blanks);
    if (First == std::string::npos || Line[First] == '#') continue;
    TScriptCommand C;
    C.Line = LineNumber;
    C.Text = Line;
    const std::string Reason = ParseLine(Line, AKeyFromName, C);
    if (!Reason.empty()) {
      Result.Error = "line " + std::to_string(LineNumber) + ": " + Line + ": " + Reason;
      // On an error the commands already parsed are dropped, so a caller never runs part of a bad
      // script.
      Result.Commands.clear();
      return Result;
    }
    Result.Commands.push_back(std::move(C));
  }
  return Result;
}
