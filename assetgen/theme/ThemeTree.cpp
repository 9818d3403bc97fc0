// The element tree: "Top" with the origins node first (templates must be read before their users),
// then one node per screen, holding the named parts that the screens look up.
#include "assetgen/theme/ThemeParts.h"

namespace {

using namespace Style;

struct TNode {
  TIniOutSection& S;
  std::string FullName;
  int Children = 0;
};

class TTreeWriter {
 public:
  explicit TTreeWriter(TThemeModel& AModel) : M(AModel) {}

  // A child of AParent; its own children are named by AFullName (or by its section name).
  TNode Child(TNode& AParent, const std::string& AName, const std::string& AType, const std::string& AFullName = {}) {
    const std::string Section = AParent.FullName + "_" + std::to_string(++AParent.Children);
    TIniOutSection& S = M.Section(Section);
    S.Set("Name", AName);
    if (!AType.empty()) S.Set("Type", AType);
    if (!AFullName.empty()) S.Set("FullName", AFullName);
    return {S, AFullName.empty() ? Section : AFullName};
  }
  TNode Text(TNode& AParent, const std::string& AName, float AX, float AY, float ASize, const std::string& AColor,
             const std::string& AText = {}, float AAlign = 0) {
    TNode N = Child(AParent, AName, "text");
    N.S.Set("X", AX).Set("Y", AY).Set("Size", ASize).Set("Color", AColor).Set("AlignH", AAlign);
    if (!AText.empty()) N.S.Set("Text", AText);
    return N;
  }
  TNode Static(TNode& AParent, const std::string& AName, const std::string& ATex, float AX, float AY, float AW,
               float AH, const std::string& AColor = "White") {
    TNode N = Child(AParent, AName, "static");
    N.S.Set("Tex", M.Tex(ATex)).Set("TexType", "RGBA").Set("X", AX).Set("Y", AY).Set("W", AW).Set("H", AH);
    N.S.Set("Color", AColor);
    return N;
  }
  TThemeModel& M;
};

void FadeIn(TIniOutSection& S, float ATime = 0.25f) {
  S.Set("ShowAnimationType", "fade in").Set("ShowAnimationTime", ATime);
  S.Set("HideAnimationType", "fade out").Set("HideAnimationTime", ATime);
}

void Popup(TTreeWriter& W, TNode& Screen) {
  FadeIn(Screen.S, 0.2f);
  Screen.S.Set("Visible", 0);
  W.Static(Screen, "staticshade", "Shade", 0, 0, 800, 600, Ink).S.Set("Alpha", 0.85);
  W.Static(Screen, "staticpanel", "PanelPopup", 200, 176, 400, 248, AccentDeep).S.Set("Alpha", 0.95);
  W.Static(Screen, "staticicon", "IconQuestion", 224, 200, 48, 48, Accent);
  W.Text(Screen, "texttitle", 288, 208, Heading, TextMain).S.Set("Font", FontBold);
  W.Text(Screen, "textmsg", 224, 264, Body, TextMain).S.Set("W", 352).Set("WStyle", "MultiLine");
  TNode Button = W.Child(Screen, "buttonsample", "button", "PopupButton");
  Button.S.Set("Tex", W.M.Tex("ButtonWide")).Set("TexType", "RGBA").Set("X", 355).Set("Y", 352).Set("W", 90);
  Button.S.Set("H", 48).Set("Color", AccentDark).Set("Selectable", 1).Set("SelectOnHover", 1);
  Button.S.Set("SelectAnimationType", "button select").Set("SelectAnimationTime", 0.15);
  // Copies stand 130 units apart, which shrink to 97.5 on a 16:9 screen (the spread is aspect
  // corrected, the width is not): 90 wide leaves a gap at both aspects.
  W.Text(Button, "text", 45, 12, Label, TextMain, {}, 1).S.Set("Font", FontBold);
}

void Help(TTreeWriter& W, TNode& Screen) {
  Screen.S.Set("Visible", 0);
  // The screen below is dimmed as under the popup, so its header does not show through the panel.
  W.Static(Screen, "staticshade", "Shade", 0, 0, 800, 600, Ink).S.Set("Alpha", 0.85);
  W.Static(Screen, "staticpanel", "PanelLarge", 40, 40, 720, 520, Ink).S.Set("Alpha", 1);
  W.Text(Screen, "texttitle", 72, 56, Heading, TextMain, "SING_LEGEND_HELP").S.Set("Font", FontBold);
  TNode Samples = W.Child(Screen, "samples", "samples");
  Samples.S.Set("Visible", 0);
  W.Static(Samples, "staticicon", "ButtonNavi", 72, 112, 64, 32);
  W.Text(Samples, "textdescription", 72, 116, Body, TextMain);
  W.Child(Screen, "lines", "", "HelpLines");
}

void Top5(TTreeWriter& W, TNode& Screen) {
  // The screen is all elements: its own background, header and legend, then the list.
  W.Static(Screen, "staticbackground", "BGTop5", 0, 0, 800, 600).S.Set("TexType", "Plain");
  W.Static(Screen, "staticheader", "HeaderBar", 0, 0, 800, 72, AccentDeep).S.Set("Alpha", 0.9);
  W.Static(Screen, "staticheaderline", "HeaderLine", 0, 70, 800, 4, Accent);
  W.Text(Screen, "texttitle", Margin, HeaderY, Heading, TextMain, "SING_TOP_5_CHARTS").S.Set("Font", FontBold);
  W.Text(Screen, "textdifficulty", 760, 48, Caption, Highlight, {}, 2);
  W.Text(Screen, "textartisttitle", 400, 92, Label, TextMain, {}, 1).S.Set("Font", FontBold);
  W.Static(Screen, "staticlegend", "LegendBar", 0, LegendY, 800, 40, Ink).S.Set("Alpha", 0.85);
  W.Text(Screen, "textlegendselect", Margin, LegendY + 10, Caption, TextDim, "SING_LEGEND_SELECT");
  W.Text(Screen, "textlegendesc", Margin + 160, LegendY + 10, Caption, TextDim, "SING_LEGEND_ESC");

  TNode List = W.Child(Screen, "TopFiveList", "top5", "Top5List");
  List.S.Set("X", 120).Set("Y", 140).Set("ShowAnimationType", "fade in").Set("ShowAnimationTime", 0.3);
  TNode Sample = W.Child(List, "sample", "topfiveplayer", "Top5Sample");
  Sample.S.Set("Visible", 0);
  // A row with a square box for the place number, or the profile's avatar in its place.
  W.Static(Sample, "staticrow", "Top5Box", 0, 0, 560, 44, AccentDeep).S.Set("Alpha", 0.85);
  W.Static(Sample, "staticplayerbox", "Top5Number", 4, 4, 36, 36, AccentDark);
  W.Text(Sample, "textnumber", 22, 8, Label, Highlight, {}, 1).S.Set("Font", FontBold);
  W.Text(Sample, "textname", 56, 8, Label, TextMain);
  W.Text(Sample, "textscore", 540, 8, Label, TextMain, {}, 2).S.Set("Font", FontBold);
}

// Sing, free singing, top five and the medley, with a line under them that says how many songs
// of the category can be in a medley.
void SongMenu(TTreeWriter& W, TNode& Screen) {
  W.Static(Screen, "staticpanel", "PanelPopup", 240, 168, 320, 304, AccentDeep).S.Set("Alpha", 0.95);
  TNode Buttons = W.Child(Screen, "buttons", "", "SongMenuButtons");
  for (int I = 1; I <= 4; ++I) {
    TNode Button = W.Child(Buttons, "button" + std::to_string(I), "button");
    Button.S.Set("Tex", W.M.Tex("ButtonWide")).Set("TexType", "RGBA").Set("X", 264).Set("Y", 128 + 64 * I);
    Button.S.Set("W", 272).Set("H", 48).Set("Color", AccentDark).Set("Selectable", 1).Set("SelectOnHover", 1);
    Button.S.Set("SelectAnimationType", "button select").Set("SelectAnimationTime", 0.15);
    W.Text(Button, "buttontext", 136, 12, Label, TextMain, {}, 1).S.Set("Font", FontBold);
  }
  W.Text(Screen, "textmedley", 400, 440, Caption, TextDim, {}, 1);
}

void Samples(TTreeWriter& W, TNode& Screen) {
  TNode Samples = W.Child(Screen, "samples", "samples");
  Samples.S.Set("Visible", 0);
  // Left of the back button, on its row.
  W.Text(Samples, "restart", Margin, 508, Body, Highlight, "SING_OPTIONS_RESTART", 0);
}

// The calibration overlay of the sound options, made from its sample while a calibration runs.
// The clicks and the onsets heard are marked along the track as they arrive (copies of the two
// samples of its own).
void Calibration(TTreeWriter& W, TNode& Screen) {
  TNode Samples0 = W.Child(Screen, "samples", "samples");
  Samples0.S.Set("Visible", 0);
  TNode C = W.Child(Samples0, "calibration", "");
  W.Static(C, "staticshade", "Shade", 0, 0, 800, 600, Ink).S.Set("Alpha", 0.85);
  W.Static(C, "staticpanel", "PanelLarge", 64, 136, 672, 328, AccentDeep).S.Set("Alpha", 0.95);
  W.Text(C, "texttitle", 96, 156, Heading, TextMain, "SING_OPTIONS_SOUND_CALIBRATION").S.Set("Font", FontBold);
  W.Text(C, "texthint", 96, 204, Body, TextMain, "SING_OPTIONS_SOUND_CALIBRATION_HINT")
      .S.Set("W", 608)
      .Set("WStyle", "MultiLine");
  W.Static(C, "statictrack", "Shade", 96, 318, 608, 4, TextDim);
  W.Child(C, "marks", "", "CalibrationMarks");
  W.Text(C, "textstatus", 96, 368, Body, Highlight).S.Set("W", 608).Set("WStyle", "MultiLine").Set("Font", FontBold);
  W.Text(C, "textaction", 96, 416, Body, TextMain).S.Set("W", 608);
  TNode Samples = W.Child(C, "samples", "samples");
  Samples.S.Set("Visible", 0);
  // A click above the track, an onset below it; X is the track's start, moved by the time.
  W.Static(Samples, "staticclick", "Shade", 96, 292, 3, 24, TextMain);
  W.Static(Samples, "staticonset", "Shade", 96, 324, 3, 24, Accent);
}

}  // namespace

