// The home screen's country row (bookmarks, the country button, the mode switch) and the
// country picker that slides in from the right.
#include "views/home/home.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "mod/kit/textfield.h"
#include "mod/kit/toucharea.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"
#include "platform/services/accessibility.h"

#include <cmath>

namespace views {

namespace {

using platform::TouchEvent;
using platform::TouchPhase;

constexpr double CentreX = platform::Stage::ContentWidth / 2;
// A swipe must go further than this to the right: 4 does nothing yet, 5 can close the picker.
constexpr double SwipeSlop = 4;

// The code is used as it stands, so "de" gives "data/flags/de.png".
QString flagOf(const QString& code)
{
    return QStringLiteral("data/flags/") + code + QStringLiteral(".png");
}

} // namespace

// Lays the row out from the centre: the country button in the middle, a divider 44 to each side,
// and the two labels growing outwards from 60, so their widths never push the button.
void Home::buildCountryRow(platform::Group* parent)
{
    const double y = tall() ? 291 : 282;
    const QString font = m_app.fonts.defaultFont;

    auto* bookmarks = new platform::Text(QStringLiteral("Bookmarks"), font, 12, 0, platform::TextAlign::Right, parent);
    bookmarks->setFillColor(mod::palette::Ink);
    bookmarks->setAnchor(1, 0.5);
    bookmarks->setPosition(CentreX - 60, y);
    platform::Rect* bookmarksArea
        = mod::touchArea(parent, bookmarks->width() + 8, bookmarks->height() + 8, mod::onTouchBegan([this] {
                             // Puts the title in its final place first, so it is not left halfway
                             // while the bookmarks are open.
                             finishHomeAnimation();
                             mod::flow::showBookmarks(m_app);
                         }));
    // The area is 8 wider than the text and its right edge lies 4 beyond the text's, which leaves
    // 4 to spare on each side.
    bookmarksArea->setAnchor(1, 0.5);
    bookmarksArea->setPosition(CentreX - 60 + 4, y);

    for (double dx : {-44.0, 44.0}) {
        auto* d = new platform::Image(QStringLiteral("data/img/divisionshort.png"), 2, 23, parent);
        d->setAlpha(0.2);
        d->setPosition(CentreX + dx, y);
    }

    const QString code = m_app.settings.countrycode;
    m_countrycode = m_app.gui->addSmallButton(code, flagOf(code), [this](const TouchEvent& e) {
        // The flag stays set until the closing slide has ended, so a press during that slide does
        // not reopen the picker.
        if (e.phase == TouchPhase::Began && !m_countrycode.active)
            openCountryCode();
        return true;
    });
    m_countrycode.insertInto(parent);
    m_countrycode.setX(CentreX + 2);
    m_countrycode.setY(y);

    m_modeText = new platform::Text(QStringLiteral("Comparison"), font, 12, 0, platform::TextAlign::Left, parent);
    m_modeText->setFillColor(mod::palette::Ink);
    m_modeText->setAnchor(0, 0.5);
    m_modeText->setPosition(CentreX + 60, y);
    // Wide enough for the longer of the two labels.
    const double wide = platform::Text(QStringLiteral("Single Domain"), font, 12).width();
    platform::Rect* modeArea = mod::touchArea(parent, wide + 16, m_modeText->height() + 8, mod::onTouchBegan([this] {
                                                  // Only on the home page itself: toggleMode() shows
                                                  // text fields, which do not belong over an open
                                                  // picker.
                                                  if (m_app.shell->currentPage() == mod::Page::Home)
                                                      toggleMode();
                                              }));
    // Starting 8 left of the label and 16 wider than the longer text, the area fits both labels
    // and need not change with the mode.
    modeArea->setAnchor(0, 0.5);
    modeArea->setPosition(CentreX + 60 - 8, y);
    // A reader finds one switch, which its label names; a press on it lands on the area.
    platform::setAccessible(modeArea, platform::AccessibleRole::Hidden);
    // The name stays the same in both modes; showModeFields() sets the checked state.
    platform::setAccessible(m_modeText, platform::AccessibleRole::Switch, QStringLiteral("Compare two domains"));
}

// Builds the picker one content width to the right, hidden. The parts are added from bottom to
// top: the swipe area, the list, then the header with its back arrow.
void Home::buildPicker()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    const mod::Layout& l = m_app.layout;
    m_picker = new platform::Group(view());
    m_picker->setX(platform::Stage::ContentWidth);
    m_picker->setVisible(false);

