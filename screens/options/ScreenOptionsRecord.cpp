/*
 * The recording options page. The constructor fills the device list from the SoundCards hook and
 * the input list for the chosen device, then adds four selects and a console text. The input and
 * channel selects point into one entry of the settings' card list, or into the spare Null field
 * when there are no devices, and UpdateSoundCard rebinds them on each show and on each device
 * change. Leaving runs the TestRecordConfiguration hook and goes on to save and return only when
 * that hook reports neither code 1 nor code 2.
 */
#include "screens/options/ScreenOptionsRecord.h"

#include "app/Log.h"
#include "app/Options.h"
#include "screens/Translate.h"
#include "screens/options/OptionsHooks.h"
#include "ui/theme/Themes.h"

namespace {
// Surrounds a device name with a space and a quote on each side, so it can be spliced between two
// translated parts.
std::string Quoted(const std::string& AText) { return " \"" + AText + "\" "; }
}  // namespace

TScreenOptionsRecord::TScreenOptionsRecord(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsRecord", "OptionsRecord") {
  TOptionsSettings& S = Options->Settings;
  Log.Debug("Adding soundcards");
  // The list is cleared first, so it holds only what the hook reports now.
  Options->ClearSettings("Record", "SoundCard");
  for (const std::string& Name : CallHook(OptionsHooks().SoundCards))
    Options->AddSetting("Record", "SoundCard", Name, Name);
  Log.Debug("Adding inputs");
  FillInputs();
  FSelectCard = AddOptionSelect("Card", &S.Card, 5, 0);
  // Bound to the first device here; UpdateSoundCard binds them to the chosen one when shown.
  const bool Any = CardCount() > 0 && !S.CardList.empty();
  // Any needs both registered devices and a card list entry; with one device but an empty
  // CardList, all three selects still bind to Null.
  FSelectInput = AddOptionSelect("Input", Any ? &S.CardList[0].Input : &S.Null, 5, 1);
  FSelectChannelL = AddOptionSelect("ChannelL", Any ? &S.CardList[0].ChannelL : &S.Null, 5, 2);
  FSelectChannelR = AddOptionSelect("ChannelR", Any ? &S.CardList[0].ChannelR : &S.Null, 5, 3);
  const auto* Console = pBasic ? pBasic->Get<TThemeText>("OptionsRecordTextConsole") : nullptr;
  FTextConsole = AddText(Console ? *Console : TThemeText());
  AddExitButton();
}

int TScreenOptionsRecord::CardCount() const { return Options->GetSettingsCount(5, 0); }

void TScreenOptionsRecord::FillInputs() {
  Options->ClearSettings("Record", "Input");
  const int Card = Options->Settings.Card;
  // A chosen device out of range leaves the input list empty.
  if (Card < 0 || Card >= CardCount()) return;
  for (const std::string& Name : CallHook(OptionsHooks().SoundCardInputs, Card))
    Options->AddSetting("Record", "Input", Name, Name);
}

void TScreenOptionsRecord::ShowSelf(bool AFast) {
  TScreenOptionsPage::ShowSelf(AFast);
  // Clears any message left by an earlier refused leave.
  SetConsole("");
  UpdateSoundCard();
  SetInteraction(0);
}

void TScreenOptionsRecord::UpdateSoundCard() {
  Log.Debug("TScreenOptionsRecord.UpdateSoundCard");
  TOptionsSettings& S = Options->Settings;
  // Without devices the selects stay on the spare setting and change nothing that is saved.
  if (CardCount() <= 0 || S.Card < 0 || S.Card >= static_cast<int>(S.CardList.size())) return;
  FillInputs();
  // The refilled input names are translated before the input select reloads its options, and only
  // after that is its choice set from the entry.
  Options->TranslateAll();
  TSoundCardEntry& Entry = S.CardList[static_cast<std::size_t>(S.Card)];
  TSelect& Input = *Selects[static_cast<std::size_t>(FSelectInput)];
  Input.SetSelectedData(&Entry.Input);
  Input.UpdateSelectedOptions();
  Input.SetSelectOpt(Entry.Input);
  Selects[static_cast<std::size_t>(FSelectChannelL)]->SetSelectedData(&Entry.ChannelL);
  Selects[static_cast<std::size_t>(FSelectChannelR)]->SetSelectedData(&Entry.ChannelR);
}

void TScreenOptionsRecord::SelectChanged(int ASelect) {
  if (ASelect == FSelectCard) UpdateSoundCard();
  TScreenOptionsPage::SelectChanged(ASelect);
}

std::string TScreenOptionsRecord::Console() const { return Text[static_cast<std::size_t>(FTextConsole)]->TextFull(); }

void TScreenOptionsRecord::SetConsole(const std::string& AText) {
  Text[static_cast<std::size_t>(FTextConsole)]->SetTextOld(AText);
}

void TScreenOptionsRecord::Leave() {
  // The hook fills the device numbers and the player; a device left at -1 makes Name return an
  // empty string.
  int Card1 = -1, Card2 = -1, Player = 0;
  const int Code = CallHook(OptionsHooks().TestRecordConfiguration, Card1, Card2, Player);
  const auto& Cards = Options->Settings.CardList;
  auto Name = [&](int ACard) {
    return ACard >= 0 && ACard < static_cast<int>(Cards.size()) ? Cards[static_cast<std::size_t>(ACard)].DeviceName
                                                                : std::string();
  };
  const std::string Head = Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR") + ": ";
  // Codes 1 and 2 print the single-device and the two-device message, and the page stays open.
  if (Code == 1) {
    SetConsole(Head + Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_1") + Quoted(Name(Card1)) +
               Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_2") + " " + std::to_string(Player));
    return;
  }
  if (Code == 2) {
    SetConsole(Head + Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_1") + Quoted(Name(Card1)) +
               Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_2") + Quoted(Name(Card2)) +
               Tr("SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_3") + " " + std::to_string(Player));
    return;
  }
  // Any other code lets the page save and leave.
  TScreenOptionsPage::Leave();
}
