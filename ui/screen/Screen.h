#pragma once
// The base of every full screen: theme-tree children, owned lists of record-mode widgets, the
// keyboard focus over its interactions, the mouse pipeline and the depth-sorted drawing pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/platform/Events.h"
#include "graphics/textures/TextureEntry.h"
#include "ui/element/Element.h"
#include "ui/screen/DebugOverlay.h"
#include "ui/screen/Interaction.h"
#include "ui/select/Select.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuCollection.h"

class TThemeElement;
struct TThemeBasic;

struct TObjectSorted {
  float Z = 0;
  int Typ = 0;  // 0 static, 1 button, 2 select, 3 text, 4 collection, 6 note lane, 7 sing data, 8 score
  void* Obj = nullptr;
  int Order = 0;  // collection order, keeps equal depths stable
};

class TScreen : public TElement, public TEventReceiver {
 public:
  TScreen();
  // With a node, the screen takes its name and builds one child per child node; with none it
  // has no theme-tree children.
  explicit TScreen(const TThemeElement* AThemeElement);
  ~TScreen() override;

  // Widget lists; each returns the index of the new widget.
  void AddBackground(const TThemeBackground& ABackground);
  int AddStatic(const TThemeStatic& AStatic);
  int AddText(const TThemeText& AText);
  int AddButton(const TThemeButton& AButton);
  int AddButton(float AX, float AY, float AW, float AH, const std::string& AName);
  int AddSelect(const TThemeSelect& ASelect, int* AData, int ACategoryNum, int AOptionNum);
  int AddCollection(const TThemeCollection& ACollection);
  void AddInteraction(TInteractionType AType, int ANum, int AKeyLeft = 0, int AKeyRight = 0, int AKeyUp = 0,
                      int AKeyDown = 0);
  void RemoveButtons();

  // Focus.
  void SetInteraction(int ANum);
  int Interaction() const { return SelInteraction; }
  virtual void InteractNext();
  virtual void InteractPrev();
  virtual void InteractKey(int AKey);
  // An arrow key moves the focus along the focused interaction's keys (left, right, up, down);
  // false for other keys.
  bool InteractArrow(int AKey);
  // Up (and Left, with AWithSides) focuses the previous interaction, Down (Right) the next; false
  // for other keys.
  bool InteractStep(int AKey, bool AWithSides = false);
  void InteractInc();
  void InteractDec();
  int InteractAt(float AX, float AY) const;
  static bool InRegion(float AX, float AY, const TRecS& ARect);

  // Input (the event router calls these).
  bool Visible() const override { return ElementData.Visible; }
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouse(int AAction, int AX, int AY) override;
  virtual void ParseMouseOver(int AI, float AX, float AY);
  virtual bool ParseMouseLeftClick(int AI, float AX, float AY);
  bool ParseMouseRightClick() override;
  virtual void ParseMouseLeftClickUp(float, float) {}
  virtual void ParseMouseScroll(int AI, bool AUp);

  // Life cycle and drawing.
  void Show(bool AFast) override;
  void ShowFinish() override;
  virtual void SetAnimationProgress(float) {}
  void FadeTo(TScreen* AScreen);
  void OnColorChange();
  void View(float AX, float AY) override;
  virtual void DrawBG();
  virtual void DrawFG();
  virtual void DrawDebug();
  // The depth-sorted pass: 0 all widgets, 1 depths below 0, 2 depths of 0 or more.
  void DrawSorted(int APass);
  // For the script's state dump: a popup's mode name ("pmQuit"), and the members a screen adds.
  virtual std::string PopupModeName() const { return {}; }
  virtual void DumpState(nlohmann::json&) const {}
  // The theme type this screen was made for ("screenmain"); empty for screens made in code.
  std::string ThemeType;

  TDrawObject FBackgroundTexture;
  bool FBlurBg = false;
  int FAnimationState = 0;
  float FAnimationProgress = 0;
  std::function<void()> FOnDebugChange;
  std::vector<std::unique_ptr<TElement>> FMenuScores, FSingNotes, FSingData;
  const TThemeBasic* pBasic = nullptr;
  int StaticVignette = -1, CollectionLegend = -1;
  std::vector<TInteract> Interactions;
  std::vector<std::unique_ptr<TMenuStatic>> Static;
  std::vector<std::unique_ptr<TMenuText>> Text;
  std::vector<std::unique_ptr<TMenuButton>> Button;
  std::vector<std::unique_ptr<TSelect>> Selects;
  std::vector<std::unique_ptr<TMenuCollection>> Collection;
  int SelInteraction = -1;
  int Fade = 0;
  bool FShowFinish = false;

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  // Whether interaction AIndex can take the focus (buttons that are not Selectable cannot).
  bool FocusAllowed(int AIndex) const;
  void SelectWidget(int AIndex, bool AValue);
  // The widget of interaction AIndex when it is a button (a select), else nullptr.
  TMenuButton* ButtonAt(int AIndex) const;
  TSelect* SelectAt(int AIndex) const;

 private:
  std::vector<TObjectSorted> FSorted;  // kept between frames, so sorting allocates nothing
};

// The figures the debug overlay prints (installed by the game; empty figures otherwise).
extern std::function<TDebugFigures()> DebugFiguresSource;
