/*
 * Builds a tree of theme nodes from numbered sections and fills each node's data. ReadTree gives
 * each walk a fresh node budget; ReadElementTree reads a section through ReadElementData, then its
 * numbered children depth-first, tracking the path of section names to refuse cycles and deep
 * nesting. A node named "origins" becomes the template source for every section read after it.
 */
#include "ui/theme/Theme.h"

#include <algorithm>
#include <array>

#include "app/Log.h"
#include "graphics/colors/Colors.h"

namespace {

// Key and field of each animation time and delay, read in one loop so each takes the template's
// value as its default.
constexpr std::array<std::pair<const char*, float TElementData::*>, 8> AnimationTimes{{
    {"ShowAnimationDelay", &TElementData::ShowAnimationDelay},
    {"ShowAnimationTime", &TElementData::ShowAnimationTime},
    {"HideAnimationDelay", &TElementData::HideAnimationDelay},
    {"HideAnimationTime", &TElementData::HideAnimationTime},
    {"HoverAnimationDelay", &TElementData::HoverAnimationDelay},
    {"HoverAnimationTime", &TElementData::HoverAnimationTime},
    {"SelectAnimationDelay", &TElementData::SelectAnimationDelay},
    {"SelectAnimationTime", &TElementData::SelectAnimationTime},
}};

}  // namespace

// With no colour table every name gives white (1, 1, 1).
void ThemeColor(const std::string& AName, float& AR, float& AG, float& AB) {
  const TRGB RGB = Colors ? Colors->GetColor(AName) : TRGB{1, 1, 1};
  AR = RGB.R;
  AG = RGB.G;
  AB = RGB.B;
}

bool TTheme::ReadTheme() {
  // Cleared first so sections read before this tree's own "origins" node use the built-in
  // defaults, not a node of the tree being replaced.
  FThemeOriginsElement = nullptr;
  FThemeTopElement = ReadTree("Top");
  if (!FThemeTopElement) FThemeTopElement = std::make_unique<TThemeElement>();
  return true;
}

std::unique_ptr<TThemeElement> TTheme::ReadTree(const std::string& ASectionName) {
  std::vector<std::string> Path;
  FNodesLeft = MaxTreeNodes;
  return ReadElementTree(ASectionName, Path);
}

std::unique_ptr<TThemeElement> TTheme::ReadElementTree(const std::string& ASectionName,
                                                       std::vector<std::string>& APath) {
  if (!FReader.HasSection(ASectionName)) return nullptr;
  // Counted only for sections that exist; with MaxTreeNodes 10000 the first 10000 nodes are read
  // and the next one fails here.
  if (FNodesLeft-- <= 0) {
    FReader.Problem(ASectionName, "FullName",
                    "the tree has more than " + std::to_string(MaxTreeNodes) + " nodes, not read");
    return nullptr;
  }
  auto Node = std::make_unique<TThemeElement>(ReadElementData(ASectionName));
  APath.push_back(ASectionName);
  // A reference into the node's own data; it stays valid because Node is not moved until it is
  // returned.
  const std::string& Prefix = Node->Data.FullName;
  for (int N = 1;; ++N) {
    // Children are FullName plus "_1", "_2" and so on: "Top" gives "Top_1", whose children are
    // "Top_1_1"; an empty FullName gives "1", "2". The first missing number ends the list.
    const std::string Child = Prefix.empty() ? std::to_string(N) : Prefix + "_" + std::to_string(N);
    if (!FReader.HasSection(Child)) break;
    // A FullName naming an ancestor would nest the same sections for ever.
    const bool OnPath =
        std::any_of(APath.begin(), APath.end(), [&](const std::string& S) { return SameIniName(S, Child); });
    // Either case reports the problem and stops reading this node's remaining children, keeping
    // those already read.
    if (OnPath || static_cast<int>(APath.size()) >= MaxTreeDepth) {
      FReader.Problem(ASectionName, "FullName", "section " + Child + " would nest inside itself, not read");
      break;
    }
    if (auto ChildNode = ReadElementTree(Child, APath)) Node->Elements.push_back(std::move(ChildNode));
  }
  APath.pop_back();
  // Checked after the children, so only sections read after the whole origins subtree see it; a
  // later "origins" node replaces an earlier one.
  if (Node->Data.Name == "origins") {
    // Nodes read after this one take their templates from it.
    FThemeOriginsElement = Node.get();
  }
  return Node;
}

