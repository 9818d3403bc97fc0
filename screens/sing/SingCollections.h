#pragma once
// Theme collections of the sing elements made into widgets. A picture whose texture the skin
// cannot resolve is logged and kept hidden, so the indexes the elements use stay in place.
#include <memory>
#include <string>

#include "ui/widgets/MenuCollection.h"

std::unique_ptr<TMenuCollection> MakeSingCollection(const TThemeCollection& ACollection, const std::string& AOwner);
// A static made from a theme record, or a hidden one when its texture cannot be resolved.
std::unique_ptr<TMenuStatic> MakeSingStatic(const TThemeStatic& AStatic, const std::string& AOwner);
