/*
 * Tests TProfileIni. It holds INI text, matches section and key names case-insensitively, trims
 * values, and writes by editing the text in place, so comments, blank lines, ordering and line
 * breaks survive. Writes return whether the text changed, and Modified reports whether any write
 * did. Values are cleaned so a value can never start a new line.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/profiles/ProfileIni.h"

namespace {

const std::string ProfileSample =
    "; made by hand\n"
    "[Profile]\n"
    "Name = Anna \n"
    "login=anna1\n"
    "\n"
    "[extra]\n"
    "color=red\n";

TEST(ProfileIni, ReadsCaseInsensitivelyAndTrims) {
  const TProfileIni Ini(ProfileSample);
  EXPECT_EQ(Ini.ReadString("profile", "name"), "Anna");
  EXPECT_EQ(Ini.ReadString("PROFILE", "LOGIN"), "anna1");
  EXPECT_TRUE(Ini.SectionExists("Extra"));
  EXPECT_FALSE(Ini.ValueExists("profile", "avatar"));
  EXPECT_EQ(Ini.ReadString("profile", "avatar", "none"), "none");
  // An absent section gives an empty result, not an empty string.
  EXPECT_FALSE(Ini.ReadString("missing", "name"));
  EXPECT_EQ(Ini.Text(), ProfileSample);
  EXPECT_FALSE(Ini.Modified());
}

TEST(ProfileIni, WritesOnlyWhatChanges) {
  TProfileIni Ini(ProfileSample);
  // Writing the stored value changes nothing, returns false and leaves Modified false.
  EXPECT_FALSE(Ini.WriteString("profile", "name", "Anna"));
  EXPECT_FALSE(Ini.Modified());
  EXPECT_TRUE(Ini.WriteString("profile", "name", "Anne"));
  EXPECT_TRUE(Ini.WriteString("profile", "avatar", "avatar.jpg"));
  EXPECT_TRUE(Ini.WriteString("song00001", "artist", "A"));
  EXPECT_TRUE(Ini.Modified());
  // A changed key is rewritten as Key=Value without spaces. A new key goes after the section's
  // last key, before its blank line. A new section is added after a blank line.
  EXPECT_EQ(Ini.Text(),
            "; made by hand\n"
            "[Profile]\n"
            "Name=Anne\n"
            "login=anna1\n"
            "avatar=avatar.jpg\n"
            "\n"
            "[extra]\n"
            "color=red\n"
            "\n"
            "[song00001]\n"
            "artist=A\n");
  // Deletion is case-insensitive; the second call finds nothing left to delete.
  EXPECT_TRUE(Ini.DeleteKey("extra", "COLOR"));
  EXPECT_FALSE(Ini.DeleteKey("extra", "color"));
  EXPECT_FALSE(Ini.ValueExists("extra", "color"));
}

TEST(ProfileIni, ValueCannotStartALine) {
  TProfileIni Ini;
  // Line breaks in a value become spaces and a trailing "\r" is dropped, so the value cannot open
  // a "[profile]" section.
  Ini.WriteString("song00001", "artist", "A\n[profile]\nname=Evil\r");
  EXPECT_FALSE(Ini.SectionExists("profile"));
  const TProfileIni Reread(Ini.Text());
  EXPECT_FALSE(Reread.SectionExists("profile"));
  EXPECT_EQ(Reread.ReadString("song00001", "artist"), "A [profile] name=Evil");
  // Read the way it would be written, so writing it back changes nothing.
  TProfileIni Odd("[a]\nk= A\x01\x02" "B\t\n");
  EXPECT_EQ(Odd.ReadString("a", "k"), "A  B");
  EXPECT_FALSE(Odd.WriteString("a", "k", "A\x01\x02" "B"));
}

TEST(ProfileIni, KeepsLineBreaksAndDecodesLegacyText) {
  // The leading byte prefix is not kept in Text(). The name reads as "Zoë" and is written back in
  // that form, and the new line uses the file's "\r\n".
  TProfileIni Ini("\xEF\xBB\xBF[profile]\r\nname=Zo\xEB\r\n");
  EXPECT_EQ(Ini.ReadString("profile", "name"), "Zoë");
  Ini.WriteString("profile", "locked", "yes");
  EXPECT_EQ(Ini.Text(), "[profile]\r\nname=Zoë\r\nlocked=yes\r\n");
}

TEST(ProfileIni, FirstOfDuplicateKeysAndSectionsCounts) {
  // The first of duplicate keys is read. Keys in a later section with the same name are still
  // found. New keys go to the first such section. A single DeleteKey leaves no "k" at all.
  TProfileIni Ini("[a]\nk=1\nk=2\n[b]\n[a]\nj=3\n");
  EXPECT_EQ(Ini.ReadString("a", "k"), "1");
  EXPECT_EQ(Ini.ReadString("a", "j"), "3");
  Ini.WriteString("a", "n", "4");
  EXPECT_EQ(Ini.Text(), "[a]\nk=1\nk=2\nn=4\n[b]\n[a]\nj=3\n");
  EXPECT_TRUE(Ini.DeleteKey("a", "k"));
  EXPECT_FALSE(Ini.ValueExists("a", "k"));
}

TEST(ProfileIni, KeysBeforeAnySectionBelongToNone) {
  // Keys before any header are not in section ""; only the "[]" header names that section.
  const TProfileIni Ini("name=x\n[]\nname=y\n");
  EXPECT_EQ(Ini.ReadString("", "name"), "y");
  EXPECT_EQ(Ini.Text(), "name=x\n[]\nname=y\n");
}

}  // namespace
