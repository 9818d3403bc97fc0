/*
 * A popup menu shown over a song screen. ShowMenu fills up to MaxButtons themed buttons with
 * translated labels; the labels depend on jukebox mode, party mode and whether the theme has a
 * medley button. One button is selected at a time. Keys and the mouse move the selection through
 * Select, and Activate sends the choice back to the owning song screen or through the songs hooks.
 * The medley entry leaves counting, length and starting to the FMedley member. Drawing puts a lit
 * or dimmed plate texture under each shown button before the button group draws its text.
 */
#include "screens/songs/ScreenSongMenu.h"

#include "app/Log.h"
#include "app/platform/KeyCodes.h"
#include "screens/Translate.h"
#include "screens/songs/ScreenCustomSongs.h"
#include "screens/songs/SongMenuMedley.h"
#include "screens/songs/SongsHooks.h"
#include "sing/MedleyGame.h"
#include "songs/library/CatSongs.h"
#include "ui/element/ElementData.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"
#include "ui/widgets/WidgetBackend.h"

namespace {
// The menu that Instance returns. Each constructor sets it, and only the destructor of that same
// menu clears it.
TScreenSongMenu* TheMenu = nullptr;

}  // namespace

// Adds the SongMenu theme's statics and texts when that theme exists. It then builds one plate per
// button slot from that button's texture. A slot with no element or no texture gets an empty
// TDrawObject, so FPlates keeps MaxButtons entries whose indices match the button numbers. The
// menu starts hidden.
TScreenSongMenu::TScreenSongMenu(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Log.Info("TScreenSongMenu.Create");
  if (const TThemeBasic* Basic = Themes ? Themes->Screen("SongMenu") : nullptr) {
    pBasic = Basic;
    for (const TThemeStatic& S : Basic->Static) AddStatic(S);
    for (const TThemeText& T : Basic->Text) AddText(T);
  }
  for (int I = 0; I < MaxButtons; ++I) {
    const TElement* B = ButtonElement(I);
    IWidgetBackend& W = WidgetBackend();
    FPlates.push_back(
        B && !B->ElementData.Tex.empty()
            ? W.GetDrawObject(W.TextureFile(B->ElementData.Tex), B->ElementData.TexType, true, 0, B->ElementData.Hue)
            : TDrawObject());
  }
  ElementData.Visible = ElementDataOrig.Visible = false;
  TheMenu = this;
}

TScreenSongMenu::~TScreenSongMenu() {
  // Clears the global only while it still points here, so destroying an older menu leaves a newer
  // one reachable.
  if (TheMenu == this) TheMenu = nullptr;
}

TScreenSongMenu* TScreenSongMenu::Instance() { return TheMenu; }

TElement* TScreenSongMenu::Buttons() const { return GetElement("buttons"); }

TElement* TScreenSongMenu::ButtonElement(int AIndex) const {
  const TElement* Group = Buttons();
  // Button names count from one: index 0 looks up "button1" and index 3 looks up "button4". The
  // result is nullptr when the group or that button is missing.
  return Group ? Group->GetElement("button" + std::to_string(AIndex + 1)) : nullptr;
}

// AIndex is not range-checked. An index outside 0..MaxButtons-1 clears every button's Selected
// flag, while FSelected still takes the value.
void TScreenSongMenu::Select(int AIndex) {
  FSelected = AIndex;
  for (int I = 0; I < MaxButtons; ++I)
    if (TElement* B = ButtonElement(I)) B->ElementData.Selected = I == AIndex;
}