    // Under the list, for a swipe where the list does not take the touch.
    platform::Rect* swipeArea = mod::touchArea(m_picker, stage.actualContentWidth(), l.contentHeight,
                                               [this](const TouchEvent& e) { return pickerSwipe(e); });
    swipeArea->setAnchor(0, 0);
    swipeArea->setPosition(stage.screenOriginX(), l.contentY);

    m_pickerList = new platform::Group();
    m_app.gui->addCountryList(m_picker, m_pickerList, [this](const QString& code) { chooseCountry(code); });
    // The list's scroll view holds every touch it takes; its listener sees them all, so the
    // closing swipe is noticed over the flags too.
    for (int i = 0; i < m_pickerList->numChildren(); ++i) {
        if (auto* list = qobject_cast<platform::ScrollView*>(m_pickerList->child(i))) {
            // The listener already on the list is kept and runs first, so the list goes on working
            // as before.
            auto shell = list->listener;
            list->listener = [this, shell](const TouchEvent& e) {
                if (shell)
                    shell(e);
                pickerSwipe(e);
            };
        }
    }

    m_pickerHeader = new platform::Group(m_picker);
    // The header starts below the status bar, measured from the real top of the screen and not
    // from the content's.
    m_pickerHeader->setY(stage.screenOriginY() + m_app.runtime.stage->statusBarHeight());
    platform::Image* bar = m_app.gui->addHeader();
    m_pickerHeader->insert(bar);
    auto* arrow = new platform::Image(QStringLiteral("data/img/previous.png"), 14, 19, m_pickerHeader);
    arrow->setPosition(30, mod::Layout::HeaderHeight / 2);
    // The area is 50 by 50 because the 14 by 19 arrow alone is a small target.
    platform::Rect* arrowArea = mod::touchArea(m_pickerHeader, 50, 50, mod::onTouchBegan([this] {
                                                   if (m_countrycode.active)
                                                       hideCountryCode();
                                               }));
    arrowArea->setPosition(30, mod::Layout::HeaderHeight / 2);
    const QString font = m_app.fonts.defaultFont;
    mod::ShadowedTextStyle title;
    title.font = font;
    title.size = 18;
    title.align = platform::TextAlign::Center;
    mod::shadowedText(m_pickerHeader, QStringLiteral("Select Country"), CentreX, mod::Layout::HeaderHeight / 2, title);
    m_pickerHeader->setVisible(false);
}

