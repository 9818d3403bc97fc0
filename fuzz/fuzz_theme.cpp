// The theme loader must take any theme text: loading never crashes or hangs (cyclic trees,
// bad numbers, odd names), and every screen's element tree builds and animates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/MessageBox.h"
#include "graphics/colors/Colors.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/Themes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const bool Quiet = [] {
    SetMessageSink([](const std::string&, const std::string&) {});
    Colors = std::make_unique<TColors>();
    return true;
  }();
  (void)Quiet;
  TThemes Loaded;
  const std::string_view Bytes(reinterpret_cast<const char*>(AData), ASize);
  if (!Loaded.LoadThemeIndex(TIniIndex(Bytes), "fuzz/Themes/fuzz.ini", 0) || !Loaded.ThemeNew) return 0;
  for (const auto& Screen : Loaded.ThemeNew->Top()->Elements) {
    auto Element = TElementFactory::CreateFromThemeElement(*Screen);
    Element->Show(false);
    Element->Hover();
    Element->Select();
    for (int Frame = 0; Frame < 4; ++Frame) Element->Model(0.25f);
    Element->Hide(false);
    Element->Model(0.5f);
    Element->DisplayRect();
  }
  return 0;
}
