/*
 * Turns a parsed script into SDL events and host calls, one command per Pass. Pass looks at the
 * command at FNext: a wait, waitscreen or calibration wait keeps FNext in place over many passes,
 * timed in game time from FHoldStart, until its condition holds or its timeout fails the script
 * with code 3; any other command is logged, FNext moves on and Start carries it out. Key and
 * MouseButton build the events; Type runs each code point through KeyForCharacter and then Key. A
 * failed dump, sing or song call records code 2 through Fail, which makes Finished true and stops
 * all further passes.
 */
#include "main/ScriptRunner.h"

#include <cstring>

#include "app/TextEncoding.h"
#include "app/platform/Events.h"

TScriptRunner::TScriptRunner(std::vector<TScriptCommand> ACommands, IScriptHost& AHost)
    : FCommands(std::move(ACommands)), FHost(AHost) {}

// Capital letters become the lowercase key plus Shift: 'G' (71) gives 'g' (103) with AShift true.
// Other printable ASCII from 32 to 126 is its own keycode. Anything else, such as a tab (9) or 'é'
// (233), gives 0, so Key sends only the text event.
std::int32_t KeyForCharacter(std::uint32_t ACode, bool& AShift) {
  AShift = false;
  if (ACode >= 'A' && ACode <= 'Z') {
    AShift = true;
    return static_cast<std::int32_t>(ACode - 'A' + 'a');
  }
  if (ACode >= 32 && ACode < 127) return static_cast<std::int32_t>(ACode);
  return 0;
}

// A non-negative FExitCode is what makes Finished true, so the pass that fails is the last one to
// do anything.
void TScriptRunner::Fail(int ACode, const std::string& AText) {
  FExitCode = ACode;
  FError = AText;
}

// AKey 0 stands for a character with no key: no down or up event is sent, only the text. The up
// event copies the down one, so both carry the same keycode, scancode and modifiers.
void TScriptRunner::Key(std::int32_t AKey, std::uint16_t AModifiers, std::uint32_t AChar) {
  SDL_Event Down{};
  Down.type = SDL_KEYDOWN;
  Down.key.state = SDL_PRESSED;
  Down.key.keysym.sym = AKey;
  Down.key.keysym.scancode = SDL_GetScancodeFromKey(AKey);
  Down.key.keysym.mod = AModifiers;
  if (AKey != 0) FHost.PushEvent(Down);
  if (AChar != 0) {
    // The character arrives as the text event that follows its key, as SDL delivers typing.
    std::string Utf8;
    AppendUtf8(Utf8, AChar);
    SDL_Event Text{};
    Text.type = SDL_TEXTINPUT;
    // Text was value-initialised, so the bytes after the copied sequence stay zero and end the
    // string.
    std::memcpy(Text.text.text, Utf8.data(), Utf8.size());
    FHost.PushEvent(Text);
  }
  if (AKey == 0) return;
  SDL_Event Up = Down;
  Up.type = SDL_KEYUP;
  Up.key.state = SDL_RELEASED;
  FHost.PushEvent(Up);
}

void TScriptRunner::MouseButton(Uint32 AType, const TScriptCommand& C) {
  SDL_Event E{};
  E.type = AType;
  E.button.button = C.RightButton ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  E.button.state = AType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  E.button.clicks = 1;
  E.button.x = C.X;
  E.button.y = C.Y;
  FHost.PushEvent(E);
}

