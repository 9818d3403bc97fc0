#pragma once
// The translation of a text key as the screens show it (the key itself before a language loads).
#include <string>

#include "app/Language.h"

inline std::string Tr(const std::string& AKey) { return Language ? Language->Translate(AKey) : AKey; }
