/*
 * Turns SDL events into key and mouse calls. CheckEvents drains the queue, and Dispatch pairs each
 * key press with the text event that follows it, decoding that text with DecodeCodePoints.
 * HandleKey normalises keypad and control keys and sends SysReq to the screenshot route.
 * TEventsCantovo hands keys and mouse actions to the popup, the help page or the current screen
 * through its route functions, and calls Quit when the screen that took the input returns false.
 */
#include "app/platform/Events.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"

std::unique_ptr<TEvents> Events;

std::vector<std::uint32_t> DecodeCodePoints(std::string_view AText) {
  std::vector<std::uint32_t> Points;
  std::size_t I = 0;
  while (I < AText.size()) {
    const auto Lead = static_cast<unsigned char>(AText[I]);
    // Takes the length from the lead byte's high bits: 110xxxxx gives 2, 1110xxxx gives 3,
    // 11110xxx gives 4; continuation bytes and 11111xxx give 0.
    const int Length = Lead < 0x80 ? 1 : (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
    // A bad or cut-off sequence skips only its lead byte, and decoding retries from the next one.
    if (Length == 0 || I + Length > AText.size()) {
      ++I;
      continue;
    }
    // 0x7F >> Length keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. For
    // C3 A9, 0xC3 & 0x1F = 3 and (3 << 6) | 0x29 = U+00E9.
    std::uint32_t Point = Length == 1 ? Lead : Lead & (0x7F >> Length);
    bool Valid = true;
    for (int K = 1; K < Length; ++K) {
      const auto Next = static_cast<unsigned char>(AText[I + K]);
      Valid = Valid && (Next & 0xC0) == 0x80;
      Point = (Point << 6) | (Next & 0x3F);
    }
    if (!Valid) {
      ++I;
      continue;
    }
    Points.push_back(Point);
    I += Length;
  }
  return Points;
}

TKeyEvent KeyEventFromSDL(const SDL_KeyboardEvent& AKey, std::uint32_t AUnicode) {
  TKeyEvent Event;
  Event.Key = TranslateKey(AKey.keysym.sym);
  Event.ScanCode = AKey.keysym.scancode;
  Event.Modifiers = TranslateModifiers(AKey.keysym.mod);
  Event.Repeat = AKey.repeat != 0;
  Event.Unicode = AUnicode;
  return Event;
}

TKeyEvent NormaliseKeyEvent(TKeyEvent AEvent) {
  if (AEvent.Key >= Keys::KP0 && AEvent.Key <= Keys::KP9) {
    // KP0 + n becomes '0' + n with the same character as text, e.g. KP7 types '7'.
    AEvent.Key = '0' + (AEvent.Key - Keys::KP0);
    AEvent.Unicode = static_cast<std::uint32_t>(AEvent.Key);
  } else if (AEvent.Key == Keys::KPEnter) {
    // Runs before the control-key step below, so keypad Enter also gets the Return character.
    AEvent.Key = Keys::Return;
  }
  // Control keys type no text in SDL2, but screens expect their control character.
  if (AEvent.Unicode == 0 && (AEvent.Key == Keys::Backspace || AEvent.Key == Keys::Tab ||
                              AEvent.Key == Keys::Return || AEvent.Key == Keys::Escape))
    AEvent.Unicode = static_cast<std::uint32_t>(AEvent.Key);
  return AEvent;
}

void TEvents::CheckEvents() {
  std::vector<SDL_Event> Pending;
  SDL_Event Event;
  while (SDL_PollEvent(&Event)) Pending.push_back(Event);
  Dispatch(Pending);
}

void TEvents::Dispatch(const std::vector<SDL_Event>& AEvents) {
  for (std::size_t I = 0; I < AEvents.size(); ++I) {
    const SDL_Event& Event = AEvents[I];
    switch (Event.type) {
      case SDL_KEYDOWN: {
        // SDL2 sends the typed text as a separate event right after the key press.
        std::vector<std::uint32_t> Typed;
        if (I + 1 < AEvents.size() && AEvents[I + 1].type == SDL_TEXTINPUT)
          Typed = DecodeCodePoints(AEvents[++I].text.text);
        // The key carries the first typed code point, or 0 when the press typed nothing.
        HandleKey(KeyEventFromSDL(Event.key, Typed.empty() ? 0 : Typed.front()));
        // Further characters of the same press (rare: composed input) arrive as keyless presses.
        for (std::size_t K = 1; K < Typed.size(); ++K) HandleKey(TKeyEvent{0, 0, 0, Typed[K], false});
        break;
      }
      case SDL_TEXTINPUT:  // text without a key press of its own (input methods)
        for (std::uint32_t Point : DecodeCodePoints(Event.text.text)) HandleKey(TKeyEvent{0, 0, 0, Point, false});
        break;
      case SDL_MOUSEMOTION:
        OnMouse(maMove, TMouseEvent{Event.motion.x, Event.motion.y, 0});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        OnMouse(MouseButtonAction(Event.button.button, Event.type == SDL_MOUSEBUTTONDOWN),
                TMouseEvent{Event.button.x, Event.button.y, Event.button.button});
        break;
      case SDL_MOUSEWHEEL: {
        if (Event.wheel.y == 0) break;  // sideways scrolling means nothing here
        OnMouse(MouseWheelAction(Event.wheel.y, Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED),
                TMouseEvent{Event.wheel.mouseX, Event.wheel.mouseY, 0});
        break;
      }
      case SDL_QUIT:
        OnQuit();
        break;
      default:
        // Only the user event range reaches OnUserEvent; other event types are dropped.
        if (Event.type >= SDL_USEREVENT && Event.type < SDL_LASTEVENT) OnUserEvent(Event);
        break;
    }
  }
}

void TEvents::HandleKey(TKeyEvent AEvent) {
  AEvent = NormaliseKeyEvent(AEvent);
  // SysReq goes only to the screenshot route, never to OnKeyDown.
  if (AEvent.Key == Keys::SysReq) {
    OnPrintScreen();
    return;
  }
  OnKeyDown(AEvent);
}

TEventReceiver* TEventsCantovo::Receiver(const std::function<TEventReceiver*()>& AProvider,
                                         bool AMustBeVisible) const {
  // An empty provider or a null screen both give no receiver.
  TEventReceiver* Screen = AProvider ? AProvider() : nullptr;
  if (Screen && AMustBeVisible && !Screen->Visible()) return nullptr;
  return Screen;
}

void TEventsCantovo::Quit() {
  // Without a Quit route, quitting does nothing.
  if (FRoutes.Quit) FRoutes.Quit();
}

void TEventsCantovo::OnQuit() { Quit(); }

void TEventsCantovo::OnPrintScreen() {
  if (FRoutes.PrintScreen)
    FRoutes.PrintScreen();
  else
    Log.Info("TEventsCantovo.OnPrintScreen: no display to take a screenshot of");
}

void TEventsCantovo::OnKeyDown(const TKeyEvent& AEvent) {
  Profiler().Event3("TEventsCantovo.OnKeyDown", pEvents, ptEvents, petEvent);
  // Order sets priority: a visible popup, then a visible help page, then the current screen, which
  // does not need to be visible. Only the current screen's false return leads to Quit.
  if (TEventReceiver* Popup = Receiver(FRoutes.Popup, true)) {
    Popup->ParseKeyboard(AEvent.Key, AEvent.Unicode, true, AEvent.Modifiers);
  } else if (TEventReceiver* Help = Receiver(FRoutes.Help, true)) {
    Help->ParseKeyboard(AEvent.Key, AEvent.Unicode, true, AEvent.Modifiers);
  } else if (TEventReceiver* Current = Receiver(FRoutes.Current, false)) {
    if (!Current->ParseKeyboard(AEvent.Key, AEvent.Unicode, true, AEvent.Modifiers)) Quit();
  } else if (AEvent.Key == Keys::Escape) {
    Quit();  // nothing on screen handles keys: Escape still leaves
  }
}

void TEventsCantovo::OnMouse(int AAction, const TMouseEvent& AEvent) {
  const std::function<TEventReceiver*()>* Chain[] = {&FRoutes.Popup, &FRoutes.Help, &FRoutes.Current};
  // The first visible overlay takes the event; the screen below neither presses nor moves its focus.
  for (std::size_t I = 0; I < 3; ++I) {
    // I < 2 means the popup and help must be visible, while the current screen is taken as it is.
    TEventReceiver* Screen = Receiver(*Chain[I], I < 2);
    if (!Screen) continue;
    // Whichever screen is found first takes the event, and the return ends the chain whatever its
    // answer.
    if (!Screen->ParseMouse(AAction, AEvent.X, AEvent.Y)) Quit();
    return;
  }
}
