/*
 * Checks a theme's element tree against what the screens look up. Each entry of ScreenTypes is
 * looked for among the direct children of the top node: a missing type or any extra node of that
 * type is reported. Each path in Parts is walked down from its screen's node and stops at the
 * first missing or mistyped step. Every INI section whose name ends in digits must be reachable by
 * walking down from the top node. All findings go through AReport as (section, key, message), and
 * nothing is returned.
 */
#include "cli/ThemeCheckTree.h"

#include <cctype>
#include <set>
#include <vector>

#include "app/FileUtil.h"

namespace {

// Compared exactly, letter case included, with the type of each direct child of the top node.
const char* const ScreenTypes[] = {"screenloading",
                                   "screenmain",
                                   "screenmode",
                                   "screenmicrophonecount",
                                   "screenplayercount",
                                   "screenname",
                                   "screenlevel",
                                   "screennowplaying",
                                   "screensong",
                                   "screensongmenu",
                                   "screenjukebox",
                                   "screensing",
                                   "screenscore",
                                   "screentop5",
                                   "screenoptions",
                                   "screenoptionsgame",
                                   "screenoptionsgraphics",
                                   "screenoptionssound",
                                   "screenoptionslyrics",
                                   "screenoptionsthemes",
                                   "screenoptionsrecord",
                                   "screenoptionsnetwork",
                                   "screenpopup",
                                   "screenhelp"};

// A name path below a screen node: each step names a child, "name:type" also wants its type.
struct TPart {
  const char* Screen;
  std::vector<const char*> Path;
};

const TPart Parts[] = {
    {"screenpopup", {"staticicon"}},
    {"screenpopup", {"texttitle"}},
    {"screenpopup", {"textmsg"}},
    {"screenpopup", {"buttonsample:button", "text"}},
    {"screenhelp", {"samples", "staticicon"}},
    {"screenhelp", {"samples", "textdescription"}},
    {"screenhelp", {"lines"}},
    {"screentop5", {"TopFiveList:top5", "sample", "textname"}},
    {"screentop5", {"TopFiveList:top5", "sample", "textscore"}},
    {"screentop5", {"TopFiveList:top5", "sample", "staticplayerbox"}},
    {"screentop5", {"TopFiveList:top5", "sample", "textnumber"}},
    {"screensongmenu", {"buttons", "button1", "buttontext"}},
    {"screensongmenu", {"buttons", "button2", "buttontext"}},
    {"screensongmenu", {"buttons", "button3", "buttontext"}},
    {"screenoptionsgame", {"samples", "restart"}},
    {"screenoptionsgraphics", {"samples", "restart"}},
    {"screenoptionsthemes", {"samples", "restart"}},
};

// Sections the tree reader reaches only as children: "…_N" or a bare number.
bool LooksLikeNode(const std::string& AName) {
  // rfind takes the last underscore, so for "button_1_12" only "12" is tested; with no underscore
  // the whole name must be digits. "text_3" and "7" pass, while "text_" and "text" fail, and an
  // empty name fails because Start is not below its size.
  const std::size_t Underscore = AName.rfind('_');
  const std::size_t Start = Underscore == std::string::npos ? 0 : Underscore + 1;
  if (Start >= AName.size()) return false;
  for (std::size_t I = Start; I < AName.size(); ++I)
    if (!std::isdigit(static_cast<unsigned char>(AName[I]))) return false;
  return true;
}

void Visit(const TThemeElement& ANode, std::set<std::string>& AReached) {
  // Names are lowered so that the final comparison ignores letter case on both the tree side and
  // the INI side.
  AReached.insert(LowerAscii(ANode.Data.SectionName));
  for (const auto& Child : ANode.Elements) Visit(*Child, AReached);
}

}  // namespace

void CheckThemeTree(const TIniIndex& AIni, const TThemeElement* ATop,
                    const std::function<void(const std::string&, const std::string&, const std::string&)>& AReport) {
  // A missing top node, or one with no section name, gives one finding and ends the check, because
  // every later step walks down from it.
  if (!ATop || ATop->Data.SectionName.empty()) {
    AReport("Top", "", "the theme has no element tree: every screen needs its node");
    return;
  }
  for (const char* Type : ScreenTypes) {
    // All matches are collected so the first is kept and each further one is reported under its
    // own section name; three "screensong" children give two findings.
    std::vector<const TThemeElement*> Found;
    for (const auto& Child : ATop->Elements)
      if (Child->Data.Typ == Type) Found.push_back(Child.get());
    if (Found.empty()) AReport("Top", "Type", std::string("no node of type ") + Type);
    for (std::size_t I = 1; I < Found.size(); ++I)
      AReport(Found[I]->Data.SectionName, "Type", std::string("a second node of type ") + Type);
  }
  for (const TPart& Part : Parts) {
    const TThemeElement* Node = ATop->FindByType(Part.Screen);
    // A screen whose node is missing is skipped here, since the type check above has already
    // reported it.
    if (!Node) continue;
    for (const char* Step : Part.Path) {
      const std::string S = Step;
      // "TopFiveList:top5" gives the name "TopFiveList" and the required type "top5". Without a
      // colon, substr(0, npos) keeps the whole step and no type is checked.
      const std::size_t Colon = S.find(':');
      const std::string Name = S.substr(0, Colon);
      const TThemeElement* Child = Node->Elements.GetByName(Name);
      if (!Child) {
        AReport(Node->Data.SectionName, "Name", "needs a child named \"" + Name + "\"");
        // Stopping at the first broken step means each path gives at most one finding, and steps
        // below the break are not checked.
        break;
      }
      if (Colon != std::string::npos && Child->Data.Typ != S.substr(Colon + 1)) {
        AReport(Child->Data.SectionName, "Type", "\"" + Name + "\" must be of type " + S.substr(Colon + 1));
        break;
      }
      Node = Child;
    }
  }
  // Any numbered-looking section missing from this set is one that no node under the top names as
  // a child.
  std::set<std::string> Reached;
  Visit(*ATop, Reached);
  for (const TIniSection& Section : AIni.Sections())
    if (LooksLikeNode(Section.Name) && !Reached.count(LowerAscii(Section.Name)))
      AReport(Section.Name, "", "an element section that the tree from [Top] never reaches");
}
