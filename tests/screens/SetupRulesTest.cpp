/*
 * Table tests for the set-up helpers that need no screen. THelper turns a layout string such as
 * "1To6No5" into button counts, labels, positions and arrow-key neighbours. SetupNext and
 * SetupBack give the step order for each game mode, and the layout functions pick the layout
 * string for a count. The name rules cover typing, deleting, duplicate checks and handing profiles
 * to players. Each table row pairs one input with its expected output, and SCOPED_TRACE names the
 * row when a check fails.
 */
#include <gtest/gtest.h>

#include "screens/setup/Helper.h"
#include "screens/setup/NameRules.h"
#include "screens/setup/SetupFlow.h"

TEST(Helper, ButtonCountsAndLabels) {
  const THelper H;
  struct TCase {
    const char* Typ;
    int Count;
    std::vector<std::string> Labels;
  };
  // Unknown layouts give no buttons, including "3To4" and the wrong letter case "1to2".
  const std::vector<TCase> Cases{
      {"1", 1, {"1"}},
      {"6", 1, {"6"}},
      {"1To2", 2, {"1", "2"}},
      {"1To6", 6, {"1", "2", "3", "4", "5", "6"}},
      {"1To6No5", 5, {"1", "2", "3", "4", "6"}},
      {"2To6", 5, {"2", "3", "4", "5", "6"}},
      {"3To6", 4, {"3", "4", "5", "6"}},
      {"4To6", 3, {"4", "5", "6"}},
      {"5To6", 2, {"5", "6"}},
      {"3To4", 0, {}},
      {"1to2", 0, {}},
      {"", 0, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Typ);
    EXPECT_EQ(H.GetButtonCount(C.Typ), C.Count);
    for (int N = 0; N < C.Count; ++N) EXPECT_EQ(H.GetButtonLabel(C.Typ, N), C.Labels[static_cast<std::size_t>(N)]);
    // One past the last button gives an empty label, and so does index 0 of a layout with no
    // buttons.
    EXPECT_EQ(H.GetButtonLabel(C.Typ, C.Count), "");
  }
}

// Every one-line layout sits at Y 400, centred on 0: "1To2" puts its buttons at -110 and 110,
// "1To4" steps by 180 from -270 and "1To6" by 130 from -325, and the width shrinks from 160 to 105
// as buttons are added.
TEST(Helper, OneLineGeometryAndKeys) {
  const THelper H;
  struct TCase {
    const char* Typ;
    int N;
    float XS, WS;
    int Left, Up, Right, Down;
  };
  // Left and up go to the previous button, right and down to the next, wrapping at the ends (first
  // of "1To4": 3 and 1; last: 2 and 0); a lone button gets -1 for all four.
  const std::vector<TCase> Cases{
      {"1", 0, 0, 160, -1, -1, -1, -1},  {"1To2", 0, -110, 160, 1, 1, 1, 1}, {"1To2", 1, 110, 160, 0, 0, 0, 0},
      {"1To3", 2, 220, 160, 1, 1, 0, 0}, {"1To4", 0, -270, 130, 3, 3, 1, 1}, {"1To4", 3, 270, 130, 2, 2, 0, 0},
      {"1To5", 4, 300, 115, 3, 3, 0, 0}, {"1To6", 0, -325, 105, 5, 5, 1, 1}, {"1To6", 5, 325, 105, 4, 4, 0, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Typ) + " " + std::to_string(C.N));
    TButtonData D;
    H.GetButtonData1Line(C.Typ, C.N, D);
    EXPECT_FLOAT_EQ(D.XS, C.XS);
    EXPECT_FLOAT_EQ(D.Y, 400);
    EXPECT_FLOAT_EQ(D.WS, C.WS);
    EXPECT_EQ(D.KeyLeft, C.Left);
    EXPECT_EQ(D.KeyUp, C.Up);
    EXPECT_EQ(D.KeyRight, C.Right);
    EXPECT_EQ(D.KeyDown, C.Down);
  }
}

