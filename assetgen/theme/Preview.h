#pragma once
// A contact sheet of the skin's pictures for looking at them: each one scaled into a cell on the
// theme's dark ground, tinted with the accent where the theme tints it. Not shipped.
#include "assetgen/theme/ThemeModel.h"
#include "image/Image.h"

TImage DrawPreviewSheet(const TThemeModel& AModel);