// AScreenNum 1 opens the jukebox variant with a single play button; any other number opens the
// song variant. The owner is stored here for Activate.
void TScreenSongMenu::ShowMenu(int AScreenNum, TScreenCustomSongs& AOwner) {
  FOwner = &AOwner;
  FMode = AScreenNum == 1 ? smJukebox : smSong;
  std::vector<std::string> Texts;
  // The first item is focused on opening, so Return acts at once.
  const int First = 0;
  if (FMode == smJukebox) {
    Texts = {Tr("SING_JUKEBOX_MENU_PLAY")};
  } else if (PartyModeOn()) {
    Texts = {Tr("SING_SONG_MENU_SING")};
  } else {
    // Outside party mode the buttons are sing, free play and top five, plus the medley as a fourth
    // when the theme has that button.
    Texts = {Tr("SING_SONG_MENU_SING"), Tr("SING_SONG_MENU_FREEPLAY"), Tr("SING_TOP_5_CHARTS")};
    // The medley of the category the song is in, when the theme has a place for it.
    if (ButtonElement(MedleyButton)) {
      // The eligible songs of the current category are counted again each time the menu opens, so
      // the medley button and line match the list as it is now.
      FMedley.Count(CatSongs ? CatSongs->Entries() : std::vector<TSong*>());
      Texts.push_back(FMedley.ButtonText());
    }
  }
  // True only when the medley text was added, which makes four texts. Jukebox and party mode give
  // one text, so the medley line is emptied and hidden.
  const bool Medley = static_cast<int>(Texts.size()) > MedleyButton;
  if (TMenuText* Line = MedleyLine()) {
    Line->SetText(Medley ? FMedley.EligibleText() : std::string());
    Line->ElementData.Visible = Medley;
  }
  FCount = static_cast<int>(Texts.size());
  FTexts = Texts;
  for (int I = 0; I < MaxButtons; ++I) {
    TElement* B = ButtonElement(I);
    if (!B) continue;
    // Buttons past FCount are hidden and keep their old text. Button slots the theme does not
    // define are skipped.
    B->ElementData.Visible = I < FCount;
    if (auto* T = dynamic_cast<TMenuText*>(B->GetElement("buttontext")); T && I < FCount)
      T->SetText(Texts[static_cast<std::size_t>(I)]);
  }
  Select(First);
  // Shown at once: the keys go to it from the next key on.
  Hide(true);
  Show(true);
}

std::vector<std::string> TScreenSongMenu::ButtonTexts() const { return FTexts; }

TMenuText* TScreenSongMenu::MedleyLine() const { return dynamic_cast<TMenuText*>(GetElement("textmedley")); }

void TScreenSongMenu::InteractNext() {
  // Stops at the last shown button instead of wrapping: with FCount 3 and FSelected 2, nothing
  // changes.
  if (FSelected + 1 < FCount) Select(FSelected + 1);
}

void TScreenSongMenu::InteractPrev() {
  // Stops at the first button. An FSelected of -1, from a menu that was never shown, also stays as
  // it is.
  if (FSelected > 0) Select(FSelected - 1);
}

// Does nothing before ShowMenu has set an owner. Otherwise it hides the menu and ends any running
// medley unless the medley button is the choice. It then maps the selected index to an action: 0
// sings, 1 is free play, 2 is top five and MedleyButton starts a medley.
void TScreenSongMenu::Activate() {
  if (!FOwner || FSelected < 0) return;
  TScreenCustomSongs& Owner = *FOwner;
  const TSongsHooks& H = SongsHooks();
  Hide(true);
  // Anything but the medley button plays songs whole: a medley left over ends.
  if (FMode == smJukebox || FSelected != MedleyButton) MedleyGame().Stop();
  if (FMode == smJukebox) {
    Owner.Sing();
    return;
  }
  switch (FSelected) {
    case 0: {
      TSingRequest R;
      R.ModFreeplay = false;
      R.ModTranslate = true;
      R.ModLyrics = true;
      R.ModJukebox = false;
      // Singers come from the microphone hook only outside party mode; in party mode R keeps its
      // default singers.
      if (!PartyModeOn() && H.Microphones) R.Singers = H.Microphones();
      R.ScreenAfterQuit = 0;
      Owner.StopParticles();
      Owner.StartSing(R);
      break;
    }
    case 1:
      Owner.ActionPlayFreestyle();
      break;
    case 2:
      // The category list's selection is set to the owner's current entry before the top five hook
      // is called.
      if (CatSongs) CatSongs->Selected = Owner.Inter();
      if (H.ShowTop5) H.ShowTop5(Owner);
      break;
    case MedleyButton:
      // Start counts the eligible songs again and selects the first medley song. The menu was
      // already hidden above, so on failure it is shown again.
      if (!FMedley.Start(CatSongs ? CatSongs->Entries() : std::vector<TSong*>())) {
        Show(true);  // nothing to play: the menu stays with its line saying so
        break;
      }
      {
        TSingRequest R;
        if (H.Microphones) R.Singers = H.Microphones();
        Owner.StopParticles();
        if (H.Sing) H.Sing(Owner, R);
      }
      break;
    default:
      break;
  }
}

