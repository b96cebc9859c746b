#pragma once
// `multiline`: a short marked-up text set as a block of rows in which each "%" is one of
// the kit's tappable links. A line break starts a row; "%" number k (counted over the
// whole text, at most 9) shows link record k.
#include "platform/display/display.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mod {

class Gui;

struct LinkRecord {
    QString title; // the shown words
    QString url;   // the kit's link target: an action word or a web address
    bool icon = false;
};

enum class MultilineAlign { Left, Center, Right, TopLeft };

struct MultilineOptions {
    double lineSpacing = 8; // added to half the font size between rows
    MultilineAlign align = MultilineAlign::Center;
    bool wrap = false;
    int maxLength = 52; // characters per line when wrapping
};

class multiline {
public:
    static constexpr int MaxLinks = 9;

    // One piece of a line: plain text, or (link > 0) the link token of that number.
    struct Piece {
        QString text;
        int link = 0;
        bool operator==(const Piece&) const = default;
    };

    explicit multiline(Gui& gui);

    // The block of rows, its anchor the top left corner of what it covers; the caller
    // places it. Links belong to the page "home".
    platform::Group* newText(const QString& text, const std::vector<LinkRecord>& links, const QString& font,
                             double fontSize, const MultilineOptions& options = {});

    // The markup rules on their own: the lines of a text, and the pieces of each line.
    static QStringList lines(const QString& text, bool wrap = false, int maxLength = 52);
    static std::vector<std::vector<Piece>> pieces(const QStringList& lines);

private:
    static QStringList wrapLine(const QString& line, int maxLength);
    Gui& m_gui;
};

} // namespace mod
