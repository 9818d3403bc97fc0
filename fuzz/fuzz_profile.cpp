// profile.cvp: parse, read the profile and its scores, add a score, write it back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/profiles/Profile.h"
#include "app/profiles/ProfileIni.h"
#include "sing/profiles/ScoresFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TProfileIni Ini(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  const std::string Name = Ini.ReadString(ProfileSection, "name", "");
  (void)IsValidProfileName(Name);
  (void)IsPlainFileName(Ini.ReadString(ProfileSection, "avatar", ""));
  auto Songs = ReadProfileScores(Ini);

  // A score for the first song read (or a new one), as after a sung song.
  const std::string Artist = Songs.empty() ? "Artist" : Songs[0].Artist;
  const std::string Title = Songs.empty() ? "Title" : Songs[0].Title;
  const std::string Creator = Songs.empty() ? "" : Songs[0].Creator;
  const size_t Added = AddSongScore(Songs, Artist, Title, Creator, static_cast<int>(ASize % 5),
                                    static_cast<std::int32_t>(ASize * 7919), ASize);
  WriteProfileScores(Ini, Songs);

  // What was written must read back the same.
  const auto Reread = ReadProfileScores(TProfileIni(Ini.Text()));
  if (Reread.size() < Songs.size()) std::abort();
  for (size_t I = 0; I < Songs.size(); ++I) {
    if (Reread[I].Artist != Songs[I].Artist || Reread[I].Title != Songs[I].Title ||
        Reread[I].Creator != Songs[I].Creator || Reread[I].Score != Songs[I].Score)
      std::abort();
  }
  if (Reread[Added].TimesPlayed[ASize % 5] != Songs[Added].TimesPlayed[ASize % 5] &&
      Songs[Added].TimesPlayed[ASize % 5] > 0)
    std::abort();
  return 0;
}
