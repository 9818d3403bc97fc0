#include "screens/options/ScreenOptionsSound.h"

#include "audio/Music.h"
#include "screens/options/OptionsHooks.h"

TScreenOptionsSound::TScreenOptionsSound(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsSound", "OptionsSound") {
  using S = TOptionsSettings;
  AddOptionSelects({{"MicBoost", &S::MicBoost, 2, 0},
                    {"ClickAssist", &S::ClickAssist, 2, 1},
                    {"BeatClick", &S::BeatClick, 2, 2},
                    {"Threshold", &S::Threshold, 2, 3},
                    {"Echo", &S::Echo, 2, 4},
                    {"PreviewVolume", &S::PreviewVolume, 2, 5},
                    {"Buffer", &S::Buffer, 2, 6}});
}

void TScreenOptionsSound::SelectChanged(int ASelect) {
  if (ASelect == FSelectBuffer) {
    const int Index = Options->Settings.Buffer;
    CallHook(OptionsHooks().SetBufferSize, BufferSettingToMs(Index, Options->GetSettingIniName(2, 6, Index)));
  }
  TScreenOptionsPage::SelectChanged(ASelect);
}
