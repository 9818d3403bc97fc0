/*
 * Builds the device list from a probe, with trimmed names made unique, and checks capture
 * settings. It scans channel routings for a player recorded twice and picks a buffer length,
 * either checking a manual request or deriving one from the layer's minimum buffer and update
 * period.
 */
#include "audio/MusicSoundCards.h"

#include <algorithm>

namespace {
std::string Trim(const std::string& AText) {
  const auto First = AText.find_first_not_of(" \t\r\n");
  if (First == std::string::npos) return std::string();
  const auto Last = AText.find_last_not_of(" \t\r\n");
  return AText.substr(First, Last - First + 1);
}

bool NameTaken(const std::vector<TMusicBassSoundCard>& ACards, const std::string& AName) {
  return std::any_of(ACards.begin(), ACards.end(), [&](const auto& ACard) { return ACard.Description == AName; });
}
}  // namespace

std::string UniqueDeviceName(const std::vector<TMusicBassSoundCard>& ACards, const std::string& AName) {
  if (!NameTaken(ACards, AName)) return AName;
  // Numbering starts at 2, so a second "Mic" becomes "Mic (2)"; if "Mic (2)" is taken as well, it
  // becomes "Mic (3)".
  for (int Number = 2;; ++Number) {
    std::string Candidate = AName + " (" + std::to_string(Number) + ")";
    if (!NameTaken(ACards, Candidate)) return Candidate;
  }
}

std::string DeviceDescription(const std::vector<TMusicBassSoundCard>& ACards, const std::string& ARawName) {
  return UniqueDeviceName(ACards, Trim(ARawName));
}

std::vector<TMusicBassSoundCard> EnumerateSoundCards(TRecordDeviceProbe& AProbe) {
  std::vector<TMusicBassSoundCard> Cards;
  std::string Name;
  for (int Device = 0; AProbe.DeviceName(Device, Name); ++Device) {
    TMusicBassSoundCard Card;
    // The name is made unique only against earlier cards, so the first device keeps its plain
    // name.
    Card.Description = DeviceDescription(Cards, Name);
    AProbe.Init(Device);
    // Input 0 is always listed; further inputs as long as the device reports them.
    Card.Input.push_back({AProbe.InputName(0)});
    // A device whose input 0 probes -1 is not asked for input 1.
    if (AProbe.ProbeInput(0) != -1) {
      for (int Input = 1; AProbe.ProbeInput(Input) != -1; ++Input) Card.Input.push_back({AProbe.InputName(Input)});
    }
    AProbe.Free();
    Cards.push_back(std::move(Card));
  }
  return Cards;
}

int TestForProperConfiguration(const std::vector<TMusicCardRouting>& ACards, int ACount, int& ASC1, int& ASC2,
                               int& APlayer) {
  // A card list shorter than the device count must not be read past its end.
  const int N = std::min(ACount, static_cast<int>(ACards.size()));
  for (ASC1 = 0; ASC1 < N; ++ASC1) {
    const auto& Card = ACards[static_cast<std::size_t>(ASC1)];
    // A channel below 1 is unrouted, so two unrouted channels are no clash; e.g. L=2, R=2 returns
    // 1 with player 2.
    if (Card.ChannelL >= 1 && Card.ChannelL == Card.ChannelR) {
      APlayer = Card.ChannelL;
      return 1;
    }
  }
  // Pairs i<j are tried in order, the first card's left channel before its right, so the first
  // clash found is the one reported.
  if (N >= 2) {
    for (ASC1 = 0; ASC1 <= N - 2; ++ASC1) {
      const auto& First = ACards[static_cast<std::size_t>(ASC1)];
      for (ASC2 = ASC1 + 1; ASC2 <= N - 1; ++ASC2) {
        const auto& Second = ACards[static_cast<std::size_t>(ASC2)];
        if (First.ChannelL >= 1 && (First.ChannelL == Second.ChannelL || First.ChannelL == Second.ChannelR)) {
          APlayer = First.ChannelL;
          return 2;
        }
        if (First.ChannelR >= 1 && (First.ChannelR == Second.ChannelL || First.ChannelR == Second.ChannelR)) {
          APlayer = First.ChannelR;
          return 2;
        }
      }
    }
  }
  return 0;
}

bool ChooseBufferLength(int ARequested, std::uint32_t AMinBuf, std::uint32_t AUpdatePeriod, int& ALength,
                        bool& AAutoError) {
  AAutoError = false;
  if (ARequested > 0) {
    ALength = ARequested;
    return ARequested >= 1 && ARequested <= 1000;
  }
  if (AMinBuf == 0xFFFFFFFF) return false;
  // Summed in 64 bits so it cannot wrap; e.g. 40 + 10 + 30 = 80 is accepted, while 990 + 10 + 30 =
  // 1030 still lands in ALength but returns false with AAutoError set.
  const long long Length = static_cast<long long>(AMinBuf) + AUpdatePeriod + 30;
  ALength = static_cast<int>(std::min<long long>(Length, 0x7FFFFFFF));
  if (Length >= 1 && Length <= 1000) return true;
  AAutoError = true;
  return false;
}
