/*
 * Stacks row groups down the scroll view's content, each kept with its height and background.
 * Inserting and reloading both go through render, which rebuilds a row's children before the app's
 * callback draws into it. Touches on a row's background reach rowTouch, where the shared tap rule
 * decides between tap and scroll.
 */
#include "platform/input/tableview.h"

#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"

namespace platform {

TableView::TableView(double width, double height, Group* parent)
    : ScrollView(width, height, parent)
{
}

int TableView::insertRow(double height, const QColor& background)
{
    // The new row starts at the sum of the heights before it: after rows of 40 and 60, the third
    // sits at y = 100.
    double y = 0;
    for (const Row& r : m_rows)
        y += r.height;
    auto* g = new Group(content());
    g->setPosition(0, y);
    m_rows.push_back(Row{g, height, background});
    const int index = int(m_rows.size()) - 1;
    render(index);
    return index;
}

void TableView::deleteAllRows()
{
    for (Row& r : m_rows)
        delete r.group.data();
    m_rows.clear();
    scrollTo(0);
}

void TableView::reloadData()
{
    for (int i = 0; i < numRows(); ++i)
        render(i);
}

Group* TableView::row(int index) const
{
    return index >= 0 && index < numRows() ? m_rows[size_t(index)].group.data() : nullptr;
}

double TableView::rowHeight(int index) const
{
    return index >= 0 && index < numRows() ? m_rows[size_t(index)].height : 0;
}

void TableView::render(int index)
{
    Group* g = row(index);
    if (!g)
        return;
    while (g->numChildren() > 0)
        g->child(0)->removeSelf();
    // The background takes the row's touches, also where it is transparent.
    auto* bg = new Rect(width(), m_rows[size_t(index)].height, g);
    bg->setAnchor(0, 0);
    bg->setFillColor(m_rows[size_t(index)].background);
    bg->setHitTestable(true);
    // The captured index stays right because rows are only appended or all deleted together.
    bg->onTouch = [this, index](const TouchEvent& e) { return rowTouch(index, e); };
    if (onRowRender)
        onRowRender(g, index);
}

bool TableView::rowTouch(int index, const TouchEvent& e)
{
    Stage* stage = Stage::current();
    if (!stage)
        return false;
    // A new rule for each event is enough, as the touch's start and focus are kept by the
    // dispatcher.
    TapGesture rule;
    rule.scroller = this;
    if (onRowTap)
        rule.onTap = [tap = onRowTap, index] { tap(index); }; // the tap may delete the table
    return rule.handle(stage->touch(), e.target, e);
}

} // namespace platform
