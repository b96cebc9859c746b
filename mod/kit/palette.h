#pragma once
// The app's own colours, named by what they paint. A colour that more than one place paints
// belongs here, so that a change of shade is one edit; plain white and black are Qt::white
// and Qt::black.
#include <QColor>

namespace mod::palette {

// The light blue of labels, links, titles and small buttons.
inline constexpr QColor Ink{197, 238, 255};
// The dark blue one point off titles and headings, which gives them their shadow.
inline constexpr QColor InkShadow{11, 80, 112};
// The darker blue under domain labels and the history graph's "n/a".
inline constexpr QColor LabelShadow{11, 71, 113};
// The near-black blue of veils over the screen, the help sheet and the tab bar's strip.
inline constexpr QColor Veil{0, 26, 37};
// The green of the privacy policy's and the help layer's titles.
inline constexpr QColor Green{143, 198, 55};
// The panel of winners and losers and the country grid over it.
inline constexpr QColor Panel{31, 76, 104};

} // namespace mod::palette
