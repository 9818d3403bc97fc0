/*
 * Builds widget collections for the sing data boxes from theme collections. The collection is
 * built without its statics, and then each theme static is made into a widget in theme order. A
 * static that fails to build becomes a hidden placeholder, so widget N still matches theme static
 * N.
 */
#include "screens/sing/SingCollections.h"

#include "app/Log.h"

std::unique_ptr<TMenuStatic> MakeSingStatic(const TThemeStatic& AStatic, const std::string& AOwner) {
  try {
    return std::make_unique<TMenuStatic>(AStatic);
  } catch (const EWidgetError& E) {
    Log.Error(AOwner + ": " + E.what() + "; it is not drawn");
    auto Hidden = std::make_unique<TMenuStatic>();
    Hidden->FThemeStatic = AStatic;
    Hidden->FThemeStatic.Visible = false;
    CopyRecordPlace(AStatic, Hidden->FDrawObject);
    return Hidden;
  }
}

std::unique_ptr<TMenuCollection> MakeSingCollection(const TThemeCollection& ACollection, const std::string& AOwner) {
  // The statics are removed before construction so that the constructor builds none of them, and
  // one bad texture cannot abort the whole collection.
  TThemeCollection Bare = ACollection;
  Bare.Static.clear();
  auto C = std::make_unique<TMenuCollection>(Bare);
  C->FThemeCollection.Static = ACollection.Static;
  for (const TThemeStatic& S : ACollection.Static) C->Static.push_back(MakeSingStatic(S, AOwner));
  return C;
}
