/*
 * Turns touches on the rows into taps, scrolling and swipes that drag one shared button into view.
 * Each row's background passes its touches to onRowTouch, which attaches the button to the pressed
 * row, lets it follow the finger and on release either snaps it open or slides it out. m_state,
 * m_buttonRow and m_revealed describe the button along that path. After addRow the owner calls
 * layout() to place the rows; a deletion does so itself.
 */
#include "mod/kit/swipedelete.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace mod {

using platform::TouchEvent;
using platform::TouchPhase;

namespace {

struct RowLook {
    QColor colour;
    double alpha;
};

constexpr RowLook Resting{QColor(0, 0, 0), 0.3};
constexpr RowLook Pressed{QColor(51, 51, 77), 0.5};
constexpr QColor ButtonColour(204, 77, 77);

} // namespace

SwipeDeleteRows::SwipeDeleteRows(platform::ScrollView& list, platform::Tweens& tweens, const QString& font)
    : m_list(list)
    , m_tweens(tweens)
{
    m_button = new platform::Group(&m_list);
    auto* red = new platform::Rect(ButtonWidth, RowHeight, m_button);
    red->setAnchor(0, 0);
    red->setFillColor(ButtonColour);
    red->setHitTestable(true);
    red->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
            deleteOpenRow();
        return true;
    };
    auto* word = new platform::Text(QStringLiteral("Delete"), font, 14, 0, platform::TextAlign::Center, m_button);
    word->setFillColor(Qt::white);
    word->setPosition(ButtonWidth / 2, RowHeight / 2);
    m_button->setVisible(false);
}

SwipeDeleteRows::~SwipeDeleteRows()
{
    // A running slide-out calls back into this object when it completes, so its tween is cancelled
    // here. The button is null if it was destroyed first.
    if (m_button)
        m_tweens.cancelAll(m_button);
}

platform::Group* SwipeDeleteRows::addRow()
{
    // The touch handler keeps the bare Row pointer. Rows are held by unique_ptr, so that address
    // stays valid when m_rows grows or closes up after a deletion.
    auto row = std::make_unique<Row>();
    Row* r = row.get();
    r->group = new platform::Group(&m_list);
    r->bg = new platform::Rect(m_list.width(), RowHeight, r->group);
    r->bg->setAnchor(0, 0);
    r->bg->setFillColor(Resting.colour);
    r->bg->setAlpha(Resting.alpha);
    r->bg->setHitTestable(true);
    r->bg->onTouch = [this, r](const TouchEvent& e) { return onRowTouch(r, e); };
    m_rows.push_back(std::move(row));
    // The button stays above every row.
    if (m_button)
        m_list.content()->toFront(m_button);
    return r->group;
}

void SwipeDeleteRows::layout()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->group->setY(RowHeight * double(i));
    m_list.setScrollHeight(std::max(1.0, RowHeight * double(m_rows.size())));
}

int SwipeDeleteRows::indexOf(const Row* row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

platform::Rect* SwipeDeleteRows::rowArea(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)]->bg.data() : nullptr;
}

platform::Group* SwipeDeleteRows::rowGroup(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)]->group.data() : nullptr;
}

int SwipeDeleteRows::buttonRow() const
{
    return m_buttonRow ? indexOf(m_buttonRow) : -1;
}

void SwipeDeleteRows::pressed(Row* row, bool on)
{
    if (!row || !row->bg)
        return;
    const RowLook& look = on ? Pressed : Resting;
    row->bg->setFillColor(look.colour);
    row->bg->setAlpha(look.alpha);
}

void SwipeDeleteRows::allNormal()
{
    for (const auto& r : m_rows)
        pressed(r.get(), false);
}

