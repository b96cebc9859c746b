#pragma once
// The swipe-to-delete rows: rows of a scroll view that a swipe to the left opens on a red
// "Delete" button at the row's right end. One button serves every row; past half its width
// it snaps open, short of that it slides back out. A tap on a row with the button hidden
// picks the row, a press shows it darker, a vertical drag scrolls the list. Rows are counted
// from 0 in the order they were added; the owner fills each row's group.
#include "platform/display/display.h"
#include "platform/input/scrollview.h"
#include "platform/scene/tween.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace mod {

class SwipeDeleteRows {
public:
    static constexpr double RowHeight = 40;
    static constexpr double ButtonWidth = 100;
    static constexpr double ButtonMs = 100;

    enum class ButtonState { Hidden, Following, Snapped };

    // The rows go into list, the button with them; font: that of "Delete".
    SwipeDeleteRows(platform::ScrollView& list, platform::Tweens& tweens, const QString& font);
    ~SwipeDeleteRows();
    SwipeDeleteRows(const SwipeDeleteRows&) = delete;
    SwipeDeleteRows& operator=(const SwipeDeleteRows&) = delete;

    // Asked first on every touch of a row: true keeps the touch from the rows (the owner
    // has something open above them, say).
    std::function<bool(const platform::TouchEvent&)> intercept;
    std::function<void(int row)> onTap;
    // After the row has gone and the others have closed up.
    std::function<void(int row)> onDelete;

    // A row at the end (placed by layout()); its group is the owner's to fill.
    platform::Group* addRow();
    // The rows one under the other, and the list's scroll height.
    void layout();
    // "Delete" on the row the button is open on.
    void deleteOpenRow();
    // Row `row` deleted as its button deletes it (a reader's action).
    void deleteRow(int row);
    // The button hidden and attached to no row, at once.
    void hideButton();
    // Every row unpressed.
    void allNormal();

    int count() const { return int(m_rows.size()); }
    platform::Rect* rowArea(int row) const;
    platform::Group* rowGroup(int row) const;
    ButtonState buttonState() const { return m_state; }
    int buttonRow() const; // -1: attached to none
    double revealed() const { return m_revealed; }
    platform::Group* button() const { return m_button; }

private:
    struct Row {
        QPointer<platform::Group> group;
        QPointer<platform::Rect> bg;
    };

    int indexOf(const Row* row) const; // -1 when gone
    bool onRowTouch(Row* row, const platform::TouchEvent& e);
    void pressed(Row* row, bool on);
    void showButton(double revealed);
    void slideButtonOut();
    void snapButton();

    platform::ScrollView& m_list;
    platform::Tweens& m_tweens;
    std::vector<std::unique_ptr<Row>> m_rows;
    QPointer<platform::Group> m_button;
    Row* m_buttonRow = nullptr;
    ButtonState m_state = ButtonState::Hidden;
    double m_revealed = 0;
    bool m_swiping = false;      // this touch moved the button
    bool m_tapCandidate = false; // this touch began with the button hidden
};

} // namespace mod
