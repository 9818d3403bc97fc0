#pragma once
#include <string>
#include <string_view>

// AVersion ("1.1.2") with missing parts filled with 0 up to major.minor.release.build ("1.1.2.0").
std::string FourPartVersion(std::string_view AVersion);
