/*
 * Tests how INI text becomes a theme tree and how elements are built from it. TTextTheme parses
 * the text and calls ReadTheme. ReadElementData fills one section's data, starting from its Origin
 * template or from the defaults. Children are found by numbered sections under a FullName prefix,
 * and caps on cycles, depth and node count stop runaway trees and record a problem.
 * TElementFactory's type registry, OnExit and SectionReader are static, so each test that sets
 * them clears them again before its assertions can return early.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiTestUtil.h"
#include "ui/element/ElementFactory.h"

namespace {

// In this theme, Top_1 ("origins") holds the templates, and Big is one of them. Menu_1 uses Big,
// and Menu_2 names a template that does not exist. Top_2 has FullName=Menu, so its children are
// Menu_1, Menu_2 and so on. Menu_3 is missing, so Menu_5 lies beyond the first gap.
const char* const OriginTheme = R"([Top]
Name=top
[Top_1]
Name=origins
[Top_1_1]
Name=Big
Type=Text
Size=40
Color=Blue
Alpha=0.5
ShowAnimationType=fade in
[Top_2]
Name=main
Type=ScreenMain
FullName=Menu
[Menu_1]
Name=Title
Origin=Big
X=10
[Menu_2]
Name=Plain
Origin=Unknown
[Menu_5]
Name=AfterGap
[Top_3]
Name=options
Type=ScreenOptions
[Colors]
)";

// Expected values for one section. Typ is compared in lower case, so Type=Text is expected as
// "text".
struct TDataCase {
  const char* Section;
  const char* Name;
  const char* Typ;
  float X, Size, Alpha, ColB;
  const char* ShowType;
};

class ReadElementDataCases : public ::testing::TestWithParam<TDataCase> {
 protected:
  // Every case needs a colour table, because Color=Blue in the template is looked up when the data
  // is read.
  TColorsScope ColorsScope;
};

TEST_P(ReadElementDataCases, TemplateOrDefaultsThenKeys) {
  TTextTheme T(OriginTheme);
  const TDataCase& C = GetParam();
  const TElementData D = T.Theme.ReadElementData(C.Section);
  EXPECT_EQ(D.SectionName, C.Section);
  EXPECT_EQ(D.Name, C.Name);
  EXPECT_EQ(D.Typ, C.Typ);
  EXPECT_FLOAT_EQ(D.X, C.X);
  EXPECT_FLOAT_EQ(D.Size, C.Size);
  EXPECT_FLOAT_EQ(D.Alpha, C.Alpha);
  EXPECT_FLOAT_EQ(D.ColB, C.ColB);
  EXPECT_EQ(D.ShowAnimationType, C.ShowType);
  // These three values are the same in every case, whether or not a template was used.
  EXPECT_FLOAT_EQ(D.Int, 1.0f);  // never from the template
  EXPECT_FLOAT_EQ(D.Hue, -1.0f);
  EXPECT_TRUE(D.Hoverable);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadElementDataCases,
                         ::testing::Values(
                             // The template gives size, alpha, colour and show type; the section its own X.
                             TDataCase{"Menu_1", "Title", "text", 10, 40, 0.5f, 1.0f, "fade in"},
                             // A template that does not exist: the built-in defaults, without a message.
                             TDataCase{"Menu_2", "Plain", "", 0, 1, 1, 1, ""},
                             // A missing section: defaults with an empty name (so no child is made of it).
                             TDataCase{"Nothing", "", "", 0, 1, 1, 1, ""},
                             TDataCase{"Top_2", "main", "screenmain", 0, 1, 1, 1, ""}));

// Top has three children, and the first is the origins section. FindByType matches only the
// lower-case type, and GetByName matches names exactly. Clone(true) copies the children, while
// Clone(false) copies none.
TEST(ThemeTree, ChildrenByFullNameStopAtTheFirstGapAndScreensFoundByType) {
  TColorsScope ColorsScope;
  TTextTheme T(OriginTheme);
  const TThemeElement* Top = T.Theme.Top();
  ASSERT_NE(Top, nullptr);
  ASSERT_EQ(Top->Elements.size(), 3u);
  EXPECT_EQ(T.Theme.Origins(), Top->Elements[0].get());
  const TThemeElement* Main = Top->FindByType("screenmain");
  ASSERT_NE(Main, nullptr);
  ASSERT_EQ(Main->Elements.size(), 2u);  // Menu_1, Menu_2; Menu_5 is after the gap
  EXPECT_EQ(Main->Elements.GetByName("Title")->Data.Size, 40);
  EXPECT_EQ(Main->Elements.GetByName("title"), nullptr);  // exact
  EXPECT_EQ(Top->FindByType("ScreenMain"), nullptr);
  const auto Copy = Main->Clone(true);
  EXPECT_EQ(Copy->Elements.size(), 2u);
  EXPECT_TRUE(Main->Clone(false)->Elements.empty());
}

// A theme without a [Top] section still gives a Top node, but with no children and no origins.
TEST(ThemeTree, MissingTopGivesAnEmptyTree) {
  TTextTheme T("[Theme]\nName=x\n");
  ASSERT_NE(T.Theme.Top(), nullptr);
  EXPECT_TRUE(T.Theme.Top()->Elements.empty());
  EXPECT_EQ(T.Theme.Origins(), nullptr);
}

struct TCycleCase {
  const char* Name;
  const char* Text;
  std::size_t Nodes;
};

// Counts the node itself plus all its descendants, recursively.
std::size_t CountNodes(const TThemeElement& ANode) {
  std::size_t Count = 1;
  for (const auto& Child : ANode.Elements) Count += CountNodes(*Child);
  return Count;
}

class ThemeTreeCycles : public ::testing::TestWithParam<TCycleCase> {};

// A FullName naming an ancestor (or itself) would recurse for ever: such sections are skipped
// and the problem names the section.
TEST_P(ThemeTreeCycles, EndAndAreReported) {
  TTextTheme T(GetParam().Text);
  EXPECT_EQ(CountNodes(*T.Theme.Top()), GetParam().Nodes) << GetParam().Name;
  ASSERT_FALSE(T.Reader.Problems().empty()) << GetParam().Name;
  EXPECT_NE(T.Reader.Problems().front().find("FullName"), std::string::npos);
}

// Expected counts: a self reference keeps Top and Top_1 (2 nodes), and a reference to the
// grandparent keeps Top, Top_1 and Top_1_1 (3 nodes). Each case must also record a problem that
// mentions FullName.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeTreeCycles,
    ::testing::Values(TCycleCase{"self", "[Top]\nName=t\n[Top_1]\nName=a\nFullName=Top\n", 2},
                      TCycleCase{"empty top", "[Top]\nName=t\nFullName=\n[1]\nName=a\nFullName=\n", 2},
                      TCycleCase{"grandparent", "[Top]\nName=t\n[Top_1]\nName=a\n[Top_1_1]\nName=b\nFullName=Top\n",
                                 3}));

// Each S<i>_1 names S<i+1> as its FullName, so the text describes a chain 61 levels deep. A chain
// has one node per level, so the cap leaves exactly MaxTreeDepth nodes.
TEST(ThemeTree, DeepNestingIsCapped) {
  std::string Text = "[Top]\nName=t\nFullName=S0\n";
  for (int I = 0; I < 60; ++I)
    Text += "[S" + std::to_string(I) + "_1]\nName=n\nFullName=S" + std::to_string(I + 1) + "\n";
  TTextTheme T(Text);
  EXPECT_EQ(CountNodes(*T.Theme.Top()), static_cast<std::size_t>(TTheme::MaxTreeDepth));
  EXPECT_FALSE(T.Reader.Problems().empty());
}

// Shared by every TCounted, so it records the order of Initialize calls across the whole tree.
std::vector<std::string> InitializeOrder;

struct TCounted : TElement {
  void Initialize() override { InitializeOrder.push_back(ElementData.Name); }
};

// Types are registered for "text" and "screenmain"; Plain has no type, so it becomes a plain
// element. The expected order {"Title", "main"} shows that children are initialized before their
// screen. The registry and OnExit are cleared before the first ASSERT, so a failure cannot leave
// them set for later tests.
TEST(ElementFactory, RegisteredTypesUnknownTypesAndChildrenFirst) {
  TElementFactory::RegisterType("text", [] { return std::make_unique<TCounted>(); });
  TElementFactory::RegisterType("screenmain", [] { return std::make_unique<TCounted>(); });
  bool Exited = false;
  TElementFactory::OnExit = [&Exited] { Exited = true; };
  TColorsScope ColorsScope;
  TTextTheme T(OriginTheme);
  const auto Screen = TElementFactory::CreateFromThemeElement(*T.Theme.Top()->FindByType("screenmain"));
  TElementFactory::UnregisterAll();
  TElementFactory::OnExit = nullptr;
  ASSERT_EQ(Screen->ChildCount(), 2u);
  EXPECT_NE(dynamic_cast<TCounted*>(Screen->Child(0)), nullptr);  // "text"
  EXPECT_EQ(dynamic_cast<TCounted*>(Screen->Child(1)), nullptr);  // no type: a plain element
  EXPECT_EQ(InitializeOrder, (std::vector<std::string>{"Title", "main"}));
  ASSERT_TRUE(Screen->OnExit);
  Screen->OnExit();
  EXPECT_TRUE(Exited);
}

// Here the child sections are named by appending the number straight to the section name (Box1,
// Box2, Box5). Unlike the tree, the gap at 3 and 4 does not stop the search, so Box gets 3
// children. Loop1 names Loop again, so it nests only up to the cap. SectionReader is reset before
// the assertions, because it refers to T.
TEST(ElementFactory, CreateChildrenTriesEveryNumberAndNeverLoops) {
  TColorsScope ColorsScope;
  TTextTheme T(
      "[Box]\nName=Box\n[Box1]\nName=a\n[Box2]\nName=b\n[Box5]\nName=e\n"
      "[Loop]\nName=Loop\n[Loop1]\nName=x\nFullName=Loop\n");
  TElementFactory::SectionReader = [&T](const std::string& S) { return T.Theme.ReadElementData(S); };
  const auto Box = TElementFactory::CreateElementFromTheme("Box", "");
  const auto Loop = TElementFactory::CreateElementFromTheme("Loop", "");
  TElementFactory::SectionReader = nullptr;
  ASSERT_EQ(Box->ChildCount(), 3u);
  EXPECT_EQ(Box->Child(2)->ElementData.Name, "e");
  // Elements built this way come from sections, not from tree nodes, so they have no ThemeElement.
  EXPECT_EQ(Box->Child(0)->ThemeElement, nullptr);
  EXPECT_EQ(Loop->ChildCount(), 1u);  // nested up to the cap, then stopped
}

}  // namespace

namespace {

// Sections sharing their children through one FullName double the tree at each level.
TEST(ThemeTree, SharedChildrenCannotExplode) {
  // Each of the 40 levels has two sections pointing at the next level, which would give 2^40 nodes
  // without a cap. The tree must stay within MaxTreeNodes and record a problem.
  std::string Text = "[Top]\nName=t\nFullName=L0\n";
  for (int I = 0; I < 40; ++I)
    for (int C = 1; C <= 2; ++C)
      Text +=
          "[L" + std::to_string(I) + "_" + std::to_string(C) + "]\nName=n\nFullName=L" + std::to_string(I + 1) + "\n";
  TTextTheme T(Text);
  EXPECT_LE(CountNodes(*T.Theme.Top()), static_cast<std::size_t>(TTheme::MaxTreeNodes));
  EXPECT_FALSE(T.Reader.Problems().empty());
}

}  // namespace
