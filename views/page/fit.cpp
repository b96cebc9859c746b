/*
 * Shrinks texts to the room they have and re-anchors a text without shifting it.
 */
#include "views/page/fit.h"

#include "platform/display/text.h"

#include <algorithm>

namespace views {

double shrinkToFit(std::initializer_list<platform::Text*> texts, double width, double room)
{
    // Width 200 in room 150 gives 0.75; a zero width keeps full size.
    const double k = width > 0 ? std::clamp(room / width, 0.0, 1.0) : 1.0;
    for (platform::Text* t : texts)
        if (t)
            t->setScale(k, k);
    return k;
}

void pinEdge(platform::Text* text, double ax)
{
    // Uses the scaled width, so already shrunk texts stay put too.
    const double shown = text->width() * text->xScale();
    const double left = text->x() - text->anchorX() * shown;
    text->setAnchor(ax, text->anchorY());
    text->setX(left + ax * shown);
}

} // namespace views
