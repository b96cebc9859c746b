/*
 * Draws the tab bar at the bottom of the screen and keeps track of which tab is selected and which
 * ones can be pressed. The first addButton() builds the bar, and each tab then adds its
 * background, two images and a touch area to the same group. A touch goes to pressButton(), which
 * changes the look and runs the tab's action, while select() changes the look alone, for
 * navigation that began elsewhere. The one-point line on top of the bar can be lent to the current
 * screen with unfixBottomLine() and taken back with fixBottomLine().
 */
#include "mod/shell/tabbar.h"
#include "mod/kit/palette.h"
#include "mod/kit/toucharea.h"

#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"

namespace mod {

using platform::Group;
using platform::Image;
using platform::Rect;
using platform::Stage;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
constexpr double Third = Stage::ContentWidth / 3;
const QColor LineColour(6, 52, 71);
constexpr double ActiveAlpha = 0.75;
constexpr double InactiveAlpha = 0.3;
} // namespace

Menu::Menu(Stage& stage, const Device& device)
    : m_stage(stage)
    , m_device(device)
{
}

Menu::~Menu()
{
    // While the line is lent to a screen it is no child of the bar, so removing the bar would not
    // take it along.
    if (m_bottomhighlight && m_bottomhighlight->parentGroup() != m_menugroup)
        m_bottomhighlight->removeSelf();
    if (m_menugroup)
        m_menugroup->removeSelf();
}

double Menu::rowHeight() const
{
    return m_device.iphoneX ? RowHeightX : RowHeight;
}

// The whole bar with its strip: 50 + 9 = 59 points, or 75 + 9 = 84 on the iPhone X class.
double Menu::height() const
{
    return rowHeight() + StripHeight;
}

void Menu::makeBar()
{
    const double width = m_stage.actualContentWidth();
    m_menugroup = new Group(m_stage.root());

    // The strip goes in first and the line second; fixBottomLine() relies on this order when it
    // puts the line back at index 1.
    m_bottom = new Rect(width, StripHeight, m_menugroup);
    m_bottom->setAnchor(0, 0);
    m_bottom->setFillColor(palette::Veil);

    m_bottomhighlight = new Rect(width, 1, m_menugroup);
    m_bottomhighlight->setAnchor(0, 0);
    m_bottomhighlight->setFillColor(LineColour);

    m_bg = new Rect(width, rowHeight(), m_menugroup);
    m_bg->setAnchor(0, 0);
    m_bg->setPosition(0, StripHeight);
    m_bg->setFillGradient(gradient1.top, gradient1.bottom);

    // The bar hangs from the screen's bottom left corner, one point below the edge.
    m_defaulty = Stage::ContentHeight - m_stage.screenOriginY() + 1 - height();
    // With screenOriginY at 0 the 59-point bar starts 58 points above ContentHeight, which leaves
    // its last point off the screen.
    m_menugroup->setPosition(m_stage.screenOriginX(), m_defaulty);
}

// With screenOriginX at -20 the second tab gets left = 106.67 + 20 = 126.67 inside the bar. As the
// bar itself starts at -20, the tab stands at 106.67 on the stage.
void Menu::addButton(int number, const QString& image, const QString& pressedImage, const QString& label, Action action)
{
    if (!m_menugroup)
        makeBar();

    // Tabs are laid out by the order they come in; their x is in the logical 320 points,
    // while the bar itself spans the visible width from the screen's left edge.
    const double left = double(m_tabs.size()) * Third - m_stage.screenOriginX();
    // Uses the plain RowHeight on each device, so on the taller bar the images stay in the upper
    // 50 points, clear of the home indicator: y is 9 + 25 = 34 there and 33 elsewhere.
    const double imageY = StripHeight + RowHeight / 2 - (m_device.iphoneX ? 0 : 1);

    Tab t;
    t.id = number;
    t.handler = std::move(action);
    t.label = label;

    t.bg = new Rect(Third, rowHeight(), m_menugroup);
    t.bg->setAnchor(0, 0);
    t.bg->setPosition(left, StripHeight);
    t.bg->setFillGradient(gradient2.top, gradient2.bottom);

    t.img = new Image(image, ImageWidth, ImageHeight, m_menugroup);
    t.img->setPosition(left + Third / 2, imageY);
    t.imghover = new Image(pressedImage, ImageWidth, ImageHeight, m_menugroup);
    t.imghover->setPosition(left + Third / 2, imageY);
    t.imghover->setVisible(false);

    // Added after the images so that it lies above them, and one point narrower than the tab,
    // which keeps neighbouring areas apart.
    t.rect = touchArea(m_menugroup, Third - 1, rowHeight());
    t.rect->setAnchor(0, 0);
    t.rect->setPosition(left, StripHeight);
    t.rect->tag = QStringLiteral("tab") + QString::number(number);
    platform::setAccessible(t.rect, platform::AccessibleRole::Tab, label);
    // The tab reacts when the finger goes down, not when it lifts; the later phases are only
    // taken. The number is captured because t is a local that is moved away below.
    t.rect->onTouch = [this, number](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            pressButton(number);
        return true;
    };

    m_tabs[number] = std::move(t);
    m_stage.root()->toFront(m_menugroup);
}