TEST(Helper, TwoLineGeometry) {
  const THelper H;
  struct TCase {
    const char* Typ;
    int N;
    float XS, Y;
  };
  // Up to three buttons stay on the top line at 400; beyond that the first half, rounded up, stays
  // on top and the rest go to a line at 470, e.g. "1To5" has three above and buttons 3 and 4 at
  // -110 and 110 below.
  const std::vector<TCase> Cases{
      {"1", 0, 0, 400},       {"1To2", 1, 110, 400}, {"1To3", 0, -220, 400}, {"1To4", 1, 110, 400},
      {"1To4", 2, -110, 470}, {"1To5", 2, 220, 400}, {"1To5", 3, -110, 470}, {"1To5", 4, 110, 470},
      {"1To6", 4, 0, 470},    {"1To6", 5, 220, 470},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Typ) + " " + std::to_string(C.N));
    TButtonData D;
    // The preset width shows that the two-line call leaves WS untouched while it fills Text with
    // the label.
    D.WS = 77;
    H.GetButtonData2Lines(C.Typ, C.N, D);
    EXPECT_FLOAT_EQ(D.XS, C.XS);
    EXPECT_FLOAT_EQ(D.Y, C.Y);
    EXPECT_FLOAT_EQ(D.WS, 77) << "two-line layouts leave the width alone";
    EXPECT_EQ(D.Text, H.GetButtonLabel(C.Typ, C.N));
  }
}

TEST(Helper, NearestUp2) {
  // Rounds up to the next power of two and leaves powers as they are: 65 gives 128 and 800 gives
  // 1024.
  for (auto [In, Out] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {800, 1024}})
    EXPECT_EQ(THelper::NearestUp2(In), Out) << In;
}

TEST(SetupFlow, ChainByMode) {
  using S = TSetupStep;
  struct TCase {
    S Step;
    TGameModeType Mode;
    S Next, Back;
  };
  // None means the mode has no such step: a tournament has no chain after the mode, and a normal
  // game skips the player count.
  const std::vector<TCase> Cases{
      {S::Mode, gmModeNormal, S::MicrophoneCount, S::MainMenu},
      {S::Mode, gmModeTournament, S::None, S::MainMenu},
      {S::MicrophoneCount, gmModeNormal, S::Names, S::Mode},
      {S::MicrophoneCount, gmModeParty, S::PlayerCount, S::Mode},
      {S::PlayerCount, gmModeParty, S::Names, S::MicrophoneCount},
      {S::PlayerCount, gmModeNormal, S::None, S::MicrophoneCount},
      {S::Names, gmModeNormal, S::Level, S::MicrophoneCount},
      {S::Names, gmModeParty, S::Level, S::PlayerCount},
      {S::Level, gmModeNormal, S::SongSelection, S::Names},
      {S::Level, gmModeParty, S::NowPlaying, S::Names},
      {S::NowPlaying, gmModeParty, S::SongSelection, S::SongSelection},
  };
  for (const TCase& C : Cases) {
    // Folds step and mode into one number so the trace shows which row failed.
    SCOPED_TRACE(static_cast<int>(C.Step) * 10 + C.Mode);
    EXPECT_EQ(SetupNext(C.Step, C.Mode), C.Next);
    EXPECT_EQ(SetupBack(C.Step, C.Mode), C.Back);
  }
}

TEST(SetupFlow, Layouts) {
  EXPECT_EQ(MicrophoneLayout(gmModeNormal), "1To6No5");
  EXPECT_EQ(MicrophoneLayout(gmModeParty), "1To3");
  // The index is the number of singers: with one to four singers the party offers one more player
  // up to six, and zero, five or six singers leave no choice.
  const std::vector<std::string> Party{"", "2To6", "3To6", "4To6", "5To6", "", ""};
  for (int S = 0; S <= 6; ++S) EXPECT_EQ(PlayerCountLayout(S), Party[static_cast<std::size_t>(S)]) << S;
  // The index is the player count; 0 and 7 lie outside the one-to-six layouts and give an empty
  // string.
  const std::vector<std::string> Names{"", "1", "1To2", "1To3", "1To4", "1To5", "1To6", ""};
  for (int P = 0; P <= 7; ++P) EXPECT_EQ(NamesLayout(P), Names[static_cast<std::size_t>(P)]) << P;
  // Two microphones in a party offer 3 to 6 players.
  EXPECT_EQ(THelper().GetButtonLabel(PlayerCountLayout(2), 0), "3");
}

