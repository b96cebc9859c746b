/*
 * Sets a marked-up string as a block of rows with tappable links inside the text. newText passes
 * the string through lines, which splits and optionally wraps it, then through pieces, which cuts
 * each line at its "%" signs. It then fills one group per row from left to right, and places the
 * rows only once the widest is known. lines and pieces are static and create no display objects.
 */
#include "mod/kit/linktext.h"

#include "mod/kit/kit.h"

#include <algorithm>
#include <memory>

namespace mod {

namespace {

// The lone space between two links, as in "% %", is dropped too, so those links touch. A blank
// line, kept by lines as one space, becomes a row without pieces here.
bool droppedPiece(const QString& s)
{
    return s.isEmpty() || s == QLatin1String(" ");
}

} // namespace

multiline::multiline(Gui& gui)
    : m_gui(gui)
{
}

QStringList multiline::lines(const QString& text, bool wrap, int maxLength)
{
    // A blank line survives as a line of one space; other empty pieces vanish, so three
    // line breaks read as two.
    QString t = text;
    t.replace(QStringLiteral("\n\n"), QStringLiteral("\n \n"));
    QStringList out = t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!wrap)
        return out;
    QStringList wrapped;
    for (const QString& line : out)
        wrapped += wrapLine(line, maxLength);
    return wrapped;
}

QStringList multiline::wrapLine(const QString& line, int maxLength)
{
    QStringList out;
    QString rest = line;
    // At least 1, because a start position of -1 would make lastIndexOf search from the end of the
    // string.
    const int max = std::max(1, maxLength);
    // A line of exactly max characters is still broken if it holds a space: with max 10, "aaaa
    // bbbbb" gives "aaaa" and "bbbbb". Each pass removes at least the space it cuts at, so the
    // loop ends.
    while (rest.size() >= max && rest.contains(QLatin1Char(' '))) {
        // The last space within the first max characters; a word longer than a whole line
        // runs on to the first space after it rather than being cut in two.
        int cut = rest.lastIndexOf(QLatin1Char(' '), max - 1);
        if (cut < 0)
            cut = rest.indexOf(QLatin1Char(' '));
        const QString head = rest.left(cut);
        // A space at the very start gives cut 0 and an empty head, which adds no line.
        if (!head.isEmpty())
            out << head;
        rest = rest.mid(cut + 1);
    }
    if (!rest.isEmpty())
        out << rest;
    return out;
}

std::vector<std::vector<multiline::Piece>> multiline::pieces(const QStringList& lines)
{
    std::vector<std::vector<Piece>> out;
    int links = 0; // counted over the whole text
    for (const QString& line : lines) {
        std::vector<Piece> row;
        const QStringList parts = line.split(QLatin1Char('%'));
        for (int k = 0; k < parts.size(); ++k) {
            // One link stands before each part but the first: "See % and %" splits into "See ", "
            // and " and an empty part, giving text, link 1, text, link 2.
            if (k > 0)
                row.push_back(Piece{QString(), ++links});
            if (!droppedPiece(parts[k]))
                row.push_back(Piece{parts[k], 0});
        }
        out.push_back(std::move(row));
    }
    return out;
}

platform::Group* multiline::newText(const QString& text, const std::vector<LinkRecord>& links, const QString& font,
                                    double fontSize, const MultilineOptions& options)
{
    const auto rowsPieces = pieces(lines(text, options.wrap, options.maxLength));

    auto* block = new platform::Group();
    std::vector<platform::Group*> rows;
    for (const auto& rowPieces : rowsPieces) {
        auto* row = new platform::Group(block);
        double end = 0;
        for (const Piece& p : rowPieces) {
            if (p.link == 0) {
                auto* t = new platform::Text(p.text, font, fontSize, 0, platform::TextAlign::Left, row);
                t->setAnchor(0, 0);
                t->setPosition(end, 0);
                end += t->width();
                continue;
            }
            // A token without a usable record shows nothing and takes no width, yet it keeps its
            // number, so later tokens still match their own records.
            if (p.link > MaxLinks || p.link > int(links.size()))
                continue;
            const LinkRecord& r = links[p.link - 1];
            if (r.title.isEmpty() || r.url.isEmpty())
                continue;
            LinkOptions lo;
            lo.fontSize = fontSize;
            lo.showIcon = r.icon;
            // lo.parent stays null so that addLink returns the group, whose width is needed to
            // place the next piece.
            platform::Group* g = m_gui.addLink(end, 0, r.title, r.url, QStringLiteral("home"), lo);
            row->insert(g);
            end += g->width();
        }
        rows.push_back(row);
    }

    // An empty row still takes the height of one line of the font.
    const double lineHeight = [&] {
        platform::Text probe(QStringLiteral(" "), font, fontSize);
        return probe.height();
    }();
    double widest = 0;
    for (platform::Group* row : rows)
        widest = std::max(widest, row->width());
    // Rows align against the widest one. Centred rows 100 and 60 wide get refX 50 and stand at x 0
    // and 20.
    const double refX = options.align == MultilineAlign::Center ? widest / 2
        : options.align == MultilineAlign::Right                ? widest
                                                                : 0;
    const double step = options.lineSpacing + fontSize / 2;
    const bool top = options.align == MultilineAlign::TopLeft;
    // Taking firstTop off puts the first row's top at y 0 in every alignment. Except for TopLeft,
    // rows are spaced by their middles: at font size 12 and spacing 8 the step is 14, so after a
    // first row 16 high, a second row 20 high starts at 14 - 10 + 8 = 12.
    const double firstTop
        = top ? 0 : -(rows.empty() || rows.front()->numChildren() == 0 ? lineHeight : rows.front()->height()) / 2;
    for (size_t k = 0; k < rows.size(); ++k) {
        platform::Group* row = rows[k];
        const double w = row->width();
        const double h = row->numChildren() == 0 ? lineHeight : row->height();
        const double x = options.align == MultilineAlign::Center ? refX - w / 2
            : options.align == MultilineAlign::Right             ? refX - w
                                                                 : refX;
        const double refY = double(k) * step;
        row->setPosition(x, (top ? refY : refY - h / 2) - firstTop);
    }
    return block;
}

} // namespace mod
