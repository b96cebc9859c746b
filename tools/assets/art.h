#pragma once
// Each group of the app's images has its own drawing function; main runs them all.
#include "writer.h"

void drawChrome(AssetWriter& w);       // backgrounds, header, dividers, arrows, inputs, buttons
void drawRankBars(AssetWriter& w);     // rank bar track, fills, glows and masks
void drawLogos(AssetWriter& w);        // turning logo sheet, still logo, watermark, share image
void drawLoading(AssetWriter& w);      // loading animation sheets
void drawGraphArt(AssetWriter& w);     // graph background, end markers, switch, trends, badge
void drawLists(AssetWriter& w);        // winners and losers, carousel, pictures of the pages
void drawTabsAndFlags(AssetWriter& w); // tab images and country flags from the SVG packages

// A Tabler icon's file below the npm folder.
QString tablerIcon(const AssetWriter& w, const QString& name, bool filled = false);