TElementData TTheme::ReadElementData(const std::string& ASectionName, const std::string& AParentFullName) const {
  (void)AParentFullName;
  const TThemeReader& R = FReader;
  const std::string& S = ASectionName;
  const std::string Origin = R.String(S, "Origin", "");
  const TThemeElement* Template = nullptr;
  // The template is the origins child whose Name equals the Origin key exactly; no match or no
  // origins node falls back to ThemeElementDefaults.
  if (!Origin.empty() && FThemeOriginsElement) Template = FThemeOriginsElement->Elements.GetByName(Origin);
  TElementData D = Template ? Template->Data : ThemeElementDefaults();

  D.SectionName = S;
  D.Origin = Origin;
  D.Name = R.String(S, "Name", D.Name);
  // FullName defaults to the section name, not the template's, so a templated section's children
  // are looked up under its own name.
  D.FullName = R.String(S, "FullName", S);
  D.Typ = R.Lower(S, "Type", D.Typ);
  R.Floats(S, D, D,
           {{"X", &TElementData::X},
            {"XS", &TElementData::XS},
            {"Y", &TElementData::Y},
            {"W", &TElementData::W},
            {"WS", &TElementData::WS},
            {"H", &TElementData::H},
            {"Z", &TElementData::Z},
            {"AlignH", &TElementData::AlignH},
            {"Alpha", &TElementData::Alpha}});
  D.Color = R.String(S, "Color", D.Color);
  ThemeColor(D.Color, D.ColR, D.ColG, D.ColB);
  // Int, Hue, Hoverable and Pressable take fixed defaults rather than the template's values.
  D.Int = R.Float(S, "Int", 1.0f);
  D.Hue = R.Float(S, "Hue", -1.0f);
  D.Animator = R.String(S, "Animator", D.Animator);
  // Runtime animation state, and Hovered, Selected and Pressed below, are zeroed so nothing
  // carries over from a template node.
  D.AnimationState = 0;
  D.AnimationTimer = 0;
  D.AnimationProgress = 0;
  // Times and delays below 0 mean nothing; they count as 0.
  for (const auto& [Key, Field] : AnimationTimes) D.*Field = std::max(0.0f, R.Float(S, Key, D.*Field));
  D.ShowAnimationType = R.String(S, "ShowAnimationType", D.ShowAnimationType);
  D.HideAnimationType = R.String(S, "HideAnimationType", D.HideAnimationType);
  D.HoverAnimationType = R.String(S, "HoverAnimationType", D.HoverAnimationType);
  D.SelectAnimationType = R.String(S, "SelectAnimationType", D.SelectAnimationType);
  D.SelectOnHover = R.Bool(S, "SelectOnHover", D.SelectOnHover);
  D.Selectable = R.Bool(S, "Selectable", D.Selectable);
  D.Visible = R.Bool(S, "Visible", D.Visible);
  D.Hoverable = R.Bool(S, "Hoverable", true);
  D.Pressable = R.Bool(S, "Pressable", true);
  D.Hovered = false;
  D.Selected = false;
  D.Pressed = false;
  D.Tex = R.String(S, "Tex", D.Tex);
  D.TexType = R.String(S, "TexType", D.TexType);
  D.Slice = R.Lower(S, "Slice", D.Slice);
  D.Shader = R.Lower(S, "Shader", D.Shader);
  D.Text = R.Text(S, "Text", D.Text, true);
  D.Font = R.Integer(S, "Font", D.Font);
  D.Size = R.Float(S, "Size", D.Size);
  D.WStyle = R.WStyle(S, "WStyle", D.WStyle);
  R.Floats(S, D, D,
           {{"Reflection", &TElementData::Reflection},
            {"ReflectionSpacing", &TElementData::ReflectionSpacing},
            {"Shadow", &TElementData::Shadow}});
  D.Effect = R.Integer(S, "Effect", D.Effect);
  return D;
}
