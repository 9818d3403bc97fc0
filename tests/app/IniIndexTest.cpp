/*
 * Checks TIniIndex parsing and lookups. Parsing must skip a leading BOM and comment lines, accept
 * CRLF and LF endings, keep keys placed before any section out of reach, merge a repeated section
 * name in any case into its first occurrence and decode single-byte lines to UTF-8. Lookups ignore
 * case and the first matching key wins. The typed reads return irOk, irMissing or irBad and write
 * the output only on irOk, and a large file checks that lookups survive table growth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/IniIndex.h"

namespace {

// Loose sits before any section; Theme has Name and a shadowed name; [theme] reopens Theme; the
// last section uses single-byte text and LF endings.
const char* const Sample =
    "\xEF\xBB\xBF; a theme\r\n"
    "Loose=1\r\n"
    "[Theme]\r\n"
    "Name = Stage \r\n"
    "name=Shadowed\r\n"
    "[Top]\r\n"
    "X=1.5\r\n"
    "[theme]\r\n"
    "Hue=180\r\n"
    "[Caf\xE9]\n"
    "Text=Ren\xE9\n";

TEST(IniIndex, SectionsInFileOrderWithRepeatsMerged) {
  const TIniIndex Ini(Sample);
  // Three, because [theme] merges into [Theme].
  ASSERT_EQ(Ini.Sections().size(), 3u);
  EXPECT_EQ(Ini.Sections()[0].Name, "Theme");
  EXPECT_EQ(Ini.Sections()[1].Name, "Top");
  EXPECT_EQ(Ini.Sections()[2].Name, "Caf\xC3\xA9");  // decoded per line
  // Name and name are both kept as keys; Hue is appended to the merged section.
  ASSERT_EQ(Ini.Sections()[0].Keys().size(), 3u);    // Name, name, Hue
  EXPECT_EQ(Ini.Sections()[0].Keys()[2].Name, "Hue");
  EXPECT_EQ(Ini.Sections()[0].Keys()[2].Line, 8u);
}

struct TLookupCase {
  const char* Section;
  const char* Key;
  bool Found;
  const char* Value;
};

class IniIndexLookup : public ::testing::TestWithParam<TLookupCase> {};

TEST_P(IniIndexLookup, FindsCaseInsensitivelyFirstMatchWins) {
  const TIniIndex Ini(Sample);
  const TLookupCase& Case = GetParam();
  EXPECT_EQ(Ini.ValueExists(Case.Section, Case.Key), Case.Found);
  // "-" is the default returned when the key is absent.
  EXPECT_EQ(Ini.ReadString(Case.Section, Case.Key, "-"), Case.Value);
}

// Values are trimmed ("Stage " gives "Stage"), the earlier Name beats name, a key before any
// section is not found under "" and a key of another section is not found.
INSTANTIATE_TEST_SUITE_P(Cases, IniIndexLookup,
                         ::testing::Values(TLookupCase{"Theme", "Name", true, "Stage"},
                                           TLookupCase{"THEME", "NAME", true, "Stage"},
                                           TLookupCase{"theme", "hue", true, "180"},
                                           TLookupCase{"Top", "x", true, "1.5"}, TLookupCase{"", "Loose", false, "-"},
                                           TLookupCase{"Top", "Hue", false, "-"},
                                           TLookupCase{"Missing", "Name", false, "-"},
                                           TLookupCase{"Caf\xC3\xA9", "Text", true, "Ren\xC3\xA9"}));

struct TFloatCase {
  const char* Value;
  TIniRead Result;
  double Expected;
};

class IniIndexFloat : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(IniIndexFloat, ReadsOnlyFiniteNumbers) {
  const TFloatCase& Case = GetParam();
  // Each value sits in its own [S] section.
  const TIniIndex Ini(std::string("[S]\nK=") + Case.Value + "\n");
  // -7 shows the output stays untouched on failure.
  double Value = -7;
  EXPECT_EQ(Ini.ReadFloat("S", "K", Value), Case.Result) << Case.Value;
  EXPECT_EQ(Value, Case.Result == irOk ? Case.Expected : -7) << Case.Value;
  float Single = -7;
  // The float overload gives the same status for every row.
  EXPECT_EQ(Ini.ReadFloat("S", "K", Single), Case.Result) << Case.Value;
}

// Sign and blanks around the number are accepted, as is an exponent; nan, infinities, a comma,
// empty text and trailing letters are irBad.
INSTANTIATE_TEST_SUITE_P(Cases, IniIndexFloat,
                         ::testing::Values(TFloatCase{"0.25", irOk, 0.25}, TFloatCase{" +3 ", irOk, 3},
                                           TFloatCase{"-1e2", irOk, -100}, TFloatCase{"nan", irBad, 0},
                                           TFloatCase{"inf", irBad, 0}, TFloatCase{"-infinity", irBad, 0},
                                           TFloatCase{"1,5", irBad, 0}, TFloatCase{"", irBad, 0},
                                           TFloatCase{"12abc", irBad, 0}));

TEST(IniIndex, FloatOutOfSingleRangeIsBadAndMissingKeyKeepsDefault) {
  // 1e300 fits a double but not a float.
  const TIniIndex Ini("[S]\nBig=1e300\nOn=2\nOff=0\nWord=yes\n");
  float Single = 5;
  EXPECT_EQ(Ini.ReadFloat("S", "Big", Single), irBad);
  EXPECT_EQ(Single, 5);
  EXPECT_EQ(Ini.ReadFloat("S", "None", Single), irMissing);
  EXPECT_EQ(Single, 5);
  bool Flag = false;
  // 2 reads as true, 0 as false, "yes" as irBad.
  EXPECT_EQ(Ini.ReadBool("S", "On", Flag), irOk);
  EXPECT_TRUE(Flag);
  EXPECT_EQ(Ini.ReadBool("S", "Off", Flag), irOk);
  EXPECT_FALSE(Flag);
  EXPECT_EQ(Ini.ReadBool("S", "Word", Flag), irBad);
  int Number = 9;
  // A failed integer read leaves 9.
  EXPECT_EQ(Ini.ReadInteger("S", "Word", Number), irBad);
  EXPECT_EQ(Number, 9);
}

TEST(IniIndex, ManyKeysStayFoundAfterTheTablesGrow) {
  std::string Text;
  // 300 sections of 20 keys; values S*100+K are unique, so Section299/Key19 holds 29919.
  for (int S = 0; S < 300; ++S) {
    Text += "[Section" + std::to_string(S) + "]\n";
    for (int K = 0; K < 20; ++K) Text += "Key" + std::to_string(K) + "=" + std::to_string(S * 100 + K) + "\n";
  }
  const TIniIndex Ini(Text);
  ASSERT_EQ(Ini.Sections().size(), 300u);
  int Value = 0;
  // Lookups in any case at both ends of the tables.
  EXPECT_EQ(Ini.ReadInteger("SECTION299", "key19", Value), irOk);
  EXPECT_EQ(Value, 29919);
  EXPECT_EQ(Ini.ReadInteger("section0", "KEY0", Value), irOk);
  EXPECT_EQ(Value, 0);
}

}  // namespace
