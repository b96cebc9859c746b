#pragma once
// Shadowed text: a text over a copy of itself in a darker colour, one point off. One point
// lower it is a drop shadow (titles); one point higher, with the text lighter than the
// ground, it reads as engraved (the analysis pages' headings).
#include "mod/kit/palette.h"
#include "platform/display/display.h"

#include <QColor>
#include <QPointF>
#include <optional>

namespace mod {

struct ShadowedTextStyle {
    QString font;
    double size = 12;
    QColor colour = palette::Ink;
    QColor shadowColour = palette::InkShadow;
    double shadowAlpha = 1;
    // Where the shadow lies from the text: below at +1, above at -1 (engraved).
    double shadowDy = 1;
    platform::TextAlign align = platform::TextAlign::Left;
    std::optional<QPointF> anchor = {}; // default: the text's own (its centre)
};

struct ShadowedText {
    platform::Text* text = nullptr;
    platform::Text* shadow = nullptr;
};

// Both texts go into parent, the shadow first so that it lies under the text; the text
// stands at (x, y).
ShadowedText shadowedText(platform::Group* parent, const QString& text, double x, double y,
                          const ShadowedTextStyle& style);

} // namespace mod
