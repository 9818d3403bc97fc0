/*
 * Maps theme type names to factory functions that make a default-built widget of each class.
 */
#include "ui/widgets/WidgetTypes.h"

#include "ui/element/ElementFactory.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuElements.h"

namespace {
template <typename T>
void Register(const char* AType) {
  // Each factory builds a fresh default object; its data comes later through the element code.
  TElementFactory::RegisterType(AType, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterWidgetTypes() {
  Register<TMenuStatic>("static");
  Register<TMenuText>("text");
  Register<TMenuButton>("button");
  Register<TMenuQuad>("quad");
  Register<TMenuEffect>("effect");
  Register<TMenuBackground>("background");
  Register<TMenuParticles>("particles");
  Register<TMenuSamples>("samples");
}
