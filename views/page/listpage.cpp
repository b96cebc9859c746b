/*
 * Draws the list pages from their column tables. fill() stacks the sections from top to bottom and
 * gives each block to drawListBlock, whose returned end decides where the next title or domain
 * label goes. Within a block a row is drawn cell by cell, then fitted so that neighbouring texts
 * keep apart, then described for the screen reader. The later steps find a cell's objects by their
 * child indices in the content group, so objects may only be appended while a row is in progress.
 */
#include "views/page/listpage.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/flow/analysisstart.h"
#include "mod/kit/kit.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"
#include "views/page/fit.h"

namespace views {

using platform::Group;
using platform::Text;
using platform::Value;
using Align = ListPlace::Align;

namespace {

const QColor kHeading(160, 210, 235);
constexpr double kRowHeight = ListRowHeight;

// The anchor is the fraction of the text's width that lies left of its x: at x = 260 a
// right-aligned text ends there, a centred one has half its width on either side.
double anchorOf(Align a)
{
    return a == Align::Left ? 0 : a == Align::Right ? 1 : 0.5;
}

// Columns without a heading are skipped, so the returned objects can be fewer than the columns and
// must not be matched to them by index.
std::vector<platform::DisplayObject*> headings(const ListServices& s, Group* content, const ListSection& section,
                                               double y)
{
    std::vector<platform::DisplayObject*> out;
    for (const ListColumn& c : section.columns) {
        if (c.heading.isEmpty())
            continue;
        auto* t = new Text(c.heading, s.font, 12, 0, platform::TextAlign::Left, content);
        t->setFillColor(kHeading);
        t->setAnchor(anchorOf(c.headingPlace.align), 0.5);
        t->setPosition(c.headingPlace.on(s.device), y);
        out.push_back(t);
    }
    return out;
}

// A figure in the display font, placed by its alignment; Android sets figures a point higher.
void figureCell(const ListServices& s, Group* content, const QString& text, double x, Align align, double mid,
                double size)
{
    const double y = mid + (s.device.android ? s.layout.ListFixY : 0);
    if (align == Align::Right) {
        s.gui.newRightAlignedText(
            {.text = text, .x = x, .y = y, .font = QStringLiteral("BebasNeue"), .size = size, .parent = content});
        return;
    }
    auto* t = new Text(text, QStringLiteral("BebasNeue"), size, 0, platform::TextAlign::Left, content);
    t->setFillColor(Qt::white);
    t->setAnchor(anchorOf(align), 0.5);
    t->setPosition(x, y);
}

// A plain "-" gets no badge. The badge is 32 wide and anchored at its left edge, hence x - 16: for
// x = 172 it covers 156 to 188. It is added before the figure so that the figure lies on top.
void positionCell(const ListServices& s, Group* content, const QString& text, double x, double mid)
{
    if (text != QLatin1String("-")) {
        auto* badge = new platform::Image(QStringLiteral("data/img/pos.png"), 32, 18, content);
        badge->setAlpha(0.8);
        badge->setAnchor(0, 0.5);
        badge->setPosition(x - 16, mid);
    }
    figureCell(s, content, text, x, Align::Centre, mid, 18);
}

void cell(const ListServices& s, Group* content, const ListColumn& c, const mod::CallRecord* record, int row,
          double top, double size)
{
    // Rows count from 1 here. With no record every column shows its fallback, which is how the
    // placeholder row comes about.
    const Value raw = record ? record->extraValue(row, c.key, Value(c.fallback)) : Value(c.fallback);
    const double x = c.cellPlace.on(s.device);
    const double mid = top + kRowHeight / 2;
    switch (c.kind) {
    case ListColumn::Kind::Text: {
        const QString text = cellText(c, raw);
        const QString target = tapTarget(c, raw);
        if (target.isEmpty()) {
            content->insert(s.gui.newTableText(text, x, top));
            return;
        }
        mod::LinkOptions options;
        options.parent = content;
        options.scroller = s.scroller;
        // Only Analyse replaces the link's own action. The function and the target are captured by
        // copy because the tap comes long after drawing, when the ListServices that fill() passed
        // in is gone.
        if (c.tap == ListColumn::Tap::Analyse && s.analyse)
            options.onTap = [analyse = s.analyse, target] { analyse(target); };
        s.gui.addLink(x, top + 7, text, target, s.page, options);
        return;
    }
    case ListColumn::Kind::Figure:
        figureCell(s, content, cellText(c, raw), x, c.cellPlace.align, mid, size);
        return;
    case ListColumn::Kind::Position:
        positionCell(s, content, cellText(c, raw), x, mid);
        return;
    case ListColumn::Kind::Custom:
        // A custom column without a draw function leaves its cell empty. The function passed along
        // lets it read other keys of the same row; it holds the record as a bare pointer, so it
        // may only be used while the record exists.
        if (c.draw)
            c.draw({content, c, row, top, x, raw, [record, row](const QString& key) {
                        return record ? record->extraValue(row, key, Value()) : Value();
                    }});
        return;
    }
}

// The objects one cell of a row added to the content group.
struct DrawnCell {
    // The cell's objects are the children from first up to, but not including, end. The column
    // pointer refers into the section, which must stay unchanged while the row is drawn.
    const ListColumn* column;
    int first, end;
};

// The box is in the content's coordinates, so cells can be compared with each other. It starts as
// a null rectangle, which Qt's union ignores, so the first object alone sets the initial bounds.
QRectF cellBounds(Group* content, const DrawnCell& c)
{
    QRectF box;
    for (int i = c.first; i < c.end; ++i) {
        platform::DisplayObject* o = content->child(i);
        // The bars behind a figure take no room of their own.
        if (!qobject_cast<platform::Rect*>(o))
            box |= content->mapRectFromItem(o, o->localBounds());
    }
    return box;
}

// The one text a cell may shrink: a figure or a plain table text, not a link or a badge.
Text* shrinkable(Group* content, const DrawnCell& c)
{
    // Two texts in one cell also rule it out, since shrinking one would upset their arrangement. A
    // position of "-" has no badge and so counts as a plain text.
    Text* text = nullptr;
    for (int i = c.first; i < c.end; ++i) {
        platform::DisplayObject* o = content->child(i);
        if (qobject_cast<platform::Image*>(o) || qobject_cast<Group*>(o))
            return nullptr;
        if (auto* t = qobject_cast<Text*>(o)) {
            if (text)
                return nullptr;
            text = t;
        }
    }
    return text;
}

// The words a drawn cell shows, as shown.
void wordsIn(const platform::DisplayObject* o, QStringList& out)
{
    if (auto* t = qobject_cast<const Text*>(o))
        out << t->text();
    else if (auto* g = qobject_cast<const Group*>(o))
        for (int i = 0; i < g->numChildren(); ++i)
            wordsIn(g->child(i), out);
}

// What a finger taps in a drawn cell (a link's words), or nullptr.
platform::DisplayObject* tapped(platform::DisplayObject* o)
{
    // An object with its own touch handler wins over its children; otherwise the first match in
    // child order is taken, at any depth.
    if (o->onTouch)
        return o;
    if (auto* g = qobject_cast<Group*>(o))
        for (int i = 0; i < g->numChildren(); ++i)
            if (platform::DisplayObject* t = tapped(g->child(i)))
                return t;
    return nullptr;
}

// The drawn row for the reader: each cell's words, the row's objects and what a tap on it taps.
platform::AccessibleRow readerRow(Group* content, int rowFirst, const std::vector<DrawnCell>& cells)
{
    // An empty cell still adds an empty string, which keeps the cells in step with the reader's
    // headers. The shown objects start at rowFirst and so include the row's band, and press takes
    // the first tappable object of the row.
    platform::AccessibleRow row;
    for (const DrawnCell& c : cells) {
        QStringList words;
        for (int i = c.first; i < c.end; ++i)
            wordsIn(content->child(i), words);
        row.cells << words.join(' ');
    }
    const int end = cells.empty() ? rowFirst : cells.back().end;
    for (int i = rowFirst; i < end; ++i) {
        platform::DisplayObject* o = content->child(i);
        row.shown.push_back(o);
        if (!row.press)
            row.press = tapped(o);
    }
    return row;
}

// A text that would meet its neighbour's (or, in the last column, the scroll bar) shrinks
// towards the side it is aligned to, so every figure keeps its place.
void fitRow(Group* content, const std::vector<DrawnCell>& cells)
{
    constexpr double gap = 4;
    constexpr double rightEdge = platform::Stage::ContentWidth - 6; // clear of the scroll bar
    // Goes from left to right and measures afresh each time, so a cell sees its left neighbour
    // already shrunk but its right neighbour still at full size.
    for (size_t i = 0; i < cells.size(); ++i) {
        Text* t = shrinkable(content, cells[i]);
        if (!t)
            continue;
        const QRectF box = cellBounds(content, cells[i]);
        const double leftLimit = i > 0 ? cellBounds(content, cells[i - 1]).right() + gap : 0;
        const double rightLimit = i + 1 < cells.size() ? cellBounds(content, cells[i + 1]).left() - gap : rightEdge;
        const Align align = cells[i].column->cellPlace.align;
        // The room depends on which edge stays put. A centred text grows both ways, so its nearer
        // limit counts twice: with a box from 100 to 140 and limits 110 and 150, the room is 2 *
        // min(10, 30) = 20, and the text shrinks from 40 to 20.
        double room = rightLimit - box.left();
        if (align == Align::Right)
            room = box.right() - leftLimit;
        else if (align == Align::Centre)
            room = 2 * std::min(box.center().x() - leftLimit, rightLimit - box.center().x());
        if (room >= box.width())
            continue;
        pinEdge(t, anchorOf(align));
        shrinkToFit({t}, t->width(), room);
    }
}

} // namespace

QString spokenTitle(const QString& title)
{
    // A title in capitals would be spelled out letter by letter.
    const QString lower = title.toLower();
    // "TOP LINKED PAGES" becomes "Top linked pages". The empty check comes first because front()
    // must not be called on an empty string.
    return lower.isEmpty() ? lower : lower.front().toUpper() + lower.mid(1);
}

double drawListBlock(const ListServices& s, Group* content, const ListSection& section, const mod::CallRecord* record,
                     double headingsY, const QString& spokenName)
{
    platform::AccessibleList reader{spokenName, {}, headings(s, content, section, headingsY), {}};
    // Unlike headings(), this keeps empty headings, so header and cell agree by position.
    for (const ListColumn& c : section.columns)
        reader.headers << c.heading;
    const int stored = record ? int(record->extra.rows.size()) : 0;
    const int rows = shownRows(section, stored, s.registered);

    // Only the rows that will be shown count, so a long figure further down the record does not
    // make the visible ones smaller. In comparison each domain's block gets its own size.
    std::vector<Value> shrinkValues;
    if (record && !section.shrink.key.isEmpty())
        for (int row = 1; row <= rows; ++row)
            shrinkValues.push_back(record->extraValue(row, section.shrink.key, Value()));
    const double size = figureSize(section, shrinkValues);

    // Row i lies 29·i below the headings, so the first row's band clears them.
    const auto top = [headingsY](int row) { return headingsY + kRowHeight * row - kRowHeight / 2; };
    // With the headings at 100, row 2 starts at 100 + 58 - 14.5 = 143.5 and has its middle at 158.
    // rowFirst is taken before addRow so that the band belongs to the row, and fitRow has to wait
    // for all the cells because it looks at the right-hand neighbour.
    for (int row = 1; row <= rows; ++row) {
        const int rowFirst = content->numChildren();
        s.gui.addRow(row, top(row), content);
        std::vector<DrawnCell> cells;
        for (const ListColumn& c : section.columns) {
            const int first = content->numChildren();
            cell(s, content, c, record, row, top(row), size);
            cells.push_back({&c, first, content->numChildren()});
        }
        fitRow(content, cells);
        reader.rows.push_back(readerRow(content, rowFirst, cells));
    }
    // Registered before the sign-up row is drawn, so that row is not part of the table the reader
    // announces.
    platform::addAccessibleList(content, reader);
    if (!section.signup)
        return top(rows) + kRowHeight;

    // The sign-up row continues the banding.
    const int signupRow = rows + 1;
    s.gui.addRow(signupRow, top(signupRow), content);
    mod::LinkOptions options;
    options.parent = content;
    options.showIcon = false;
    options.scroller = s.scroller;
    s.gui.addLink(22, top(signupRow) + 7, QStringLiteral("signup"), QStringLiteral("signup"), s.page, options);
    return top(signupRow) + kRowHeight;
}

ListPage::ListPage(mod::App& app, const ListPageTable& table, bool comparison)
    : AnalysisPage(app, {table.page, PageKind::List, comparison, table.record})
    , m_table(table)
{
}

// The registered flag is copied, so a later change shows only when the page is filled again. The
// analyse function captures the app rather than the page, so it does not depend on the page still
// existing.
ListServices ListPage::services() const
{
    mod::App& a = app();
    return ListServices{gui(),
                        device(),
                        layout(),
                        defaultFont(),
                        settings().registered,
                        page(),
                        scroller(),
                        [&a](const QString& domain) { mod::flow::startAnalysis(a, domain); }};
}

void ListPage::fill()
{
    Group* content = listContent();
    const ListServices s = services();
    double end = 0;
    // Each title hangs on the real end of the section above, so a short or missing list closes up
    // instead of leaving a hole. In comparison, end is that of the second domain's block.
    for (size_t i = 0; i < m_table.sections.size(); ++i) {
        const ListSection& section = m_table.sections[i];
        const double titleY = i == 0 ? 0 : end + SectionGap;
        const double headingsY = section.title.isEmpty() ? titleY : sectionTitle(content, section.title, titleY);
        if (!comparison()) {
            end = drawListBlock(s, content, section, data().callRecord(section.call, false), headingsY,
                                spokenTitle(section.title));
            continue;
        }
        // One block per domain, each under its domain label and with its own row count.
        double labelY = titleY + LabelBelowTitle;
        // The first domain's end sets the second's label: if it ends at 300, the label goes to 350
        // and the headings ListDistanceY below that. The domain in the spoken name tells the two
        // otherwise equally named tables apart.
        for (bool second : {false, true}) {
            const QString& domain = second ? settings().url2requested : settings().urlrequested;
            content->insert(gui().addDomain(domain, labelY));
            end = drawListBlock(s, content, section, data().callRecord(section.call, second),
                                labelY + layout().ListDistanceY, spokenTitle(section.title) + " of " + domain);
            labelY = end + BlockGap;
        }
    }
    finishList(content, end);
}

} // namespace views
