#pragma once
// The SDL event queue turned into the game's few input calls, and their routing to
// the popup, the help overlay and the current screen.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// One key press as the game sees it: its key number (KeyCodes.h), SDL's scan code, the
// modifier bits and the character it typed (a Unicode code point, 0 for none).
struct TKeyEvent {
  int Key = 0;
  int ScanCode = 0;
  std::uint16_t Modifiers = 0;
  std::uint32_t Unicode = 0;
  bool Repeat = false;
};

// Window pixel coordinates of a mouse event.
struct TMouseEvent {
  int X = 0;
  int Y = 0;
  std::uint8_t Button = 0;
};

// What the event router needs of a screen.
class TEventReceiver {
 public:
  virtual ~TEventReceiver() = default;
  virtual bool Visible() const { return true; }
  // ACharCode is the typed character as a whole code point, so letters beyond Latin-1
  // (Polish, Cyrillic, ...) reach name entry and the song filter intact. AModifiers are the
  // event's own modifier bits (KMOD_*), so an injected key behaves as a typed one. False asks
  // to quit.
  virtual bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) = 0;
  virtual bool ParseMouse(int AAction, int AX, int AY) = 0;
};

class TEvents {
 public:
  virtual ~TEvents() = default;

  // Takes every pending SDL event and dispatches it.
  void CheckEvents();
  // Dispatches a batch of events in order (a key press takes the text event that follows it).
  void Dispatch(const std::vector<SDL_Event>& AEvents);

  virtual void OnQuit() {}
  virtual void OnPrintScreen() {}
  virtual void OnKeyDown(const TKeyEvent& AEvent) { (void)AEvent; }
  virtual void OnMouse(int AAction, const TMouseEvent& AEvent) {
    (void)AAction;
    (void)AEvent;
  }
  virtual void OnUserEvent(const SDL_Event& AEvent) { (void)AEvent; }

 private:
  void HandleKey(TKeyEvent AEvent);
};

// The key event of an SDL key press with the character it typed.
TKeyEvent KeyEventFromSDL(const SDL_KeyboardEvent& AKey, std::uint32_t AUnicode);
// The keypad rules: keypad digits become the digit keys with the digit as character, keypad
// Enter becomes Return; Backspace, Tab, Return and Escape carry their control character.
// (The screenshot key is recognised by the caller.)
TKeyEvent NormaliseKeyEvent(TKeyEvent AEvent);
// The code points of UTF-8 text; a malformed byte is skipped.
std::vector<std::uint32_t> DecodeCodePoints(std::string_view AText);

// Where events go. Each provider may be empty or return nullptr (no such screen).
struct TEventRoutes {
  std::function<TEventReceiver*()> Popup;
  std::function<TEventReceiver*()> Help;
  std::function<TEventReceiver*()> Current;
  std::function<void()> Quit;
  std::function<void()> PrintScreen;
};

class TEventsCantovo : public TEvents {
 public:
  TEventsCantovo() = default;
  explicit TEventsCantovo(TEventRoutes ARoutes) : FRoutes(std::move(ARoutes)) {}
  void SetRoutes(TEventRoutes ARoutes) { FRoutes = std::move(ARoutes); }
  TEventRoutes& Routes() { return FRoutes; }

  void OnQuit() override;
  void OnPrintScreen() override;
  void OnKeyDown(const TKeyEvent& AEvent) override;
  void OnMouse(int AAction, const TMouseEvent& AEvent) override;

 private:
  TEventReceiver* Receiver(const std::function<TEventReceiver*()>& AProvider, bool AMustBeVisible) const;
  void Quit();

  TEventRoutes FRoutes;
};

extern std::unique_ptr<TEvents> Events;
