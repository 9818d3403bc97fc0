/*
 * Computes a 64-bit FNV-1a hash over artist, title, ID and score, and converts values to and from
 * text. Values are written as fixed hex and decimal integers are parsed strictly, and it also
 * names the song sections.
 */
#include "app/profiles/ProfileSong.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::uint64_t FnvOffsetBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t FnvPrime = 0x100000001B3ull;

struct TFnv1a64 {
  std::uint64_t Hash = FnvOffsetBasis;
  void Byte(std::uint8_t AByte) {
    Hash ^= AByte;
    Hash *= FnvPrime;
  }
  // Feeds the highest byte first; for ABytes 4 the shifts are 24, 16, 8 and 0.
  void BigEndian(std::uint64_t AValue, int ABytes) {
    for (int Shift = (ABytes - 1) * 8; Shift >= 0; Shift -= 8) Byte(static_cast<std::uint8_t>(AValue >> Shift));
  }
  void Text(std::string_view AText) {
    // The length prefix keeps "ab"+"c" and "a"+"bc" from hashing alike.
    BigEndian(static_cast<std::uint32_t>(AText.size()), 4);
    for (char C : AText) Byte(static_cast<std::uint8_t>(C));
  }
};

}  // namespace

std::uint64_t ScoreCheckValue(std::string_view AArtist, std::string_view ATitle, std::uint64_t AID,
                              std::int32_t AScore) {
  TFnv1a64 Fnv;
  Fnv.Text(AArtist);
  Fnv.Text(ATitle);
  Fnv.BigEndian(AID, 8);
  // Negative scores hash their two's-complement bits.
  Fnv.BigEndian(static_cast<std::uint32_t>(AScore), 4);
  return Fnv.Hash;
}

std::string FormatScoreHex(std::uint64_t AValue) {
  char Buffer[17];
  // Always 16 uppercase digits, zero-padded; the buffer holds them plus the terminator.
  std::snprintf(Buffer, sizeof Buffer, "%016llX", static_cast<unsigned long long>(AValue));
  return Buffer;
}

std::optional<std::uint64_t> ParseScoreHex(std::string_view AText) {
  // At most 16 digits, which cannot overflow 64 bits. A "0x" prefix stops parsing early, so End
  // check rejects it.
  if (AText.empty() || AText.size() > 16) return std::nullopt;
  std::uint64_t Value = 0;
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value, 16);
  if (Error != std::errc() || End != AText.data() + AText.size()) return std::nullopt;
  return Value;
}

std::optional<std::int32_t> ParseScoreInt(std::string_view AText) {
  // One leading '+' is allowed and "++1" is refused; '-' is left to from_chars.
  if (!AText.empty() && AText.front() == '+') AText.remove_prefix(1);
  if (AText.empty() || AText.front() == '+') return std::nullopt;
  std::int32_t Value = 0;
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
  if (Error != std::errc() || End != AText.data() + AText.size()) return std::nullopt;
  return Value;
}

std::string SongSectionName(int ANumber) {
  char Buffer[24];
  // For example 7 gives "song00007".
  std::snprintf(Buffer, sizeof Buffer, "song%05d", ANumber);
  return Buffer;
}
