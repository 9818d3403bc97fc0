#pragma once
// The element-tree part of the theme check: screen nodes, the named parts screens look up, and
// sections that look like tree nodes but are not reached from "Top".
#include <functional>
#include <string>

#include "app/IniIndex.h"
#include "ui/theme/Theme.h"

// AReport(section, key, message) for every error found.
void CheckThemeTree(const TIniIndex& AIni, const TThemeElement* ATop,
                    const std::function<void(const std::string&, const std::string&, const std::string&)>& AReport);
