/*
 * Lays a veil over the current page and lists that page's help entries in a scroller between the
 * bars. create() stacks the entries from top to bottom and measures them as it goes. showWill()
 * and destroy() form a pair: one marks the help button as on and releases the tab bar's bottom
 * line, the other undoes both.
 */
#include "views/overlays/help.h"

#include "mod/app/app.h"
#include "mod/kit/kit.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"
#include "views/overlays/help_text.h"

namespace views {

using platform::Group;
using platform::Stage;
using platform::Text;

namespace {

constexpr double kLeft = 20;
constexpr double kTextBelowTitle = 10, kTitleBelowText = 30, kMargin = 20;

} // namespace

Help::Help(mod::App& app)
    : m_app(app)
{
}

void Help::create(const platform::SceneParams&)
{
    const Stage& stage = *m_app.runtime.stage;
    // Taken once, from the page that is current when the layer is built; it selects the entries
    // below.
    m_page = mod::pageName(m_app.shell->currentPage());
    // The header's help button closes the layer: the reader finds it in the dialog.
    platform::setAccessible(view(), platform::AccessibleRole::Dialog, QStringLiteral("Help"));
    platform::addAccessibleControl(view(), m_app.shell->view().help);

    auto* sheet = new platform::Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    sheet->setAnchor(0, 0);
    sheet->setPosition(stage.screenOriginX(), stage.screenOriginY());
    sheet->setFillColor(mod::palette::Veil);
    sheet->setAlpha(0.82);

    auto* content = new Group();
    const QString font = m_app.fonts.defaultFont;
    double y = 0;
    for (const HelpEntry& e : helpEntries(m_page, !m_app.device.android)) {
        auto* title = new Text(e.title, QStringLiteral("BebasNeue"), TitleSize, 0, platform::TextAlign::Left, content);
        title->setFillColor(mod::palette::Green);
        title->setAnchor(0, 0);
        title->setPosition(kLeft, y);
        auto* text
            = new Text(e.text, font, TextSize, Stage::ContentWidth - 2 * kLeft, platform::TextAlign::Left, content);
        text->setFillColor(Qt::white);
        text->setAnchor(0, 0);
        text->setPosition(kLeft, y + title->height() + kTextBelowTitle);
        // y is the top of the next entry and depends on the measured heights. With a title of 30
        // and a text of 60, the text starts at 40 and the next title at 130.
        y = text->y() + text->height() + kTitleBelowText;
    }

    const mod::Layout& l = m_app.layout;
    auto* sv = new platform::ScrollView(stage.actualContentWidth(), l.contentHeight, view());
    sv->setAnchor(0, 0);
    sv->setPosition(stage.screenOriginX(), l.contentY);
    sv->setPadding(kMargin, kMargin);
    sv->setScrollBarVisible(true);
    // A sideways flick inside the help moves the page beneath.
    sv->listener = [this](const platform::TouchEvent& e) { m_app.shell->scrollView(e); };
    // Cancels the scroller's own offset, so kLeft counts from the content's edge and not from the
    // screen's.
    content->setX(-stage.screenOriginX());
    sv->insert(content);
    // The gap after the last entry is taken off again; the padding already leaves room there.
    sv->setScrollHeight(y - kTitleBelowText);
    m_scroller = sv;
}

void Help::showWill(const platform::SceneParams&)
{
    m_app.shell->btnHelp(true);
    // The layer covers the tab bar's highlight too.
    if (m_app.menu)
        m_app.menu->unfixBottomLine();
}

void Help::hideWill()
{
    // Dims the button as soon as the layer starts to go; destroy() switches it off for good
    // afterwards.
    if (platform::Image* button = m_app.shell->view().help)
        button->setAlpha(0.5);
}

void Help::destroy()
{
    m_app.shell->btnHelp(false);
    if (m_app.menu)
        m_app.menu->fixBottomLine();
}

} // namespace views
