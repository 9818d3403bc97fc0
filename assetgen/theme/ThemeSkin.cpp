// Every picture of the skin, registered under the texture name the sections use.
#include "assetgen/theme/Pictures.h"
#include "assetgen/theme/ThemeParts.h"

// Registers each skin picture through M.Picture, which takes a name, a format and a drawer that
// runs later. It also adds further names for existing pictures with Alias, and names the skin has
// but this model never draws with External. Tex throws for any name not registered here, so this
// must run before any section asks for a texture.
void AddSkinPictures(TThemeModel& M) {
  // Backgrounds, one accent per group of screens.
  const std::pair<const char*, unsigned> Backgrounds[] = {
      {"BGLoading", 0x3A6FF0}, {"BGMain", 0x3A6FF0}, {"BGSetup", 0x7A4FE0},  {"BGSong", 0x2FA7C8},
      {"BGScore", 0xE0A030},   {"BGTop5", 0xE07A30}, {"BGOptions", 0x3FA07A}};
  // Each background gets the next variant number, so the seven backgrounds get 0 to 6 (BGSetup
  // gets 2), even where two share an accent. The value is taken when the lambda is built, not when
  // it draws.
  int Variant = 0;
  // The init-captures copy the loop's bindings into each lambda, because the lambda runs after the
  // loop has ended.
  for (const auto& [Name, Accent] : Backgrounds)
    M.Picture(Name, pfJpeg, [Accent = Accent, V = Variant++] { return DrawBackground(Accent, V); });

  // Plates and bars, drawn white so the sections' colours tint them.
  M.Picture("ButtonWide", pfPng, [] { return DrawPlate(320, 64, 16); });
  M.Picture("ButtonTile", pfPng, [] { return DrawPlate(160, 160, 20); });
  M.Picture("PanelWide", pfPng, [] { return DrawPlate(512, 192, 20); });
  M.Picture("PanelTall", pfPng, [] { return DrawPlate(256, 384, 20); });
  M.Picture("PanelPopup", pfPng, [] { return DrawPlate(400, 248, 20); });
  M.Picture("PanelLarge", pfPng, [] { return DrawPlate(736, 520, 24); });
  M.Picture("SingScoreBG", pfPng, [] { return DrawPlate(200, 80, 16); });
  M.Picture("Top5Box", pfPng, [] { return DrawPlate(560, 44, 12); });
  M.Picture("Top5Number", pfPng, [] { return DrawPlate(36, 36, 8); });
  M.Picture("SelectBG", pfPng, [] { return DrawPlate(480, 48, 12); });
  M.Picture("SelectOptionBG", pfPng, [] { return DrawPlate(160, 40, 10); });
  M.Picture("HeaderBar", pfPng, [] { return DrawFlat(16, 72); });
  M.Picture("HeaderLine", pfPng, [] { return DrawBar(256, 4); });
  M.Picture("LegendBar", pfPng, [] { return DrawFlat(16, 40); });
  M.Picture("Shade", pfPng, [] { return DrawFlat(8, 8); });
  M.Picture("LyricsBand", pfPng, [] { return DrawBand(16, 128); });
  M.Picture("ProgressBar", pfPng, [] { return DrawBar(512, 32); });
  // The loading screen tints the same picture twice, ProgressBarBG in Panel and ProgressBar in
  // Accent, so one drawn file serves both names.
  M.Alias("ProgressBarBG", "ProgressBar");
  M.Picture("TimeBar", pfPng, [] { return DrawBar(512, 24); });
  // The sing screen's time bar uses this second name for the same bar picture.
  M.Alias("TimeBarBG", "TimeBar");

  // Icons.
  const std::pair<const char*, const char*> Icons[] = {{"IconSing", "sing"},
                                                       {"IconJukebox", "jukebox"},
                                                       {"IconOptions", "options"},
                                                       {"IconExit", "exit"},
                                                       {"IconNormal", "normal"},
                                                       {"IconParty", "party"},
                                                       {"IconTournament", "tournament"},
                                                       {"IconMicrophone", "microphone"},
                                                       {"IconPlayer", "player"},
                                                       {"IconEasy", "easy"},
                                                       {"IconMedium", "medium"},
                                                       {"IconHard", "hard"},
                                                       {"IconDynamic", "dynamic"},
                                                       {"IconGame", "game"},
                                                       {"IconGraphics", "graphics"},
                                                       {"IconSound", "sound"},
                                                       {"IconLyrics", "lyrics"},
                                                       {"IconThemes", "themes"},
                                                       {"IconRecord", "record"},
                                                       {"IconNetwork", "network"},
                                                       {"IconQuestion", "question"},
                                                       {"IconError", "error"},
                                                       {"IconInfo", "info"},
                                                       {"SongIconHardDisk", "harddisk"},
                                                       {"SongIconNotes", "notes"},
                                                       {"SongIconVideo", "video"},
                                                       {"ArrowLeft", "left"},
                                                       {"ArrowRight", "right"},
                                                       {"Logo", "logo"},
                                                       {"AvatarDefault", "avatar"}};
  // Each icon is drawn from its glyph key, and the key is copied into the lambda for the later
  // draw.
  for (const auto& [Name, Glyph] : Icons) M.Picture(Name, pfPng, [Glyph = Glyph] { return DrawIcon(Glyph); });
  // The song list's lyrics icon reuses the options icon's picture rather than drawing its own.
  M.Alias("SongIconLyrics", "IconLyrics");

  // Key caps of the help screen and the legend.
  const std::pair<const char*, const char*> Keys[] = {
      {"ButtonNavi", "navi"}, {"ButtonUD", "updown"}, {"ButtonAZ", "A-Z"}, {"ButtonF2", "F2"}, {"ButtonF3", "F3"}};
  for (const auto& [Name, Label] : Keys) M.Picture(Name, pfPng, [Label = Label] { return DrawKeyCap(Label); });
  // The legend's key cap is the navigation key cap under a second name.
  M.Alias("LegendKey", "ButtonNavi");

  // Score cards and bars; the score screen appends the player number to these names and tints
  // each player's pictures in the player's hue, so every player has files of their own (a tint
  // belongs to a texture file).
  const std::pair<const char*, std::function<TImage()>> ScorePictures[] = {
      {"ScoreCard", [] { return DrawPlate(240, 400, 20, false, 0x2A4C9A, 0x142650); }},
      {"ScoreBarFrame", [] { return DrawPlate(32, 256, 12, true, 0xA8C4FF); }},
      {"ScoreBarCap", [] { return DrawBar(32, 16, 0x8CB0FF, 0x4A78E0); }},
      {"ScoreBar", [] { return DrawBar(32, 64, 0x5F8FF0, 0x2F55B0); }}};
  // Each score picture is registered seven times with the same drawer. The bare name is used by
  // the card templates, and Name1 to Name6 (for example "ScoreBar3") are used by the screen per
  // player, so each player's tint lands on a file of its own.
  for (const auto& [Name, Draw] : ScorePictures) {
    M.Picture(Name, pfPng, Draw);
    for (int P = 1; P <= 6; ++P) M.Picture(Name + std::to_string(P), pfPng, Draw);
  }
  M.Picture("ScoreMark", pfPng, [] { return DrawBar(16, 16); });

  // The plain function converts to the std::function the model stores, just like the lambdas
  // above.
  M.Picture("SongCover", pfPng, DrawCoverPlaceholder);

  // The note-lane pictures come from gen_skin_textures; the rest the game draws itself.
  for (const char* Name : {"GrayLeft", "GrayMid", "GrayRight", "NoteBGLeft", "NoteBGMid", "NoteBGRight", "Ball"})
    M.External(Name, std::string(Name) + ".bmp");
  // Unlike the loop above, which gives Name + ".bmp" (for example "Ball.bmp"), these three
  // externals name a .jpg file.
  M.External("NoteStar", "NoteStar.jpg");
  M.External("NoteStarStrip", "NoteStarStrip.jpg");  // 16 frames of the sparkle
  M.External("LineBonus", "LineBonus.jpg");
  for (const char* Name :
       {"PopupForm", "PopupForm2", "PopupSongMenuBG", "Button", "SongSelectionInfo", "SongSelectionBG", "SingLine"}) {
    // The skin value here is the name in lower case with no extension, so "PopupSongMenuBG"
    // becomes "popupsongmenubg".
    std::string Lower = Name;
    // The cast to unsigned char keeps std::tolower defined for chars with the high bit set.
    for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    M.External(Name, Lower);
  }
}

