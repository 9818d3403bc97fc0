/*
 * Drives the names screen: it builds one button per player from the game mode's count, seats each
 * player on a profile index kept in the options' ProfileNum slots, and shows that profile's name
 * on the button. Keys typed into the focused button rename the focused profile at once, while F5,
 * F8 and the stepping keys change which profile a seat holds. FDeletingProfile carries an F8
 * across exactly one further key press, and FTyped decides whether a generated name is replaced or
 * extended. Confirm checks the names, then saves names and profiles and hands each player's data
 * to the game mode before fading on.
 */
#include "screens/setup/ScreenName.h"

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "app/profiles/Profile.h"
#include "screens/Translate.h"
#include "screens/setup/NameRules.h"
#include "screens/songs/ProfileRules.h"
#include "sing/GameMode.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/widgets/MenuText.h"

namespace {
constexpr int KeyF5 = Keys::F5, KeyF8 = Keys::F8;
// Zero when the profiles object is absent, so the count checks and steps below do nothing then.
int ProfileCount() { return Profile ? Profile->GetProfilesCount() : 0; }
}  // namespace

TScreenName::TScreenName(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "Name") {
  Profiler().Event3("TScreenName.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenName.Create");
  try {
    const TThemeText* Console = pBasic ? pBasic->Get<TThemeText>("NameTextConsole") : nullptr;
    FTextConsole = AddText(Console ? *Console : TThemeText());
  } catch (const std::exception& E) {
    Log.Error("TScreenName.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenName.Create", prScreen, ptMain, petEnd);
}

int TScreenName::Players() const { return static_cast<int>(Button.size()); }

int TScreenName::FocusedProfile() const {
  // A seat is the focused interaction's index, used only in 0..5 as an index into ProfileNum; -1
  // means no seat.
  if (!Options || SelInteraction < 0 || SelInteraction >= 6) return -1;
  return Options->Settings.ProfileNum[static_cast<std::size_t>(SelInteraction)];
}

void TScreenName::SetFocusedProfile(int AProfile) {
  if (!Options || SelInteraction < 0 || SelInteraction >= 6) return;
  Options->Settings.ProfileNum[static_cast<std::size_t>(SelInteraction)] = AProfile;
  // Redrawing the button also clears FTyped for this seat, so the next key typed over a generated
  // name replaces it.
  ShowProfile(SelInteraction);
}

bool TScreenName::FocusedLocked() const {
  const int P = FocusedProfile();
  // True without profiles or for an out-of-range index, so each editing method that starts with
  // this check only reaches its Profile calls when profiles exist.
  return !Profile || !Profile->ValidNumber(P) || Profile->Profile[static_cast<std::size_t>(P)].Locked;
}

void TScreenName::ShowProfile(int APlayer) {
  if (!Options || !Profile || APlayer < 0 || APlayer >= 6) return;
  // A freshly shown name counts as untyped.
  FTyped[static_cast<std::size_t>(APlayer)] = false;
  const int P = Options->Settings.ProfileNum[static_cast<std::size_t>(APlayer)];
  SetButtonText(APlayer, Profile->ValidNumber(P) ? Profile->Profile[static_cast<std::size_t>(P)].Name : std::string());
}

void TScreenName::SetConsole(const std::string& AText) {
  if (FTextConsole >= 0) Text[static_cast<std::size_t>(FTextConsole)]->SetTextOld(AText);
}

std::string TScreenName::ConsoleText() const {
  return FTextConsole >= 0 ? Text[static_cast<std::size_t>(FTextConsole)]->TextFull() : std::string();
}

void TScreenName::NewProfile(int APlayer) {
  // Without a focused name there is no seat for the new profile: make none.
  if (!Profile || !Options || APlayer < 0 || APlayer >= 6 || !Profile->CreateProfileRandom()) return;
  // The created profile is taken to be the last one, so its index is the count minus one: with
  // profiles 0..3 after creation, the seat gets 3.
  Options->Settings.ProfileNum[static_cast<std::size_t>(APlayer)] = ProfileCount() - 1;
  ShowProfile(APlayer);
}

void TScreenName::ShowSelf(bool AFast) {
  FTyped.fill(false);
  RemoveButtons();
  const int Count = GameMode ? GameMode->Players() : 0;
  const std::string Layout = NamesLayout(Count);
  const TThemeButton* Template = ThemeButton("NameButtonPlayer1");
  if (Template && !Layout.empty()) BuildButtons(*Template, Layout, true);
  SetInteraction(0);
  if (Options && Profile) {
    // The current seat choices are passed in so AssignPlayerProfiles can start from them; a
    // negative result means no profile was left for that player.
    std::vector<int> Nums(Options->Settings.ProfileNum.begin(), Options->Settings.ProfileNum.end());
    Nums = AssignPlayerProfiles(Nums, Players(), ProfileCount());
    for (int I = 0; I < Players(); ++I) {
      Options->Settings.ProfileNum[static_cast<std::size_t>(I)] = Nums[static_cast<std::size_t>(I)];
      // More players than profiles: the player gets a new one, as the new-profile key makes.
      if (Nums[static_cast<std::size_t>(I)] < 0) NewProfile(I);
      ShowProfile(I);
    }
  }
  // A message or pending delete from an earlier visit is cleared.
  SetConsole("");
  FDeletingProfile = false;
  TScreenSetup::ShowSelf(AFast);
}

void TScreenName::TypeCharacter(char AChar) {
  if (FocusedLocked() || SelInteraction < 0 || SelInteraction >= 6) return;
  // The first key typed into a made-up name starts a new one instead of adding to it.
  bool& Typed = FTyped[static_cast<std::size_t>(SelInteraction)];
  const std::string Before = !Typed && IsGeneratedName(ButtonText(SelInteraction)) ? "" : ButtonText(SelInteraction);
  const std::optional<std::string> Name = TypeNameCharacter(Before, AChar);
  // TypeNameCharacter returns no value to refuse the key; the button, FTyped and the profile then
  // stay as they were.
  if (!Name) return;
  Typed = true;
  SetButtonText(SelInteraction, *Name);
  // The focused profile is renamed on every key, not only on confirm.
  Profile->ChangeProfileName(FocusedProfile(), *Name);
}

void TScreenName::DeleteCharacter() {
  if (FocusedLocked() || SelInteraction < 0 || SelInteraction >= 6) return;
  // Deleting counts as typing, so the next key extends the shortened name instead of replacing it.
  FTyped[static_cast<std::size_t>(SelInteraction)] = true;
  const std::string Name = DropNameCharacter(ButtonText(SelInteraction));
  SetButtonText(SelInteraction, Name);
  Profile->ChangeProfileName(FocusedProfile(), Name);
}

void TScreenName::DeleteProfile() {
  // The last profile stays: the players always need one to step through.
  if (!Profile || ProfileCount() <= 1 || FocusedLocked()) return;
  const int Deleted = FocusedProfile();
  if (!Profile->DeleteProfile(Deleted)) return;
  // ProfileCount is read after the deletion, so ProfileAfterDelete gets the new, smaller count.
  SetFocusedProfile(ProfileAfterDelete(Deleted, ProfileCount()));
  SetConsole("");
}

void TScreenName::ConfirmOrDelete(bool ADelete) {
  if (ADelete) {
    DeleteProfile();
    return;
  }
  std::vector<std::string> Names;
  for (int I = 0; I < Players(); ++I) Names.push_back(ButtonText(I));
  // An empty name would be quietly put back: the player is asked for one instead.
  if (EmptyName(Names, Players())) {
    Play(SetupHooks().Beep);
    SetConsole(Tr("SING_PROFILE_NAME_EMPTY"));
    return;
  }
  if (DuplicateNames(Names, Players())) {
    Play(SetupHooks().Beep);
    SetConsole(Tr("SING_PROFILE_SELECT_DUPLICATED"));
    return;
  }
  Continue();
}

void TScreenName::Continue() {
  if (Options) {
    // Names are stored only for singers (at most 6), while player data below goes to every player
    // button; in a party there can be more players than singers.
    for (int I = 0; I < (GameMode ? GameMode->Singers() : 0) && I < 6; ++I)
      Options->Settings.Name[static_cast<std::size_t>(I)] = ButtonText(I);
    Options->SaveNames();
  }
  if (Profile) Profile->SaveProfiles();
  if (GameMode && Options)
    for (int I = 0; I < Players(); ++I)
      GameMode->SetPlayerData(I, Options->Settings.ProfileNum[static_cast<std::size_t>(I)], ButtonText(I));
  Play(SetupHooks().PlayStart);
  GoTo(SetupNext(TSetupStep::Names, GameMode ? GameMode->Mode() : gmModeNormal));
}

void TScreenName::Back() {
  if (Options) Options->SaveNames();
  if (Profile) Profile->SaveProfiles();
  Play(SetupHooks().PlayBack);
  GoTo(SetupBack(TSetupStep::Names, GameMode ? GameMode->Mode() : gmModeNormal));
}

bool TScreenName::ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown) return true;
  if (IsAltF4(AKey, AModifiers)) return false;
  // The flag is read and cleared first: any key but Return after F8 drops the pending delete,
  // while Return passes it on to ConfirmOrDelete.
  const bool WasDeleting = FDeletingProfile;
  FDeletingProfile = false;
  if (const std::optional<char> C = NameKeyCharacter(static_cast<unsigned>(AKey), ACharCode)) {
    // Ctrl with a character is consumed: it neither types nor ends the program.
    if (!CtrlHeld(AModifiers)) TypeCharacter(*C);
    return true;
  }
  // Arrow keys do not move focus directly; they replay the focused interaction's theme key values
  // through InteractKey.
  const TInteract* Focused = ValidInteraction(Interactions, SelInteraction)
                                 ? &Interactions[static_cast<std::size_t>(SelInteraction)]
                                 : nullptr;
  switch (AKey) {
    case Keys::Backspace:
      DeleteCharacter();
      break;
    case KeyF5:
      NewProfile(SelInteraction);
      break;
    case KeyF8:
      if (!FocusedLocked()) {
        SetConsole(Tr("SING_PROFILE_REMOVE_CONFIRM"));
        // Set after the reset above, so the delete waits for exactly the next key.
        FDeletingProfile = true;
      }
      break;
    case Keys::Return:
    case Keys::KPEnter:
      ConfirmOrDelete(WasDeleting);
      break;
    case Keys::Escape:
      Back();
      break;
    case Keys::Up:
      if (Focused) InteractKey(Focused->KeyUp);
      break;
    case Keys::Down:
      if (Focused) InteractKey(Focused->KeyDown);
      break;
    case Keys::Right:
      if (Focused) InteractKey(Focused->KeyRight);
      break;
    case Keys::Left:
      if (Focused) InteractKey(Focused->KeyLeft);
      break;
    default:
      break;
  }
  return true;
}

