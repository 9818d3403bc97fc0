/*
 * Checks how TEvents turns SDL events into virtual calls, the modifier and code-point helpers, and
 * how TEventsCantovo routes input to a popup, a help screen and the current screen. Builder
 * functions fill SDL_Event values directly, so Dispatch runs without SDL set up. Only the queue
 * test starts the SDL events subsystem and reads the real queue through CheckEvents.
 * TRecordingEvents logs every callback in Calls alongside the key and mouse payloads. TFakeScreen
 * answers each event with a fixed bool, and the routing tests count the Quit and PrintScreen
 * routes in the fixture.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/platform/Events.h"
#include "app/platform/KeyCodes.h"

namespace {

// Records what the dispatcher calls.
class TRecordingEvents : public TEvents {
 public:
  // Each override appends a tag to Calls, so tests can check the order across callback kinds.
  void OnQuit() override { Calls.push_back("quit"); }
  void OnPrintScreen() override { Calls.push_back("print"); }
  void OnKeyDown(const TKeyEvent& E) override {
    Keys.push_back(E);
    Calls.push_back("key");
  }
  void OnMouse(int AAction, const TMouseEvent& E) override {
    Mouse.push_back({AAction, E.X, E.Y});
    Calls.push_back("mouse");
  }
  // The tag carries the user code: code 7 gives "user7".
  void OnUserEvent(const SDL_Event& E) override { Calls.push_back("user" + std::to_string(E.user.code)); }

  std::vector<std::string> Calls;
  std::vector<TKeyEvent> Keys;
  // Each entry is action, x, y.
  std::vector<std::array<int, 3>> Mouse;
};

SDL_Event KeyDown(SDL_Keycode AKey, std::uint16_t AMod = 0, std::uint8_t ARepeat = 0) {
  // Zero-initialised so unset fields read 0: no modifiers and no repeat.
  SDL_Event E{};
  E.type = SDL_KEYDOWN;
  E.key.keysym.sym = AKey;
  E.key.keysym.mod = AMod;
  E.key.repeat = ARepeat;
  return E;
}

SDL_Event Text(const char* AText) {
  SDL_Event E{};
  E.type = SDL_TEXTINPUT;
  // Copies at most size-1 bytes; the zeroed event keeps the last byte as terminator.
  std::strncpy(E.text.text, AText, sizeof E.text.text - 1);
  return E;
}

SDL_Event Button(std::uint32_t AType, std::uint8_t AButton, int X = 10, int Y = 20) {
  SDL_Event E{};
  E.type = AType;
  E.button.button = AButton;
  E.button.x = X;
  E.button.y = Y;
  return E;
}

// The pointer position is fixed at 3, 4 so a test can see the wheel reports where the pointer is.
SDL_Event Wheel(int AY, std::uint32_t ADirection = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event E{};
  E.type = SDL_MOUSEWHEEL;
  E.wheel.y = AY;
  E.wheel.direction = ADirection;
  E.wheel.mouseX = 3;
  E.wheel.mouseY = 4;
  return E;
}

// Events is the sequence fed to Dispatch; Key is the translated code and Unicode the attached
// character.
struct TKeyCase {
  const char* Name;
  std::vector<SDL_Event> Events;
  int Key;
  std::uint32_t Unicode;
};

TEST(EventsKeys, TranslatesKeysAndAttachesTypedCharacters) {
  // Keypad digits become plain digits with or without a following text event; cursor, page,
  // function and shift keys map to fixed numbers with Unicode 0; a text event after a key press
  // attaches its code point; "shifted A" keeps the lowercase Key; a key code above 255 gives Key 0
  // with the full code point; an unknown key gives 0 and 0.
  const TKeyCase Cases[] = {
      {"keypad 5", {KeyDown(SDLK_KP_5), Text("5")}, '5', '5'},
      {"keypad 0 without num lock", {KeyDown(SDLK_KP_0)}, '0', '0'},
      {"keypad 9", {KeyDown(SDLK_KP_9)}, '9', '9'},
      {"keypad enter", {KeyDown(SDLK_KP_ENTER)}, Keys::Return, 13},
      {"return", {KeyDown(SDLK_RETURN)}, Keys::Return, 13},
      {"escape", {KeyDown(SDLK_ESCAPE)}, Keys::Escape, 27},
      {"cursor up", {KeyDown(SDLK_UP)}, 273, 0},
      {"cursor down", {KeyDown(SDLK_DOWN)}, 274, 0},
      {"cursor right", {KeyDown(SDLK_RIGHT)}, 275, 0},
      {"cursor left", {KeyDown(SDLK_LEFT)}, 276, 0},
      {"page up", {KeyDown(SDLK_PAGEUP)}, 280, 0},
      {"page down", {KeyDown(SDLK_PAGEDOWN)}, 281, 0},
      {"F1", {KeyDown(SDLK_F1)}, 282, 0},
      {"F12", {KeyDown(SDLK_F12)}, 293, 0},
      {"keypad minus", {KeyDown(SDLK_KP_MINUS), Text("-")}, Keys::KPMinus, '-'},
      {"letter a", {KeyDown(SDLK_a), Text("a")}, 'a', 'a'},
      {"shifted A", {KeyDown(SDLK_a, KMOD_LSHIFT), Text("A")}, 'a', 'A'},
      {"e acute on its key", {KeyDown(0xE9), Text("\xC3\xA9")}, 0xE9, 0xE9},
      {"dead key then e", {KeyDown(SDLK_e), Text("\xC3\xA9")}, 'e', 0xE9},
      {"l stroke beyond Latin-1", {KeyDown(0x142), Text("\xC5\x82")}, 0, 0x142},
      {"left shift", {KeyDown(SDLK_LSHIFT)}, 304, 0},
      {"unknown key", {KeyDown(SDLK_AUDIONEXT)}, 0, 0},
  };
  for (const TKeyCase& C : Cases) {
    // A fresh recorder per case; ASSERT ends the test before Keys[0] is read when the count is
    // wrong.
    TRecordingEvents Events;
    Events.Dispatch(C.Events);
    ASSERT_EQ(Events.Keys.size(), 1u) << C.Name;
    EXPECT_EQ(Events.Keys[0].Key, C.Key) << C.Name;
    EXPECT_EQ(Events.Keys[0].Unicode, C.Unicode) << C.Name;
  }
}

TEST(EventsKeys, ModifiersRepeatScreenshotAndKeyUp) {
  TRecordingEvents Events;
  SDL_Event Up = KeyDown(SDLK_a);
  Up.type = SDL_KEYUP;
  // The five events produce key, key, print, key, key: key-up makes no call, print screen goes to
  // OnPrintScreen and "xy" with no press of its own yields two key calls.
  Events.Dispatch({KeyDown(SDLK_LEFT, KMOD_LCTRL | KMOD_RSHIFT | KMOD_SCROLL), KeyDown(SDLK_LEFT, 0, 1),
                   KeyDown(SDLK_PRINTSCREEN), Up, Text("xy")});
  EXPECT_EQ(Events.Calls, (std::vector<std::string>{"key", "key", "print", "key", "key"}));
  // The scroll-lock bit is dropped, while the Ctrl and Shift bits are kept.
  EXPECT_EQ(Events.Keys[0].Modifiers, KMOD_LCTRL | KMOD_RSHIFT);
  EXPECT_FALSE(Events.Keys[0].Repeat);
  EXPECT_TRUE(Events.Keys[1].Repeat);  // held keys repeat as further presses
  // Text with no key press of its own arrives character by character.
  EXPECT_EQ(Events.Keys[2].Key, 0);
  EXPECT_EQ(Events.Keys[2].Unicode, 'x');
  EXPECT_EQ(Events.Keys[3].Unicode, 'y');
  EXPECT_EQ(TranslateKey(SDLK_SYSREQ), Keys::SysReq);
}

// Either key of a pair counts; Shift is no Ctrl, Ctrl no Alt; Alt+F4 wants F4 and an Alt.
TEST(EventsKeys, ModifierQuestions) {
  // Bits are raw SDL modifier masks, two per key pair; 0x0141 is 0x0100|0x0040|0x0001, one bit
  // each of Alt, Ctrl and Shift.
  const struct {
    std::uint16_t Bits;
    bool Shift, Ctrl, Alt;
  } Cases[] = {{0x0000, false, false, false}, {0x0001, true, false, false}, {0x0002, true, false, false},
               {0x0040, false, true, false},  {0x0080, false, true, false}, {0x0100, false, false, true},
               {0x0200, false, false, true},  {0x1000, false, false, false}, {0x0141, true, true, true}};
  for (const auto& C : Cases) {
    EXPECT_EQ(ShiftHeld(C.Bits), C.Shift) << C.Bits;
    EXPECT_EQ(CtrlHeld(C.Bits), C.Ctrl) << C.Bits;
    EXPECT_EQ(AltHeld(C.Bits), C.Alt) << C.Bits;
    // Alt+F4 holds exactly when Alt does, and F5 never counts.
    EXPECT_EQ(IsAltF4(Keys::F4, C.Bits), C.Alt) << C.Bits;
    EXPECT_FALSE(IsAltF4(Keys::F5, C.Bits)) << C.Bits;
  }
  // Function keys are consecutive, so F1 plus an offset names the others.
  EXPECT_EQ(Keys::F4, Keys::F1 + 3);
  EXPECT_EQ(Keys::F12, Keys::F1 + 11);
}

TEST(EventsMouse, ActionsOfTheTable) {
  TRecordingEvents Events;
  SDL_Event Move{};
  Move.type = SDL_MOUSEMOTION;
  Move.motion.x = 5;
  Move.motion.y = 7;
  Events.Dispatch({Move, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), Wheel(1),
                   Wheel(-2), Wheel(1, SDL_MOUSEWHEEL_FLIPPED), Wheel(0),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE),
                   Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1)});
  std::vector<int> Actions;
  for (const auto& M : Events.Mouse) Actions.push_back(M[0]);
  // Twelve events give eleven calls because Wheel(0) produces none. Motion 0, left down 1, right
  // down 2, left up 3, right up 4, wheel up 5, wheel down 6; a flipped wheel up also gives 6, and
  // middle and X1 buttons give 255.
  EXPECT_EQ(Actions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6, 255, 255, 255}));
  EXPECT_EQ(Events.Mouse[0][1], 5);
  EXPECT_EQ(Events.Mouse[0][2], 7);
  // Button events use the builder's default 10, 20.
  EXPECT_EQ(Events.Mouse[1][1], 10);
  EXPECT_EQ(Events.Mouse[1][2], 20);
  // Mouse[5] is Wheel(1): action 5 at mouseX 3, mouseY 4.
  EXPECT_EQ(Events.Mouse[5], (std::array<int, 3>{5, 3, 4}));  // the wheel at the pointer
}

TEST(EventsQueue, ReadsTheSDLQueue) {
  // Starts only the events subsystem; the flush empties events SDL queued itself.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event Quit{};
  Quit.type = SDL_QUIT;
  SDL_Event User{};
  User.type = SDL_USEREVENT;
  User.user.code = 7;
  // SDL_PushEvent returns 1 when the event was queued.
  for (SDL_Event E : {KeyDown(SDLK_KP_5), Text("5"), User, Quit}) ASSERT_EQ(SDL_PushEvent(&E), 1);
  TRecordingEvents Events;
  Events.CheckEvents();
  // The key press and its text merge into one key call, and queue order is kept.
  EXPECT_EQ(Events.Calls, (std::vector<std::string>{"key", "user7", "quit"}));
  EXPECT_EQ(Events.Keys[0].Key, '5');
  // The second call finds the queue empty and adds nothing.
  Events.CheckEvents();  // drained
  EXPECT_EQ(Events.Calls.size(), 3u);
  // Shuts the subsystem down so later tests start without it.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(EventsText, DecodesCodePoints) {
  // One-, two-, three- and four-byte sequences each give one code point.
  EXPECT_EQ(DecodeCodePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA4"),
            (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC, 0x1F3A4}));
  // A byte that cannot start a sequence and a sequence cut off at the end are both dropped,
  // leaving only 'b'.
  EXPECT_EQ(DecodeCodePoints("\xFF" "b\xC3"), (std::vector<std::uint32_t>{'b'}));
}

// A screen that answers with a fixed result and records what reached it.
class TFakeScreen : public TEventReceiver {
 public:
  // Visible by default.
  TFakeScreen(bool AAnswer, bool AVisible = true) : Answer(AAnswer), Shown(AVisible) {}
  bool Visible() const override { return Shown; }
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override {
    Keys.push_back(AKey);
    Modifiers.push_back(AModifiers);
    Chars.push_back(ACharCode);
    // Only key presses are expected to reach a screen.
    EXPECT_TRUE(APressedDown);
    return Answer;
  }
  bool ParseMouse(int AAction, int AX, int AY) override {
    Mouse.push_back({AAction, AX, AY});
    return Answer;
  }
  bool Answer;
  bool Shown;
  std::vector<int> Keys;
  std::vector<std::uint32_t> Chars;
  std::vector<std::uint16_t> Modifiers;
  std::vector<std::array<int, 3>> Mouse;
};

class EventsRouting : public ::testing::Test {
 protected:
  // The routes capture the raw pointers, so the fake screens must outlive the returned object; a
  // nullptr means that receiver is absent. Quit and PrintScreen increment the fixture's counters.
  TEventsCantovo Make(TFakeScreen* APopup, TFakeScreen* AHelp, TFakeScreen* ACurrent) {
    TEventRoutes Routes;
    Routes.Popup = [APopup]() -> TEventReceiver* { return APopup; };
    Routes.Help = [AHelp]() -> TEventReceiver* { return AHelp; };
    Routes.Current = [ACurrent]() -> TEventReceiver* { return ACurrent; };
    Routes.Quit = [this] { ++Quits; };
    Routes.PrintScreen = [this] { ++Shots; };
    return TEventsCantovo(Routes);
  }
  int Quits = 0;
  int Shots = 0;
};

TEST_F(EventsRouting, KeysGoToExactlyOneReceiver) {
  // The popup answers false, help and current true.
  TFakeScreen Popup(false), Help(true), Current(true);
  TEventsCantovo Events = Make(&Popup, &Help, &Current);
  Events.Dispatch({KeyDown(SDLK_KP_5), Text("5")});
  // The visible popup takes the key even though it answers false; help and current get nothing.
  EXPECT_EQ(Popup.Keys, std::vector<int>{'5'});
  EXPECT_EQ(Popup.Chars, std::vector<std::uint32_t>{'5'});
  EXPECT_TRUE(Help.Keys.empty());
  EXPECT_TRUE(Current.Keys.empty());
  EXPECT_EQ(Quits, 0);  // the popup's "false" does not end the program

  // With the popup hidden, the next key goes to help.
  Popup.Shown = false;
  Events.Dispatch({KeyDown(SDLK_KP_ENTER)});
  EXPECT_EQ(Help.Keys, std::vector<int>{13});
  Help.Shown = false;
  Events.Dispatch({KeyDown(0x142), Text("\xC5\x82")});
  EXPECT_EQ(Current.Chars, std::vector<std::uint32_t>{0x142});  // the whole character, not its low byte
  EXPECT_EQ(Quits, 0);
  // The modifiers come from the event itself, not from the keyboard's global state.
  Events.Dispatch({KeyDown(SDLK_d, KMOD_LCTRL | KMOD_LSHIFT)});
  EXPECT_EQ(Current.Modifiers.back(), KMOD_LCTRL | KMOD_LSHIFT);
  Current.Answer = false;
  Events.Dispatch({KeyDown(SDLK_ESCAPE)});
  EXPECT_EQ(Quits, 1);  // the current screen's "false" does

  Events.Dispatch({KeyDown(SDLK_PRINTSCREEN)});
  EXPECT_EQ(Shots, 1);
  // Print screen went to its route, so Current holds three keys: the character key, Ctrl+Shift+d
  // and Escape.
  EXPECT_EQ(Current.Keys.size(), 3u);
}

TEST_F(EventsRouting, MouseRunsThroughTheChain) {
  // Help is hidden.
  TFakeScreen Popup(true), Help(true, false), Current(true);
  TEventsCantovo Events = Make(&Popup, &Help, &Current);
  Events.Dispatch({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40)});
  ASSERT_EQ(Popup.Mouse.size(), 1u);
  EXPECT_EQ(Popup.Mouse[0], (std::array<int, 3>{1, 30, 40}));
  EXPECT_TRUE(Help.Mouse.empty());     // hidden
  EXPECT_TRUE(Current.Mouse.empty());  // the visible popup took the click
  EXPECT_EQ(Quits, 0);
  Popup.Answer = false;
  Events.Dispatch({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)});
  // The middle button reaches the popup as 255; unlike a key, a popup's false on a mouse event
  // calls Quit.
  EXPECT_EQ(Popup.Mouse.back()[0], 255);
  EXPECT_EQ(Quits, 1);
  Popup.Shown = false;
  Events.Dispatch({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6)});
  ASSERT_EQ(Current.Mouse.size(), 1u);  // without overlays the current screen gets it
  EXPECT_EQ(Current.Mouse[0], (std::array<int, 3>{1, 5, 6}));
}

TEST_F(EventsRouting, WithoutScreensEscapeAndCloseQuit) {
  // Every route returns nullptr.
  TEventsCantovo Events = Make(nullptr, nullptr, nullptr);
  SDL_Event Quit{};
  Quit.type = SDL_QUIT;
  // With no receivers an ordinary key, its text and a click call nothing, while Escape and
  // SDL_QUIT below each call Quit.
  Events.Dispatch({KeyDown(SDLK_a), Text("a"), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)});
  EXPECT_EQ(Quits, 0);
  Events.Dispatch({KeyDown(SDLK_ESCAPE)});
  EXPECT_EQ(Quits, 1);
  Events.Dispatch({Quit});
  EXPECT_EQ(Quits, 2);
  TEventsCantovo Bare;  // nothing installed at all: nothing happens
  // Passes as long as Dispatch returns with no routes set.
  Bare.Dispatch({KeyDown(SDLK_ESCAPE), Quit, KeyDown(SDLK_PRINTSCREEN)});
}

}  // namespace