bool SwipeDeleteRows::onRowTouch(Row* row, const TouchEvent& e)
{
    if (intercept && intercept(e))
        return true;
    const double dx = e.x - e.xStart;
    const double dy = std::abs(e.y - e.yStart);
    switch (e.phase) {
    case TouchPhase::Began:
        m_swiping = false;
        // A touch that starts with the button open never counts as a tap, even if it does not
        // move: its release closes the button or leaves it open.
        m_tapCandidate = m_state == ButtonState::Hidden;
        if (m_state != ButtonState::Snapped)
            pressed(row, true);
        if (m_buttonRow == row) {
            showButton(m_state == ButtonState::Snapped ? ButtonWidth : 0);
        } else if (m_state != ButtonState::Snapped) {
            // The button moves over to this row unless it is snapped open on another. In that case
            // m_buttonRow keeps the other row, so this touch cannot swipe and its release slides
            // the button out.
            m_tweens.cancelAll(m_button);
            m_button->setVisible(false);
            m_buttonRow = row;
            m_state = ButtonState::Hidden;
            m_revealed = 0;
        }
        return true;
    case TouchPhase::Moved:
        // Past 12 units sideways, in either direction, the touch is a swipe until the next Began,
        // so coming back to the start does not turn it into a tap.
        if (m_buttonRow == row && std::abs(dx) > 12) {
            m_swiping = true;
            m_button->setY(row->group->y());
        }
        // A swipe that strays 20 or more vertically, or 100 or more to the left, leaves the button
        // where it last was.
        if (m_swiping && dy < 20 && -dx < ButtonWidth) {
            if (m_state != ButtonState::Snapped) {
                if (dx < 0) {
                    m_state = ButtonState::Following;
                    showButton(-dx);
                    m_list.setLocked(true);
                }
            } else if (dx > 0) {
                // Dragging a snapped button right by 30 leaves 70 showing, and release snaps it
                // back; by 60 leaves 40, under half of 100, and release slides it out.
                showButton(std::max(0.0, ButtonWidth - dx));
            }
        } else if (!m_swiping && m_state == ButtonState::Hidden && dy > 10) {
            // A vertical drag is the list's: it scrolls from here.
            pressed(row, false);
            m_list.takeFocus(e);
        }
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        const bool showing = m_state != ButtonState::Hidden;
        if (showing) {
            if (m_buttonRow != row || e.phase == TouchPhase::Cancelled)
                slideButtonOut();
            else if (m_revealed >= ButtonWidth / 2)
                snapButton();
            else
                slideButtonOut();
        } else if (e.phase == TouchPhase::Ended && m_tapCandidate && !m_swiping && dy < 8) {
            pressed(row, false);
            if (onTap)
                onTap(indexOf(row));
            return true;
        }
        // The row under a snapped button keeps its pressed look. This test comes after the release
        // handling because snapButton may just have set the state.
        if (!(m_buttonRow == row && m_state == ButtonState::Snapped))
            pressed(row, false);
        return true;
    }
    }
    return true;
}

void SwipeDeleteRows::showButton(double revealed)
{
    m_tweens.cancelAll(m_button);
    m_revealed = std::clamp(revealed, 0.0, ButtonWidth);
    if (m_buttonRow)
        m_button->setY(m_buttonRow->group->y());
    m_button->setX(m_list.width() - m_revealed);
    m_button->setVisible(m_revealed > 0 || m_state == ButtonState::Snapped);
}

void SwipeDeleteRows::hideButton()
{
    m_tweens.cancelAll(m_button);
    m_button->setVisible(false);
    m_buttonRow = nullptr;
    m_state = ButtonState::Hidden;
    m_revealed = 0;
}

void SwipeDeleteRows::slideButtonOut()
{
    // The state reads Hidden at once, while the button is still moving; clearing m_buttonRow and
    // unlocking the list wait for the tween to complete.
    m_state = ButtonState::Hidden;
    m_revealed = 0;
    m_tweens.cancelAll(m_button);
    platform::TweenParams out;
    out.time = ButtonMs;
    out.x = m_list.width();
    out.onComplete = [this] {
        hideButton();
        allNormal();
        m_list.setLocked(false);
    };
    m_tweens.to(m_button, out);
}

void SwipeDeleteRows::snapButton()
{
    m_state = ButtonState::Snapped;
    m_revealed = ButtonWidth;
    m_list.setLocked(true);
    m_tweens.cancelAll(m_button);
    platform::TweenParams in;
    in.time = ButtonMs;
    in.x = m_list.width() - ButtonWidth;
    m_tweens.to(m_button, in);
}

void SwipeDeleteRows::deleteRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_buttonRow = m_rows[size_t(row)].get();
    deleteOpenRow();
}

void SwipeDeleteRows::deleteOpenRow()
{
    // Looked up before hideButton(), which clears m_buttonRow.
    const int index = m_buttonRow ? indexOf(m_buttonRow) : -1;
    hideButton();
    // Stops a list still coasting, so that the rows close up under a still finger.
    m_list.scrollTo(m_list.scrollY());
    if (index >= 0) {
        m_rows[size_t(index)]->group->removeSelf();
        m_rows.erase(m_rows.begin() + index);
        layout();
        // The index is the row's place before removal; later rows have already moved down by one.
        // The callback must leave this object alive, since the list is unlocked after it.
        if (onDelete)
            onDelete(index);
    }
    m_list.setLocked(false);
}

} // namespace mod