// Shows one of the two images and hides the other. Only the normal image is dimmed for an inactive
// tab; the pressed one stays at full strength.
void Menu::showTab(Tab& t, bool selected)
{
    t.selected = selected;
    platform::setAccessibleSelected(t.rect, selected);
    if (t.bg)
        t.bg->setVisible(selected);
    if (t.img) {
        t.img->setVisible(!selected);
        t.img->setAlpha(t.active ? ActiveAlpha : InactiveAlpha);
    }
    if (t.imghover) {
        t.imghover->setVisible(selected);
        t.imghover->setAlpha(1);
    }
}

void Menu::deselectAll()
{
    for (auto& [n, t] : m_tabs)
        showTab(t, false);
}

// Unknown, inactive and already selected tabs are ignored, so a second press does not run the
// action again.
void Menu::pressButton(int number)
{
    auto it = m_tabs.find(number);
    if (it == m_tabs.end() || !it->second.active || it->second.selected)
        return;
    deselectAll();
    Tab& t = it->second;
    if (t.img)
        t.img->setVisible(false);
    if (t.imghover)
        t.imghover->setVisible(true);
    // Set before the action runs, so a nested press of the same tab is ignored.
    t.selected = true;
    // The action may navigate and select tabs itself; copy it so a replaced handler
    // does not pull the function out from under its own call.
    const Action action = t.handler;
    if (action)
        action();
    // The background waits for the action: if that selected another tab, deselectAll() has cleared
    // t.selected and this background stays hidden. The reference t is still good, since a std::map
    // does not move its elements when others are added.
    if (t.bg && t.selected)
        t.bg->setVisible(true);
}

// Works for inactive tabs too. An unknown number leaves no tab selected.
void Menu::select(int number)
{
    deselectAll();
    auto it = m_tabs.find(number);
    if (it != m_tabs.end())
        showTab(it->second, true);
}

void Menu::activate(int number)
{
    auto it = m_tabs.find(number);
    if (it == m_tabs.end())
        return;
    it->second.active = true;
    if (it->second.img)
        it->second.img->setAlpha(ActiveAlpha);
}

void Menu::activateAll()
{
    for (auto& [n, t] : m_tabs) {
        t.active = true;
        if (t.img)
            t.img->setAlpha(ActiveAlpha);
    }
}

// Dims the normal images and blocks presses but leaves the selection as it is, so a selected tab
// keeps its look.
void Menu::deactivateAll()
{
    for (auto& [n, t] : m_tabs) {
        t.active = false;
        if (t.img)
            t.img->setAlpha(InactiveAlpha);
    }
}

void Menu::show(bool on)
{
    if (m_menugroup)
        m_menugroup->setVisible(on);
}

void Menu::setCurrentScreenLookup(std::function<Group*()> lookup)
{
    m_currentScreen = std::move(lookup);
}

// Without a lookup or a current screen the line simply stays in the bar. The bar's origin is the
// point to map because the line sits at 0, 0 there.
void Menu::unfixBottomLine()
{
    if (!m_bottomhighlight || !m_menugroup || !m_currentScreen)
        return;
    Group* screen = m_currentScreen();
    if (!screen)
        return;
    // Same place on the stage, now in the screen's own coordinates.
    const QPointF at = screen->mapFromItem(m_menugroup, QPointF(0, 0));
    screen->insert(m_bottomhighlight);
    m_bottomhighlight->setPosition(at.x(), at.y());
}

// Harmless when the line never left the bar. If the line was deleted together with a screen, its
// QPointer is null and nothing happens.
void Menu::fixBottomLine()
{
    if (!m_bottomhighlight || !m_menugroup)
        return;
    m_menugroup->insert(1, m_bottomhighlight); // above the strip, as first built
    m_bottomhighlight->setPosition(0, 0);
}

const Menu::Tab* Menu::tab(int number) const
{
    auto it = m_tabs.find(number);
    return it == m_tabs.end() ? nullptr : &it->second;
}

} // namespace mod
