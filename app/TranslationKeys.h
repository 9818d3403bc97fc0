#pragma once
// The translation keys the program shows. Every one needs a text in Languages/English.ini;
// code that shows a new key adds it here.
#include <string>
#include <vector>

// The keys of menus, popups, help pages, ratings and the theme's texts (without the registry's).
const std::vector<std::string>& TranslationKeys();
// TranslationKeys() and the translate names of the option registry's built-in settings.
std::vector<std::string> UsedTranslationKeys();