void TScriptRunner::Start(const TScriptCommand& C) {
  switch (C.Op) {
    case TScriptOp::Key: {
      // A plain printable key types its character as a real press does.
      const bool Plain = (C.Modifiers & (KMOD_CTRL | KMOD_ALT)) == 0 && C.Key >= 32 && C.Key < 127;
      std::uint32_t Char = Plain ? static_cast<std::uint32_t>(C.Key) : 0;
      if (Plain && (C.Modifiers & KMOD_SHIFT) && Char >= 'a' && Char <= 'z') Char = Char - 'a' + 'A';
      Key(C.Key, C.Modifiers, Char);
      break;
    }
    case TScriptOp::Type:
      // Each code point is its own press: "Hi" gives key 'h' with left Shift and the text 'H',
      // then key 'i' with the text 'i'.
      for (std::uint32_t Code : DecodeCodePoints(C.Arg)) {
        bool Shift = false;
        const std::int32_t K = KeyForCharacter(Code, Shift);
        Key(K, Shift ? KMOD_LSHIFT : 0, Code);
      }
      break;
    case TScriptOp::Mouse: {
      if (C.Mouse == TScriptMouse::Move) {
        SDL_Event E{};
        E.type = SDL_MOUSEMOTION;
        E.motion.x = C.X;
        E.motion.y = C.Y;
        FHost.PushEvent(E);
      } else if (C.Mouse == TScriptMouse::WheelUp || C.Mouse == TScriptMouse::WheelDown) {
        SDL_Event E{};
        E.type = SDL_MOUSEWHEEL;
        E.wheel.y = C.Mouse == TScriptMouse::WheelUp ? 1 : -1;
        E.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        E.wheel.mouseX = C.X;
        E.wheel.mouseY = C.Y;
        FHost.PushEvent(E);
      } else {
        // A kind that is neither Up nor Down sends both the press and the release in the same
        // pass, which makes a full click.
        if (C.Mouse != TScriptMouse::Up) MouseButton(SDL_MOUSEBUTTONDOWN, C);
        if (C.Mouse != TScriptMouse::Down) MouseButton(SDL_MOUSEBUTTONUP, C);
      }
      break;
    }
    // Only queues the file name; the host writes the frame later, before the swap.
    case TScriptOp::Capture:
      FHost.RequestCapture(C.Arg);
      break;
    case TScriptOp::Dump: {
      std::string Error;
      // The message reads "line N: <command text>: <host's reason>".
      if (!FHost.Dump(C.Arg, Error)) Fail(2, "line " + std::to_string(C.Line) + ": " + C.Text + ": " + Error);
      break;
    }
    case TScriptOp::Sing: {
      std::string Error;
      if (!FHost.ArmVoice(C.Player, C.Arg, Error))
        Fail(2, "line " + std::to_string(C.Line) + ": " + C.Text + ": " + Error);
      break;
    }
    case TScriptOp::Song: {
      std::string Error;
      if (!FHost.OpenSong(C.Arg, Error)) Fail(2, "line " + std::to_string(C.Line) + ": " + C.Text + ": " + Error);
      break;
    }
    case TScriptOp::Quit: {
      SDL_Event E{};
      E.type = SDL_QUIT;
      FHost.PushEvent(E);
      break;
    }
    // Never reached from Pass, which handles these kinds itself and returns before Start.
    case TScriptOp::Wait:
    case TScriptOp::WaitScreen:
    case TScriptOp::WaitCalibration:
      break;
  }
}

void TScriptRunner::Pass() {
  if (Finished()) return;
  const TScriptCommand& C = FCommands[FNext];
  if (C.Op == TScriptOp::Wait || C.Op == TScriptOp::WaitScreen || C.Op == TScriptOp::WaitCalibration) {
    const double Now = FHost.GameTime();
    // The first pass of a wait logs it once and starts its clock.
    if (!FHolding) {
      FHost.Log("Script: " + C.Text);
      FHolding = true;
      FHoldStart = Now;
    }
    const double Held = Now - FHoldStart;
    bool Done = false;
    if (C.Op == TScriptOp::Wait) {
      // A wait of 1.5 s begun at game time 10.0 ends on the first pass with Now at 11.5 or later.
      Done = Held >= C.Seconds;
    } else if (C.Op == TScriptOp::WaitCalibration) {
      Done = !FHost.CalibrationRunning();
      // The timeout is strictly greater than C.Seconds, while a plain wait ends at equal time.
      if (!Done && Held > C.Seconds) {
        Fail(3, "line " + std::to_string(C.Line) + ": " + C.Text + ": the calibration did not finish");
        return;
      }
    } else {
      // The screen must match and no fade may be running, so a wait for a screen that is still
      // fading in holds on.
      Done = FHost.CurrentScreenType() == C.Arg && !FHost.Fading();
      if (!Done && Held > C.Seconds) {
        // The screen is asked for again only to name it in the message; an empty type shows as
        // "(none)".
        const std::string Current = FHost.CurrentScreenType();
        Fail(3, "line " + std::to_string(C.Line) + ": " + C.Text + ": timed out on screen " +
                    (Current.empty() ? std::string("(none)") : Current));
        return;
      }
    }
    if (!Done) return;
    // Clearing FHolding lets the next wait start its own clock. The following command waits for
    // the next pass.
    FHolding = false;
    ++FNext;
    return;
  }
  FHost.Log("Script: " + C.Text);
  // FNext moves on before Start, so each non-wait command runs exactly once, even when Start
  // fails.
  ++FNext;
  Start(C);
}