// Watches a touch for a swipe to the right without ever claiming it, hence the false at the end. A
// move of 10 across and 3 down closes the picker, while 10 across and 12 down counts as scrolling.
bool Home::pickerSwipe(const TouchEvent& e)
{
    switch (e.phase) {
    case TouchPhase::Began:
        // A new touch re-arms the swipe; until then one gesture closes the picker at most once.
        m_pickerSwiped = false;
        break;
    case TouchPhase::Moved: {
        const double dx = e.x - e.xStart;
        const double dy = e.y - e.yStart;
        // The page is tested besides the flag because hideCountryCode() changes the page at once
        // but clears the flag only after the slide.
        if (!m_pickerSwiped && std::abs(dx) > std::abs(dy) && dx > SwipeSlop && m_countrycode.active
            && m_app.shell->currentPage() == mod::Page::CountryCode) {
            m_pickerSwiped = true;
            hideCountryCode();
        }
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        break;
    }
    return false;
}

// Slides home out to the left and the picker in from the right, while the tab bar sinks out of
// sight. hideCountryCode() is the way back and must undo each of these steps.
void Home::openCountryCode()
{
    if (m_countrycode.active)
        return;
    finishHomeAnimation();
    mod::Shell& shell = *m_app.shell;
    shell.switchPage(mod::Page::CountryCode);

    // Slides still running from a quick close would otherwise pull the same objects the other way.
    m_tweens.cancelAll(m_picker);
    m_tweens.cancelAll(m_content);
    m_tweens.cancelAll(m_pickerHeader);
    // Visibility and alpha are set afresh, as go() hides the picker and a close leaves the header
    // faded and hidden.
    m_picker->setVisible(true);
    m_picker->setX(platform::Stage::ContentWidth);
    m_pickerList->setVisible(true);
    m_pickerHeader->setVisible(true);
    m_pickerHeader->setAlpha(1);

    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menuGroup()) {
        m_tweens.cancelAll(bar);
        platform::TweenParams down;
        down.time = MenuSlideMs;
        // Down by the bar's own height: from a default y of 430 and a height of 50 it goes to 480.
        down.y = menu.defaulty() + menu.height();
        m_tweens.to(bar, down);
    }
    platform::TweenParams slide;
    slide.time = PickerOpenMs;
    slide.easing = QEasingCurve::OutExpo;
    // Both slides share time and easing, so home and picker move as one strip.
    slide.x = -platform::Stage::ContentWidth;
    m_tweens.to(m_content, slide);
    slide.x = 0;
    m_tweens.to(m_picker, slide);
    m_app.textfields->hideAll();
    m_countrycode.active = true;
}

bool Home::goBack()
{
    // With nothing open over home back answers nothing: the shell asks to leave the app.
    if (m_app.shell->currentPage() != mod::Page::CountryCode)
        return false;
    hideCountryCode();
    return true;
}

// Closes the picker in two stages: the page becomes home at once, while the text fields and the
// active flag wait for the end of the slide.
void Home::hideCountryCode()
{
    mod::Shell& shell = *m_app.shell;
    shell.switchPage(mod::Page::Home);

    m_tweens.cancelAll(m_picker);
    m_tweens.cancelAll(m_content);
    m_tweens.cancelAll(m_pickerHeader);
    platform::TweenParams back;
    back.time = PickerCloseMs;
    back.easing = QEasingCurve::OutExpo;
    back.x = 0;
    m_tweens.to(m_content, back);
    back.x = platform::Stage::ContentWidth;
    // Set only after the content's slide has been started, so the follow-up belongs to the
    // picker's slide alone and runs once.
    back.onComplete = [this] {
        // Another page may have opened during the slide; the fields must not appear over it.
        if (m_app.shell->currentPage() == mod::Page::Home)
            showModeFields();
        m_countrycode.active = false;
        m_pickerHeader->setVisible(false);
    };
    m_tweens.to(m_picker, back);

    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menuGroup()) {
        m_tweens.cancelAll(bar);
        platform::TweenParams up;
        up.time = MenuSlideMs;
        up.y = menu.defaulty();
        m_tweens.to(bar, up);
    }
    platform::TweenParams fade;
    fade.time = PickerCloseMs;
    fade.alpha = 0;
    m_tweens.to(m_pickerHeader, fade);
}

// Changes only the button; storing the choice is left to chooseCountry().
void Home::showCountry(const QString& code)
{
    m_countrycode.setText(code);
    m_countrycode.setIcon(flagOf(code));
}

// Stores the country, updates the button, drops the old data and closes the picker.
// unittestAnalyze() also calls it, with no picker open.
void Home::chooseCountry(const QString& code)
{
    m_app.settings.countrycode = code;
    m_app.persistence->saveSettings();
    showCountry(code);
    // Winners and losers are of one country: the ones loaded are of the old one.
    m_app.data->reset(QStringLiteral("winnerloser"));
    hideCountryCode();
}

} // namespace views
