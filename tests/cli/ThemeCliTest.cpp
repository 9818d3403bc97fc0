/*
 * Runs the command-line tool's theme and element subcommands on fixture files and checks their
 * JSON output and exit codes. The theme subcommand prints one JSON document holding the list of
 * themes and the chosen theme's values, records and section tree. The element subcommand prints
 * one JSON object per line: first the display rectangle, then one object per frame. The ExitCodes
 * tests pin the codes: 0 on success, 1 when a named theme or element is not found, and 2 for bad
 * arguments or missing input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"

namespace {

// The folder path ends in a slash, so fixture names are appended directly.
const std::string Fixtures = std::string(CANTOVO_FIXTURES) + "/themes/";

// Splits the element output into lines and parses each line as its own JSON value. Any line that
// is not complete JSON makes nlohmann::json::parse throw, which fails the test.
std::vector<nlohmann::json> Lines(const std::string& AText) {
  std::vector<nlohmann::json> Out;
  std::istringstream In(AText);
  for (std::string Line; std::getline(In, Line);) Out.push_back(nlohmann::json::parse(Line));
  return Out;
}

TEST(ThemeCli, PrintsTheListAndTheChosenTheme) {
  const TCliResult Result = RunCli("theme '" + Fixtures + "game' --theme Stage --skin Plain");
  ASSERT_EQ(Result.ExitCode, 0);
  const nlohmann::json Json = nlohmann::json::parse(Result.Out);
  // A theme whose name contains ../ is reported as an ordinary list entry, in this position.
  EXPECT_EQ(Json["themes"], nlohmann::json({"Alpha", "../../Escape", "Stage"}));
  const nlohmann::json& Theme = Json["theme"];
  EXPECT_EQ(Theme["Name"], "Stage");
  EXPECT_EQ(Theme["Hue"], 0.5);
  EXPECT_EQ(Theme["Colors"]["Sky"], nlohmann::json({0.2, 0.4, 0.8}));
  ASSERT_EQ(Theme["Effects"].size(), 2u);
  EXPECT_EQ(Theme["Effects"][1]["Enabled"], false);
  EXPECT_EQ(Theme["Records"]["MainButtonSolo"]["KeyUp"], 103);
  EXPECT_EQ(Theme["Records"]["MainTextDescription"]["Text"], "SING_SING");
  EXPECT_EQ(Theme["Records"]["Main"]["Music"], "menu.mp3");
  const nlohmann::json& Tree = Theme["Tree"];
  EXPECT_EQ(Tree["SectionName"], "Top");
  EXPECT_EQ(Tree["Children"][1]["Typ"], "screenmain");
  const nlohmann::json& Title = Tree["Children"][1]["Children"][0];
  EXPECT_EQ(Title["Data"]["Text"], "SING_MAIN");  // as read, untranslated
  EXPECT_EQ(Title["Data"]["W"], 120);             // from its origin template
}

TEST(ThemeCli, ExitCodes) {
  EXPECT_EQ(RunCli("theme '" + Fixtures + "game'").ExitCode, 0);  // the first listed theme
  EXPECT_EQ(RunCli("theme '" + Fixtures + "game' --theme Nothing").ExitCode, 1);
  EXPECT_EQ(RunCli("theme '" + Fixtures + "'").ExitCode, 2);  // no Themes folder
  EXPECT_EQ(RunCli("theme").ExitCode, 2);
  // An unknown option is an argument error, so the exit code is 2, not 1.
  EXPECT_EQ(RunCli("theme '" + Fixtures + "game' --colour 3").ExitCode, 2);
}

TEST(ElementCli, StepsTheElementThroughShowHoverSelectAndHide) {
  const TCliResult Result = RunCli("element '" + Fixtures +
                                   "element.ini' Box --aspect 16/9 --step 0.1 --frames 12 --op 0:show "
                                   "--op 3:hover --op 3:select --op 8:hide");
  ASSERT_EQ(Result.ExitCode, 0);
  const auto Out = Lines(Result.Out);
  // 13 lines are the display-rectangle line plus one line for each of the 12 frames, so Out[k] is
  // the state after frame k - 1. The ops at frame 3 therefore show up in Out[4].
  ASSERT_EQ(Out.size(), 13u);
  EXPECT_EQ(Out[0]["DisplayRect"], nlohmann::json({385, 100, 565, 140}));
  const nlohmann::json& First = Out[1];
  for (const char* Member : {"X", "Y", "W", "H", "Alpha", "ColR", "ColG", "ColB", "Visible", "Enabled", "Hovered",
                             "Selected", "KeyFrames", "Events"})
    EXPECT_TRUE(First.contains(Member)) << Member;
  // After the show starts at frame 0, the first frame line already shows Alpha at 0.2.
  EXPECT_NEAR(First["Alpha"].get<double>(), 0.2, 1e-6);
  EXPECT_EQ(First["Visible"], true);
  EXPECT_EQ(Out[4]["Hovered"], true);
  EXPECT_EQ(Out[4]["KeyFrames"], 3);
  EXPECT_EQ(Out[5]["Events"], nlohmann::json({"show"}));
  // Hover waits for the show (0.501 s + 0.2 s), select for the hover, hide for the select.
  EXPECT_EQ(Out[8]["Events"], nlohmann::json({"hover"}));
  EXPECT_LT(Out[8]["ColR"].get<double>(), 0.05);  // the select to black has begun
  EXPECT_EQ(Out[8]["Visible"], true);
  EXPECT_EQ(Out[9]["Events"], nlohmann::json({"select"}));
  EXPECT_EQ(Out[9]["Enabled"], false);  // hidden elements take no input at once
  EXPECT_EQ(Out[10]["Visible"], true);
  EXPECT_EQ(Out[11]["Events"], nlohmann::json({"hide"}));
  EXPECT_EQ(Out[11]["Visible"], false);
  EXPECT_EQ(Out[11]["H"], 0);
  // By the last frame every key frame has been used up.
  EXPECT_EQ(Out[12]["KeyFrames"], 0);
}

TEST(ElementCli, ExitCodes) {
  const std::string Ini = "'" + Fixtures + "element.ini' ";
  // An element name absent from the ini file is "not found" (1), while the argument errors below
  // give 2.
  EXPECT_EQ(RunCli("element " + Ini + "Nowhere --step 0.1 --frames 1").ExitCode, 1);
  // --step is required; leaving it out is an argument error.
  EXPECT_EQ(RunCli("element " + Ini + "Box --frames 1").ExitCode, 2);
  EXPECT_EQ(RunCli("element " + Ini + "Box --step 0.1 --frames 1 --op 0:jump").ExitCode, 2);
  // A step of nan is rejected like any other unusable number.
  EXPECT_EQ(RunCli("element " + Ini + "Box --step nan --frames 1").ExitCode, 2);
  EXPECT_EQ(RunCli("element /nonexistent.ini Box --step 0.1 --frames 1").ExitCode, 2);
}

}  // namespace
