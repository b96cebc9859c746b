#pragma once
// The help layer's entries: for each analysis page its titles and paragraphs, in the order
// they are shown.
#include <QString>
#include <vector>

namespace views {

inline constexpr QChar softHyphen{0x00AD};

struct HelpEntry {
    QString page; // "seo1" .. "links3"
    QString title;
    QString text; // line breaks are kept: subheadings and blank lines show as written
};

// The entries of one page in order. hyphenated: long words carry a soft hyphen inside them,
// so the wrapped text may break there (every platform but Android).
std::vector<HelpEntry> helpEntries(const QString& page, bool hyphenated);

} // namespace views
