#pragma once
// A list of rows on a scroll view. Rows are groups the app draws into through onRowRender;
// a tap on a row (the small-control rule) reports its index, and a finger that moves on
// scrolls the list instead.
#include "platform/input/scrollview.h"

#include <QColor>
#include <functional>
#include <vector>

namespace platform {

class TableView : public ScrollView {
    Q_OBJECT
public:
    TableView(double width, double height, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("tableview"); }

    // Draws row index into its (empty) group; the row is width() wide and rowHeight high.
    std::function<void(Group* row, int index)> onRowRender;
    std::function<void(int index)> onRowTap;

    // Appends a row and renders it; returns its index.
    int insertRow(double height, const QColor& background = QColor(0, 0, 0, 0));
    void deleteAllRows();
    // Renders every row again (after the data behind them changed).
    void reloadData();
    int numRows() const { return int(m_rows.size()); }
    Group* row(int index) const;
    double rowHeight(int index) const;

private:
    struct Row {
        QPointer<Group> group;
        double height;
        QColor background;
    };
    void render(int index);
    bool rowTouch(int index, const TouchEvent& e);
    std::vector<Row> m_rows;
};

} // namespace platform