void TScreenName::InteractKey(int AKey) {
  switch (AKey) {
    // The two-row buttons keep their template's key values: 100 and 101 move the focus back and
    // forth, 102 steps to the next profile and 103 to the previous one.
    case 100:
      InteractPrev();
      break;
    case 101:
      InteractNext();
      break;
    case 102:
    case 103:
      if (SelInteraction < 0 || ProfileCount() <= 0) return;
      SetFocusedProfile(StepProfile(FocusedProfile(), AKey == 102 ? 1 : -1, ProfileCount()));
      break;
    default:
      break;
  }
}

// Wheel up steps one profile back (103), wheel down one forward (102).
void TScreenName::ParseMouseScroll(int, bool AUp) { InteractKey(AUp ? 103 : 102); }

void TScreenName::SetAnimationProgress(float AProgress) {
  const int Singers = GameMode ? GameMode->Singers() : 0;
  // Only the singers' buttons are scaled by the animation.
  for (int I = 0; I < Singers && I < Players(); ++I) Button[static_cast<std::size_t>(I)]->DrawObject.ScaleW = AProgress;
}

std::vector<std::string> TScreenName::ShownPlayers() const {
  std::vector<std::string> Names;
  for (int I = 0; I < static_cast<int>(Button.size()); ++I) Names.push_back(ButtonText(I));
  return Names;
}
