#pragma once
// A slide-in menu of rows: the favicon menu under the header and the Android menu at the
// bottom. Rows added, removed, hidden or shown take effect the next time the menu opens.
#include "platform/display/display.h"
#include "platform/core/value.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Stage;
class Tweens;
} // namespace platform

namespace mod {

class AndroidMenu {
public:
    using Params = std::vector<platform::Value>;
    using Action = std::function<void(const Params&)>;

    // What the menu needs from the app: the stage, the tweens for the dimming fade, the
    // top of the content area (where a top menu hangs) and the way back to the home screen.
    struct Env {
        platform::Stage* stage = nullptr;
        platform::Tweens* tweens = nullptr;
        double contentY = 0;
        std::function<void()> returnHome;
    };

    struct Row {
        QString name;
        QString title;
        Action listener;
        bool visible = true;
        bool isTitle = false;
        QPointer<platform::Group> view;
        QPointer<platform::Rect> back;
        QPointer<platform::Text> text;
    };

    // Everything toggle may store; fields left empty keep what was stored before.
    struct ToggleArgs {
        std::optional<Params> params;
        std::function<void()> onBegin;
        std::function<void()> onCompleteUndo;
        std::optional<int> index;
        QPointer<platform::Group> groupOnTop;
    };

    static constexpr double TitleHeight = 20;
    static constexpr double EntryHeight = 30;
    static constexpr double Gap = 1;

    // pos "top" hangs under the header; anything else sits at the bottom.
    AndroidMenu(Env env, const QString& pos, bool returnSecure = true);
    ~AndroidMenu();
    AndroidMenu(const AndroidMenu&) = delete;
    AndroidMenu& operator=(const AndroidMenu&) = delete;

    void addTitle(const QString& name, const QString& text);
    void addButton(const QString& name, const QString& text, Action action);
    void removeButton(const QString& name);
    void hideButton(const QString& name);
    void showButton(const QString& name);
    void changeTitle(const QString& name, const QString& text);

    void show();
    // With resetIndex the open-for index goes back to 0 as well.
    void hide(bool resetIndex = false);
    void toggle(ToggleArgs args = {});

    bool isOpen() const { return m_open; }
    int id() const { return m_id; }
    const QString& pos() const { return m_pos; }
    bool returnSecure() const { return m_returnSecure; }
    const std::vector<Row>& buttons() const { return m_buttons; }
    platform::Group* group() const { return m_group; }
    platform::Rect* hideRect() const { return m_hideRect; }
    platform::Rect* bg() const { return m_bg; }

    const QColor bgColor{40, 62, 73};
    const QColor bgColorDefault{30, 94, 124};
    const QColor bgColorHover{54, 126, 154};
    const QColor bgColorTitle{51, 51, 51};

private:
    void addRow(Row row, double height, const QColor& colour, double fontSize, const QColor& textColour);
    bool onRowTouch(const QString& name, platform::Rect* back, const platform::TouchEvent& e);
    void makeHideRect();
    Row* find(const QString& name);

    Env m_env;
    QString m_pos;
    bool m_returnSecure;
    std::vector<Row> m_buttons;
    QPointer<platform::Group> m_group;
    QPointer<platform::Rect> m_hideRect;
    QPointer<platform::Rect> m_bg;
    Params m_listenerParams;
    std::function<void()> m_listenerOnBegin = [] {};
    std::function<void()> m_listenerOnCompleteUndo = [] {};
    QPointer<platform::Group> m_groupOnTop;
    int m_id = 0;
    bool m_open = false;
    int m_fade = 0;
};

} // namespace mod
