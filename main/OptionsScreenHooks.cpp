// The options screens' hooks: sounds, popups, shader quality, audio buffer, skins, colours and
// the capture devices, reached through the services TMain owns.
#include "main/ScreenHooks.h"

#include "app/Options.h"
#include "audio/Music.h"
#include "audio/MusicBass.h"
#include "audio/MusicOptionsContext.h"
#include "audio/calibrate/CalibrationRun.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/shaders/Cg.h"
#include "graphics/textures/TextureManager.h"
#include "screens/options/OptionsHooks.h"
#include "screens/options/OptionsPage.h"
#include "screens/popup/ScreenPopup.h"
#include "ui/display/Display.h"
#include "ui/display/Screens.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/WidgetBackend.h"

namespace {

// True only when Music exists and reports msInitialized. The buffer size, calibration and
// capture-device hooks need this stricter test, while the plain sounds only need Music to exist.
bool MusicReady() { return Music && Music->State() == msInitialized; }

// A screen takes the new theme colour: its record widgets and its element tree.
void Recolor(TScreen& AScreen) {
  AScreen.OnColorChange();
  AScreen.Recolor();
}

// Each hook tests the global service when it is called, not when it is installed, so hooks
// installed before Music exists do nothing until it appears.
void InstallSounds(TOptionsHooks& H) {
  H.PlayStart = [] {
    if (Music) Music->PlayStart();
  };
  H.PlayBack = [] {
    if (Music) Music->PlayBack();
  };
  H.PlayOption = [] {
    if (Music) Music->PlayOption();
  };
  H.SetBufferSize = [](int AMilliseconds) {
    if (MusicReady()) Music->SetBufferSize(AMilliseconds);
  };
  // The clicks go through the game's own output; the first singer's device and channel listen.
  H.StartCalibration = [](std::string& AError) -> std::unique_ptr<TCalibrationRun> {
    // The caller gets the reason in AError instead of a bare null.
    if (!MusicReady() || !Music->Engine()) {
      AError = "the audio engine is not running";
      return nullptr;
    }
    // The run listens on the engine's layer, using a default click series and the path
    // FirstSingerPath picks from the current card list.
    auto Run = std::make_unique<TCalibrationRun>(Music->Engine()->Layer(), TClickSeries{},
                                                 FirstSingerPath(TMusicOptionsContext().CardList()));
    // When Start fails, the unique_ptr frees the run on return and AError holds the reason Start
    // gave.
    if (!Run->Start(AError)) return nullptr;
    return Run;
  };
}

// Each popup hook looks up the popup screen at call time, so before the screens are loaded it does
// nothing.
void InstallPopups(TOptionsHooks& H) {
  H.ScreenByType = [](const std::string& AType) { return Screens ? Screens->ByType(AType) : nullptr; };
  H.ShowRestartPopup = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowRestartPopup();
  };
  H.ShowNoPixelShader = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowNoPixelShaderAvailable();
  };
  H.ShowQualityReduced = [](int AQuality) {
    if (TScreenPopup* P = PopupScreen()) P->ShowQualityReduced(AQuality);
  };
  H.ShowSaveFailed = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowSaveFailed();
  };
  // "No" to the restart question puts back what the current options screen changed.
  PopupHooks().RevertOptions = [] {
    // The dynamic_cast gives null unless the current screen is an options page, so this answer has
    // no effect on any other screen.
    if (auto* Page = Display ? dynamic_cast<TScreenOptionsPage*>(Display->ActualScreen) : nullptr)
      Page->ActionRevertChanges();
  };
}

void InstallLooks(TOptionsHooks& H) {
  H.PixelShaderAvailable = [] { return Cg && Cg->IsPixelShaderAvailable(); };
  // Without Cg the requested quality comes back unchanged; otherwise SetQualityAutoLow decides the
  // result.
  H.SetQualityAutoLow = [](int AQuality) { return Cg ? Cg->SetQualityAutoLow(AQuality) : AQuality; };
  H.SkinsOfTheme = [](const std::string& ATheme) {
    // Without Skin the theme has no skins to offer and an empty list is returned.
    return Skin ? Skin->OnThemeChange(&ATheme) : std::vector<std::string>();
  };
  // The preview recolours only the themes screen: its background and its widgets.
  H.PreviewColor = [](TScreen& AScreen) {
    // The colour is read from Options->Settings.Color, so the caller must store the chosen colour
    // there before calling.
    if (!Colors || !Options) return;
    Colors->SetThemeColor(Options->Settings.Color);
    // Only a screen whose theme names a background texture gets that file reloaded under the new
    // colour.
    if (AScreen.pBasic && !AScreen.pBasic->Background.Tex.empty()) {
      IWidgetBackend& B = WidgetBackend();
      B.ReloadTexture(B.TextureFile(AScreen.pBasic->Background.Tex), -1);
    }
    Recolor(AScreen);
  };
  // Unlike the preview, this reloads every coloured texture and recolours every screen in
  // ScreenStepTable.
  H.ApplyColor = [] {
    if (!Colors || !Options) return;
    Colors->SetThemeColor(Options->Settings.Color);
    if (TextureManager) TextureManager->ReloadAllColored();
    if (!Screens) return;
    // Screens not created yet give null from ByType and are skipped.
    for (const TScreenStep& Step : ScreenStepTable())
      if (TScreen* S = Screens->ByType(Step.Type)) Recolor(*S);
  };
}

void InstallCapture(TOptionsHooks& H) {
  H.SoundCards = [] {
    std::vector<std::string> Names;
    if (!MusicReady()) return Names;
    // GetSoundCardCount is asked again on each pass; each index from 0 up to that count gives one
    // name.
    for (int I = 0; I < Music->GetSoundCardCount(); ++I) Names.push_back(Music->GetSoundCardDescription(I));
    return Names;
  };
  H.SoundCardInputs = [](int ACard) {
    std::vector<std::string> Names;
    if (!MusicReady()) return Names;
    for (int I = 0; I < Music->GetSoundCardInputCount(ACard); ++I)
      Names.push_back(Music->GetSoundCardInputName(ACard, I));
    return Names;
  };
  H.TestRecordConfiguration = [](int& ACard1, int& ACard2, int& APlayer) {
    // The three values are in/out references passed straight to Music. When Music is not ready the
    // result is 0 and they stay untouched.
    return MusicReady() ? Music->TestForProperConfiguration(ACard1, ACard2, APlayer) : 0;
  };
}
}  // namespace

// The four parts all write into the one table from OptionsHooks(), so a second call replaces the
// earlier hooks.
void InstallOptionsHooks() {
  TOptionsHooks& H = OptionsHooks();
  InstallSounds(H);
  InstallPopups(H);
  InstallLooks(H);
  InstallCapture(H);
}