// Key releases, and keys that InteractStep handles, are consumed at once. False is returned only
// for Alt+F4 and for a Ctrl+Q that quits without the confirmation popup; every other key returns
// true.
bool TScreenSongMenu::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown || InteractStep(AKey)) return true;
  switch (AKey) {
    case Keys::Backspace:
    case Keys::Escape:
      Hide(true);
      return true;
    case Keys::Return:
    case Keys::KPEnter:
      Activate();
      return true;
    case Keys::Left:
    case Keys::Right:
      // The medley's length: 3, 5 or 10 songs.
      if (FSelected == MedleyButton && FCount > MedleyButton) {
        FMedley.StepSize(AKey == Keys::Right ? 1 : -1);
        if (auto* T = dynamic_cast<TMenuText*>(ButtonElement(MedleyButton)->GetElement("buttontext")))
          T->SetText(FMedley.ButtonText());
        FTexts[static_cast<std::size_t>(MedleyButton)] = FMedley.ButtonText();
      }
      return true;
    case Keys::F4:
      return !AltHeld(AModifiers);
    default:
      break;
  }
  // Ctrl+Q quits as Escape does in the main menu: through the quit question when it is on.
  if (CtrlHeld(AModifiers) && (AKey == 'q' || AKey == 'Q')) {
    // When the confirmation hook answers true, the popup asks and the key is consumed; otherwise
    // the quit hook runs directly.
    if (SongsHooks().QuitConfirmation && SongsHooks().QuitConfirmation()) {
      if (SongsHooks().ShowQuitPopup) SongsHooks().ShowQuitPopup();
      return true;
    }
    if (SongsHooks().QuitGame) SongsHooks().QuitGame();
    return false;
  }
  return true;
}

// A right press closes the menu. Any other event is mapped to render coordinates and tested
// against the shown buttons' half-open rectangles. Hovering or a left press selects that button,
// and a left press also activates it. Every mouse event returns true, even outside the buttons.
bool TScreenSongMenu::ParseMouse(int AAction, int AX, int AY) {
  if (AAction == maRightDown) {
    Hide(true);
    return true;
  }
  float X = 0, Y = 0;
  MouseToRender(ElementScreen().Mouse, AX, AY, X, Y);
  for (int I = 0; I < FCount; ++I) {
    const TElement* B = ButtonElement(I);
    if (!B) continue;
    const TElementData& D = B->ElementData;
    const bool Over = X >= D.X && X < D.X + D.W && Y >= D.Y && Y < D.Y + D.H;
    if (!Over) continue;
    if (AAction == maMove || AAction == maLeftDown) Select(I);
    if (AAction == maLeftDown) Activate();
    return true;
  }
  return true;
}

// DrawSorted(0) draws before the element tree. The tree's children then come through ViewChildren,
// which places the plates among them.
void TScreenSongMenu::View(float AX, float AY) {
  DrawSorted(0);
  TElement::View(AX, AY);
}

// Walks the children in order. On reaching the button group, it first draws plates for the first
// FCount buttons at the group's offset, each copying its button's look. This puts the plates
// beneath the button texts drawn by the group.
void TScreenSongMenu::ViewChildren(float AX, float AY) {
  // Buttons draw only their text: each plate goes just before its group, lit while selected.
  float LitR = 1, LitG = 1, LitB = 1;
  // The lit colour starts as white; ReadThemeColour may replace it with the theme's ColorLight.
  ReadThemeColour("ColorLight", LitR, LitG, LitB);
  const float X = AX + ElementData.X, Y = AY + ElementData.Y;
  const TElement* Group = Buttons();
  for (std::size_t C = 0; C < ChildCount(); ++C) {
    TElement* Child = this->Child(C);
    if (Child == Group) {
      const float GX = X + Group->ElementData.X, GY = Y + Group->ElementData.Y;
      for (int I = 0; I < FCount && I < static_cast<int>(FPlates.size()); ++I) {
        const TElement* B = ButtonElement(I);
        TDrawObject& D = FPlates[static_cast<std::size_t>(I)];
        // A plate whose texture was missing at construction has an empty name and is skipped.
        if (!B || D.Name.empty()) continue;
        CopyElementLook(B->ElementData, D);
        // The choice stands out: lit, the others dimmed.
        if (I == FSelected) {
          SetDrawColour(D, LitR, LitG, LitB);
          D.Int = 1;  // a plate dimmed before is lit again when chosen
        } else {
          // Plates that are not selected draw at 55% intensity.
          D.Int = 0.55f;
        }
        WidgetBackend().Draw(D, GX, GY);
      }
    }
    Child->View(X, Y);
  }
}
