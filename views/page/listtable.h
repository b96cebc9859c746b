#pragma once
// The column table of a list page and the rules that turn one stored row field into the
// text a cell shows. Pure: no display objects, so the rules are checked on plain values.
//
// A list screen describes each of its lists as a ListSection: the call whose extra rows it
// shows, its columns, how many rows a visitor and a registered user see, and whether a
// sign-up row ends it. ListPage draws the sections from that table.
#include "platform/core/value.h"

#include <QString>
#include <functional>
#include <vector>

namespace mod {
struct Device;
}

namespace platform {
class Group;
}

namespace views {

// Every list row is this high; row i lies RowHeight·i below the column headings.
constexpr double ListRowHeight = 29;

// A place in the 320-point content width, with the nudges some devices take.
struct ListPlace {
    enum class Align { Left, Right, Centre };
    double x = 22;
    Align align = Align::Left;
    double androidShift = 0;     // added on Android
    double smallIphoneShift = 0; // added on the iPhone 4 and 5 classes

    double on(const mod::Device& device) const;
};

struct ListCellContext;

struct ListColumn {
    // How a stored field becomes the cell's text.
    enum class Format {
        AsStored,
        Thousands,  // "thousands"
        ThousandsK, // "thousandsK"
        ThousandsB, // "thousandsB"
        Decimals,   // `fixedDecimals` with `decimals` digits
        Dollar,     // the cost text with one decimal and "$"
    };
    // What the cell is drawn as.
    enum class Kind {
        Text,     // table text in the default font 12
        Figure,   // "BebasNeue", white, at the section's figure size
        Position, // a figure centred on the position badge; no badge for "-"
        Custom,   // drawn by `draw`
    };
    // What a tap on the cell does; any action but None makes the cell a link, unless it
    // holds the column's fallback (a missing value is never a link).
    enum class Tap {
        None,
        OpenAddress, // opens the full value in the browser, "http://" put in front if it has no scheme
        HomeInput,   // puts the full value into the home screen's domain input
        Analyse,     // starts the analysis of the full value
    };
    // Which shortening rule of the formatting module the text goes through.
    enum class Shorten { None, MakeShort, ShortUrl };

    QString heading = {};
    ListPlace headingPlace = {};
    QString key = {}; // the row field in the call record's extra rows
    ListPlace cellPlace = {};
    Kind kind = Kind::Text;
    Format format = Format::AsStored;
    int decimals = 0;
    Shorten shorten = Shorten::None;
    int maxChars = 0; // MakeShort: the length; ShortUrl: the longest text kept whole
    int urlHead = 10; // ShortUrl: characters kept in front
    Tap tap = Tap::None;
    QString fallback = QStringLiteral("-");                // shown when the row or field is missing
    std::function<void(const ListCellContext&)> draw = {}; // Kind::Custom
};

// Figures of a list shrink when one value of a field is this long.
struct ListShrink {
    QString key = {}; // empty: figures never shrink
    int digits = 0;   // from this many digits on ...
    double size = 14; // ... every figure of the block takes this size
};

struct ListSection {
    QString title = {}; // drawn above the section; empty: none
    QString call = {};  // whose extra rows the section shows
    std::vector<ListColumn> columns = {};
    int visitorRows = 5;
    int registeredRows = 10;
    bool signup = true; // the sign-up row after the last row
    double figureSize = 18;
    ListShrink shrink = {};
};

// What a custom cell is drawn with.
struct ListCellContext {
    platform::Group* group;
    const ListColumn& column;
    int row;                                                  // from 1
    double top;                                               // the row's top
    double x;                                                 // the cell's place on this device
    platform::Value value;                                    // the raw field, or the fallback
    std::function<platform::Value(const QString& key)> field; // another field of the row
};

// Rows a block shows: what is stored, up to the user's limit, and at least one (a missing
// list shows one placeholder row).
int shownRows(const ListSection& section, int stored, bool registered);
// The text of a cell from the raw field (already the fallback when missing).
QString cellText(const ListColumn& column, const platform::Value& raw);
// The link target of a cell, or empty when the cell is no link.
QString tapTarget(const ListColumn& column, const platform::Value& raw);
// The figure size of a block whose `section.shrink.key` fields are `values`.
double figureSize(const ListSection& section, const std::vector<platform::Value>& values);

} // namespace views