void AddElementTree(TThemeModel& AModel) {
  TTreeWriter W(AModel);
  TNode Top{AModel.Section("Top", "the element tree"), "Top"};
  TNode Origins = W.Child(Top, "origins", "", "Origins");
  W.Text(Origins, "TextBody", 0, 0, Body, TextMain);
  W.Text(Origins, "TextHeading", 0, 0, Heading, TextMain).S.Set("Font", FontBold);
  const char* Screens[] = {
      "Loading",       "Main",          "Mode",          "MicrophoneCount", "PlayerCount",     "Name",
      "Level",         "NowPlaying",    "Song",          "SongMenu",        "Jukebox",         "Sing",
      "Score",         "Top5",          "Options",       "OptionsGame",     "OptionsGraphics", "OptionsSound",
      "OptionsLyrics", "OptionsThemes", "OptionsRecord", "OptionsNetwork",  "Popup",           "Help"};
  for (const char* Name : Screens) {
    std::string Type = std::string("screen") + Name;
    for (char& C : Type) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    TNode Screen = W.Child(Top, Type, Type, std::string("Screen") + Name);
    const std::string N = Name;
    if (N == "Song" || N == "Jukebox") W.Child(Screen, "particles", "particles").S.Set("Visible", 0);
    if (N == "SongMenu") SongMenu(W, Screen);
    if (N == "Top5") Top5(W, Screen);
    if (N == "OptionsGame" || N == "OptionsGraphics" || N == "OptionsThemes") Samples(W, Screen);
    if (N == "OptionsSound") Calibration(W, Screen);
    if (N == "Popup") Popup(W, Screen);
    if (N == "Help") Help(W, Screen);
  }
}
