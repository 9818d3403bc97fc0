#pragma once
// Recording devices as the game shows them, and the pure rules around them:
// unique device names, the input list of a device, the routing of players to
// channels and the check for players recorded twice.
#include <cstdint>
#include <string>
#include <vector>

struct TMusicBassSoundCardInput {
  std::string Name;
};

struct TMusicBassSoundCard {
  std::string Description;  // the device name, made unique
  std::vector<TMusicBassSoundCardInput> Input;
  std::uint32_t BassRecordStream = 0;  // the running capture
  std::uint32_t BassPlayStream = 0;    // the echo stream
};

// What enumeration asks of the audio layer.
class TRecordDeviceProbe {
 public:
  virtual ~TRecordDeviceProbe() = default;
  // False once ADevice is past the last device.
  virtual bool DeviceName(int ADevice, std::string& AName) = 0;
  virtual bool Init(int ADevice) = 0;
  // -1 when input AInput of the initialised device does not exist.
  virtual int ProbeInput(int AInput) = 0;
  virtual std::string InputName(int AInput) = 0;
  virtual void Free() = 0;
};

// AName, or AName + " (2)", " (3)" … : the first that no card in ACards has.
std::string UniqueDeviceName(const std::vector<TMusicBassSoundCard>& ACards, const std::string& AName);
// The name shown for a device the system reports as ARawName: trimmed, then made unique.
std::string DeviceDescription(const std::vector<TMusicBassSoundCard>& ACards, const std::string& ARawName);

// Every device the probe reports, with unique names and their inputs.
std::vector<TMusicBassSoundCard> EnumerateSoundCards(TRecordDeviceProbe& AProbe);

// One entry of the configured card list, as far as capture needs it.
struct TMusicCardRouting {
  int ChannelL = 0;
  int ChannelR = 0;
  bool Present = false;
};

// A player number the current game has no singer for records nothing.
inline int PlayerForChannel(int AChannel, int ASingers) { return AChannel > ASingers || AChannel < 0 ? 0 : AChannel; }

// The routing cell handed to the capture callback: left player + 256 × right player.
inline std::uint32_t RoutingCellValue(int ALeft, int ARight) {
  return static_cast<std::uint32_t>(ALeft & 0xFF) + 256u * static_cast<std::uint32_t>(ARight & 0xFF);
}

// 0 when no player is recorded twice among the first ACount cards; 1 when one
// card records the same player on both channels (ASC1, APlayer); 2 when two
// cards share a player (ASC1, ASC2, APlayer).
int TestForProperConfiguration(const std::vector<TMusicCardRouting>& ACards, int ACount, int& ASC1, int& ASC2,
                               int& APlayer);

// The buffer length to set for a request in ms (> 0 given, <= 0 automatic);
// false when nothing is to be set. AAutoError is set when the automatic length
// is out of range (the caller logs it).
bool ChooseBufferLength(int ARequested, std::uint32_t AMinBuf, std::uint32_t AUpdatePeriod, int& ALength,
                        bool& AAutoError);