// Sections are written in the order they are created, so calling this before the templates and
// screens puts [Theme] and [Colors] ahead of them.
void AddThemeHeader(TThemeModel& M) {
  M.Section("Theme").Set("Version", "1.1.2").Set("Name", "Modern").Set("Hue", 0);
  // Colour roles of the theme; accents come from the colour option ("Color..." shades).
  TIniOutSection& C = M.Section("Colors", "colour roles: R G B, 0..255");
  C.Set("White", "255 255 255").Set("Black", "0 0 0").Set("Gray", "128 128 128").Set("GrayLight", "191 191 191");
  C.Set("Ink", "12 16 28").Set("Panel", "30 38 56").Set("TextMain", "242 244 248").Set("TextDim", "154 163 181");
  C.Set("Gold", "255 210 90");
  // Sparkles over golden notes and a soft drift on the song selection.
  TIniOutSection& E1 = M.Section("Effect1", "particle effects");
  // Effect1 spawns anywhere across the 800-wide bottom edge and moves upward (negative dY) while
  // fading. Effect2 below starts at the top edge and moves down, fainter and less often (Chance
  // 0.2 against 0.4).
  E1.Set("Enabled", "yes").Set("Chance", 0.4).Set("X", 0).Set("XRandom", 800).Set("Y", 600).Set("dY", -1);
  E1.Set("dYRandom", 2).Set("A", 0.6).Set("dA", -0.3).Set("Color", "Gold").Set("W", 8).Set("H", 8);
  TIniOutSection& E2 = M.Section("Effect2");
  E2.Set("Enabled", "yes").Set("Chance", 0.2).Set("X", 0).Set("XRandom", 800).Set("Y", 0).Set("dY", 1);
  E2.Set("dYRandom", 1).Set("A", 0.4).Set("dA", -0.2).Set("Color", "White").Set("W", 6).Set("H", 6);
}

// The call order matters: pictures first so every later Tex call can find its name, then the
// header, the selector templates and the element tree, and the screens last. The order of the
// calls is the order of the sections in the written theme.
TThemeModel BuildModernTheme() {
  TThemeModel M;
  AddSkinPictures(M);
  AddThemeHeader(M);
  AddSelectTemplate(M);
  AddElementTree(M);
  AddMenuScreens(M);
  AddSongScreens(M);
  AddSingScreens(M);
  return M;
}
