/*
 * Reads the engine's settings through Options. While Options is null, it falls back to the base
 * context's defaults: "Auto" buffer, echo off and no cards.
 */
#include "audio/MusicOptionsContext.h"

#include "app/Options.h"

int TMusicOptionsContext::BufferSettingIndex() const { return Options ? Options->Settings.Buffer : 0; }

std::string TMusicOptionsContext::BufferSettingIniName() const {
  return Options ? Options->GetSettingIniName("Sound", "Buffer", Options->Settings.Buffer) : std::string("Auto");
}

bool TMusicOptionsContext::EchoOn() const { return Options && Options->Settings.Echo == 1; }

std::vector<TMusicCardRouting> CardRoutings(const TOptions& AOptions) {
  std::vector<TMusicCardRouting> Cards;
  // Copies only each entry's channels and presence, keeping the list's order so entry i still
  // belongs to recording device i.
  for (const TSoundCardEntry& Entry : AOptions.Settings.CardList)
    Cards.push_back(TMusicCardRouting{Entry.ChannelL, Entry.ChannelR, Entry.Present});
  return Cards;
}

std::vector<TMusicCardRouting> TMusicOptionsContext::CardList() const {
  return Options ? CardRoutings(*Options) : std::vector<TMusicCardRouting>{};
}
