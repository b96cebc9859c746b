#pragma once
// The bottom tab menu: three tabs whose images carry their words, a selected background,
// and the dark strip with its one-point line on top of the bar.
#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "platform/display/display.h"

#include <QPointer>
#include <functional>
#include <map>

namespace platform {
class Stage;
}

namespace mod {

class Menu {
public:
    using Action = std::function<void()>;

    struct Tab {
        int id = 0;
        Action handler;
        QString label; // the images carry the words; the label is not drawn
        bool active = true;
        bool selected = false;
        QPointer<platform::Rect> bg;
        QPointer<platform::Image> img;
        QPointer<platform::Image> imghover;
        QPointer<platform::Rect> rect;
    };

    static constexpr double RowHeight = 50;
    static constexpr double RowHeightX = 75; // iPhone X class: room for the home indicator
    static constexpr double StripHeight = 9;
    static constexpr double ImageWidth = 80;
    static constexpr double ImageHeight = 50;

    Menu(platform::Stage& stage, const Device& device);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void addButton(int number, const QString& image, const QString& pressedImage, const QString& label, Action action);
    // Runs the tab's action, unless the tab is inactive or already selected.
    void pressButton(int number);
    // Shows the tab as selected without running its action.
    void select(int number);
    void deselectAll();
    void activate(int number);
    void activateAll();
    void deactivateAll();
    double height() const;
    void show(bool on);

    // The line moves into the current analysis screen (so it stays with that screen under
    // the help overlay) and back into the bar.
    void unfixBottomLine();
    void fixBottomLine();
    // Finds the view of the current analysis screen; the shell supplies it.
    void setCurrentScreenLookup(std::function<platform::Group*()> lookup);

    const Tab* tab(int number) const;
    int tabCount() const { return int(m_tabs.size()); }
    platform::Group* menuGroup() const { return m_menugroup; }
    double defaulty() const { return m_defaulty; }
    platform::Rect* bg() const { return m_bg; }
    platform::Rect* bottom() const { return m_bottom; }
    platform::Rect* bottomHighlight() const { return m_bottomhighlight; }

    const Gradient gradient1{QColor(2, 35, 52), QColor(2, 25, 25)};
    const Gradient gradient2{QColor(2, 50, 67), QColor(2, 35, 35)};

private:
    void makeBar();
    void showTab(Tab& t, bool selected);
    double rowHeight() const;

    platform::Stage& m_stage;
    Device m_device;
    std::map<int, Tab> m_tabs;
    QPointer<platform::Group> m_menugroup;
    QPointer<platform::Rect> m_bg;
    QPointer<platform::Rect> m_bottom;
    QPointer<platform::Rect> m_bottomhighlight;
    double m_defaulty = 0;
    std::function<platform::Group*()> m_currentScreen;
};

} // namespace mod
