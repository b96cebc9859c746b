/*
 * Builds both copies through one local helper, so font, size, alignment, anchor and x cannot drift
 * apart; only colour, vertical offset and the shadow's opacity differ. An unset anchor or a
 * shadowAlpha of 1 leaves the display object's own value.
 */
#include "mod/kit/shadowedtext.h"

namespace mod {

ShadowedText shadowedText(platform::Group* parent, const QString& text, double x, double y,
                          const ShadowedTextStyle& style)
{
    const auto make = [&](const QColor& colour, double dy) {
        auto* t = new platform::Text(text, style.font, style.size, 0, style.align, parent);
        t->setFillColor(colour);
        if (style.anchor)
            t->setAnchor(style.anchor->x(), style.anchor->y());
        t->setPosition(x, y + dy);
        return t;
    };
    ShadowedText out;
    out.shadow = make(style.shadowColour, style.shadowDy);
    if (style.shadowAlpha < 1)
        out.shadow->setAlpha(style.shadowAlpha);
    out.text = make(style.colour, 0);
    return out;
}

} // namespace mod