TEST(SetupFlow, NowPlayingPlacesAndRound) {
  // One player is centred at 400, 400; three stand in a row 250 apart from 150 at Y 380; with six,
  // index 4 is on the second row at Y 470.
  EXPECT_FLOAT_EQ(NowPlayingPosition(0, 1).X, 400);
  EXPECT_FLOAT_EQ(NowPlayingPosition(0, 1).Y, 400);
  for (int I = 0; I < 3; ++I) {
    EXPECT_FLOAT_EQ(NowPlayingPosition(I, 3).X, 150 + 250 * I);
    EXPECT_FLOAT_EQ(NowPlayingPosition(I, 3).Y, 380);
  }
  EXPECT_FLOAT_EQ(NowPlayingPosition(4, 6).X, 400);
  EXPECT_FLOAT_EQ(NowPlayingPosition(4, 6).Y, 470);
  // The round index is zero-based, so round 0 of 3 reads "1/3".
  EXPECT_EQ(NowPlayingRoundText("Round", 0, 3), "Round 1/3");
}

TEST(NameRules, TypingKeysAndProfileNameRule) {
  struct TCase {
    unsigned Key, Char;
    std::optional<char> Typed;
  };
  // Letters, digits, space and hyphen type their character in either case; Return, '.', '[' and a
  // key with no character type nothing.
  const std::vector<TCase> Keys{
      {97, 'a', 'a'},         {97, 'A', 'A'},         {32, ' ', ' '},          {49, '1', '1'},          {45, '-', '-'},
      {13, 13, std::nullopt}, {273, 0, std::nullopt}, {46, '.', std::nullopt}, {91, '[', std::nullopt},
  };
  for (const TCase& C : Keys) EXPECT_EQ(NameKeyCharacter(C.Key, C.Char), C.Typed) << C.Key;

  // The character is appended, and an empty name may even start with a space.
  EXPECT_EQ(TypeNameCharacter("Ann", 'a'), std::optional<std::string>("Anna"));
  EXPECT_EQ(TypeNameCharacter("", ' '), std::optional<std::string>(" "));
  // Characters a key can type but a profile name forbids are refused.
  for (char C : {'"', '*', '/', '?'}) EXPECT_EQ(TypeNameCharacter("Ann", C), std::nullopt) << C;
}

TEST(NameRules, DropCharacter) {
  EXPECT_EQ(DropNameCharacter("Anna"), "Ann");
  EXPECT_EQ(DropNameCharacter(""), "");
  // The two bytes after "J" form one UTF-8 character and are removed together, not one byte at a
  // time.
  EXPECT_EQ(DropNameCharacter("J\xC3\xB6"), "J");
}

TEST(NameRules, Duplicates) {
  // Only the first names up to the count argument are compared, and the match is case sensitive:
  // "Anna" and "anna" differ, and the repeated "A" at index 4 is outside a count of 4.
  EXPECT_TRUE(DuplicateNames({"Anna", "Anna"}, 2));
  EXPECT_FALSE(DuplicateNames({"Anna", "anna"}, 2));
  EXPECT_FALSE(DuplicateNames({"Anna", "Anna"}, 1));
  EXPECT_TRUE(DuplicateNames({"A", "B", "C", "B", "E"}, 5));
  EXPECT_FALSE(DuplicateNames({"A", "B", "C", "D", "A"}, 4));
}

TEST(NameRules, ProfileAfterDelete) {
  EXPECT_EQ(ProfileAfterDelete(2, 4), 1);  // middle: the one before
  EXPECT_EQ(ProfileAfterDelete(0, 4), 3);  // first: the last
  // With no profiles left the result is -1.
  EXPECT_EQ(ProfileAfterDelete(0, 0), -1);
}

TEST(NameRules, AssignPlayerProfiles) {
  // A valid index is kept (5 of 6 profiles), and each -1 gets the lowest index that no other
  // player holds.
  EXPECT_EQ(AssignPlayerProfiles({-1, -1, 5}, 3, 6), (std::vector<int>{0, 1, 5}));
  // Index 1 is taken by player 0: player 1 gets the first free one.
  EXPECT_EQ(AssignPlayerProfiles({1, -1}, 2, 3), (std::vector<int>{1, 0}));
  // More players than profiles: the extra player has none left (-1) for the caller to fill.
  EXPECT_EQ(AssignPlayerProfiles({-1, -1, -1}, 3, 2), (std::vector<int>{0, 1, -1}));
  // Numbers past the list are not kept.
  EXPECT_EQ(AssignPlayerProfiles({7}, 1, 2), (std::vector<int>{0}));
  // With no profiles at all every player gets -1.
  EXPECT_EQ(AssignPlayerProfiles({}, 2, 0), (std::vector<int>{-1, -1}));
}
