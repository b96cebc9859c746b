/*
 * Takes a page through its scene events and gives subclasses the pieces they draw with. create()
 * runs build(), then either marks the page built at once or loads its record and checks until that
 * has arrived or failed, when fill() runs. Marking a page built also has the shell fix it, and
 * showWill() and hideWill() ask for that state when they take the screen-wide swipe from a list
 * page and give it back. The timer set and m_filled tie these steps together: hiding cancels a
 * waiting check, and a filled page starts no new one.
 */
#include "views/page/analysispage.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "mod/shell/shell.h"
#include "mod/kit/twoblocklayout.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/fillcheck.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"

namespace views {

using platform::Group;
using platform::Stage;
using platform::Text;

AnalysisPage::AnalysisPage(mod::App& app, PageTraits traits)
    : m_app(app)
    , m_traits(std::move(traits))
    , m_timers(app.runtime.clock)
{
}

AnalysisPage::~AnalysisPage() = default;

mod::Shell& AnalysisPage::shell() const
{
    return *m_app.shell;
}
mod::Data& AnalysisPage::data() const
{
    return *m_app.data;
}
// Needs m_app.gui to be set; create() and destroy() test the pointer before they come here.
mod::Gui& AnalysisPage::gui() const
{
    return *m_app.gui;
}
const mod::Layout& AnalysisPage::layout() const
{
    return m_app.layout;
}
const mod::Settings& AnalysisPage::settings() const
{
    return m_app.settings;
}
const mod::Device& AnalysisPage::device() const
{
    return m_app.device;
}
QString AnalysisPage::defaultFont() const
{
    return m_app.fonts.defaultFont;
}
bool AnalysisPage::tall() const
{
    return m_app.layout.tall;
}

void AnalysisPage::create(const platform::SceneParams&)
{
    if (m_traits.kind == PageKind::List) {
        listBackground();
        // One indicator in the middle of the screen until the list is filled.
        if (m_app.gui) {
            platform::Sprite* indicator = gui().loadingIndicator();
            view()->insert(indicator);
            keepIndicator(indicator);
        }
    }
    build();
    if (m_traits.record.isEmpty()) {
        // Everything such a page shows has arrived before it is created.
        markBuilt();
        return;
    }
    // Loading follows build() because the first check runs at once: with the record already there,
    // fill() may need the objects build() made.
    data().load(m_traits.record);
    fillCheck();
}

// Covers only a list that was completed earlier; while a list is first being built, listContent()
// removes the swipe.
void AnalysisPage::showWill(const platform::SceneParams&)
{
    // A kept list scrolls sideways by itself; the screen-wide swipe would move twice.
    if (m_traits.kind == PageKind::List && shell().isPageFixed(pageId()))
        shell().removeSwipe();
}

void AnalysisPage::showDid(const platform::SceneParams&)
{
    mod::Shell& s = shell();
    s.purgeLastScene();
    // In a unit test run the single seo1 and seo2 screens move on by themselves.
    if (settings().unitTest && !comparison() && (page() == QLatin1String("seo1") || page() == QLatin1String("seo2")))
        s.nextPage();
}

bool AnalysisPage::goBack()
{
    mod::Shell& s = shell();
    // The first page is one step from home, from under the help layer too; on the others
    // back closes what lies over the page first.
    if (pageId() == mod::Page::Seo1)
        s.btnHome();
    else if (s.overlayShowing())
        m_app.runtime.scenes->hideOverlay();
    else
        s.previousPage();
    return true;
}

void AnalysisPage::hideWill()
{
    // A page left before its record arrives must not be filled while hidden. Timers a subclass
    // added through timers() are dropped as well.
    m_timers.cancelAll();
    if (m_traits.kind == PageKind::List && shell().isPageFixed(pageId()))
        shell().addSwipe();
}

void AnalysisPage::destroy()
{
    m_timers.cancelAll();
    if (m_traits.kind == PageKind::List && m_app.gui)
        gui().removeAllLinks(page());
}

// A missing record gives "-", so callers can put the result straight into a text.
QString AnalysisPage::get(const QString& call, const QString& format, bool second) const
{
    const mod::CallRecord* record = data().callRecord(call, second);
    return record ? record->get(format) : QStringLiteral("-");
}

QString AnalysisPage::extraValue(const QString& call, int row, const QString& key, const QString& fallback,
                                 bool second) const
{
    const mod::CallRecord* record = data().callRecord(call, second);
    if (!record)
        return fallback;
    // The fallback serves twice: returned above when there is no record, and handed to the
    // record's own lookup here.
    return record->extraValue(row, key, platform::Value(fallback)).text();
}

// Zero for a missing record, so a loop over the rows simply does not run.
int AnalysisPage::rowCount(const QString& call, bool second) const
{
    const mod::CallRecord* record = data().callRecord(call, second);
    return record ? int(record->extra.rows.size()) : 0;
}

void AnalysisPage::fillCheck()
{
    // Cancelling first keeps a second call from leaving two checks waiting, but it clears the
    // subclass's timers too.
    m_timers.cancelAll();
    if (m_filled)
        return;
    // The outcome passed in is ignored, so fill() also runs after a failed load and has to ask
    // data() itself, as HistoryPage does. m_filled is set before fill() so that a fillCheck() call
    // from inside it starts nothing.
    mod::fillCheck(m_timers, data(), m_traits.record, [this](bool) {
        m_filled = true;
        fill();
        removeIndicators();
        markBuilt();
    });
}

void AnalysisPage::markBuilt()
{
    // Set here as well for pages without a record, which never reach the fill check's callback.
    m_filled = true;
    shell().fixPage(pageId());
}

void AnalysisPage::keepIndicator(platform::Sprite* indicator)
{
    if (indicator)
        m_indicators.emplace_back(indicator);
}

void AnalysisPage::removeIndicators()
{
    // An indicator may already have gone with its parent; its QPointer is then null and is
    // skipped. Clearing the list makes a second call harmless, as when finishList() runs inside
    // fill().
    for (const QPointer<platform::Sprite>& s : m_indicators)
        if (s)
            s->removeSelf();
    m_indicators.clear();
}

Group* AnalysisPage::engraved(const QString& text, double size, double x, double y, Group* parent)
{
    auto* group = new Group(parent);
    mod::ShadowedTextStyle style;
    style.font = QStringLiteral("BebasNeue");
    style.size = size;
    style.shadowDy = -1;
    // The text goes one point below y and its shadow one point above the text: for y 100 they
    // stand at 101 and 100.
    mod::shadowedText(group, text, x, y + 1, style);
    return group;
}

Text* AnalysisPage::figure(const QString& text, double size, double x, double y, Group* parent)
{
    auto* t = new Text(text, QStringLiteral("BebasNeue"), size, 0, platform::TextAlign::Left, parent);
    t->setFillColor(Qt::white);
    t->setPosition(x, y);
    return t;
}

void AnalysisPage::liftOnTall(platform::DisplayObject* obj, double points)
{
    // y grows downwards, so moving up subtracts. A null object is ignored.
    if (obj && tall())
        obj->setY(obj->y() - points);
}

double AnalysisPage::lowerLineY(int index) const
{
    // With a TextPadding of 6 the three lines stand at 0, 38 and 76.
    return index * (32 + layout().TextPadding);
}

AnalysisPage::LowerTexts AnalysisPage::lowerLine(Group* lower, int index, const QString& label, const QString& value,
                                                 const QString& value2)
{
    const double y = lowerLineY(index);
    const double w = Stage::ContentWidth;
    const double size = comparison() ? layout().FontSize_Default_Comparison : layout().FontSize_Default;
    // ax decides which way a text grows: 0 keeps its left edge at x, 1 its right edge, so long
    // values at the sides extend towards the middle and not off the screen.
    auto text = [&](const QString& s, const QColor& c, double ax, double x) {
        auto* t = new Text(s, defaultFont(), size, 0, platform::TextAlign::Left, lower);
        t->setFillColor(c);
        t->setAnchor(ax, 0.5);
        t->setPosition(x, y);
        return t;
    };
    if (comparison()) {
        Text* l = text(label, mod::palette::Ink, 0.5, w / 2);
        Text* first = text(value, Qt::white, 0, 30);
        return {l, first, text(value2, Qt::white, 1, w - 30)};
    }
    Text* l = text(label, mod::palette::Ink, 0, 30);
    return {l, text(value, Qt::white, 1, w - 30), nullptr};
}

double AnalysisPage::columnX(bool second)
{
    // The middle of each half: 80 and 240 on a width of 320.
    return Stage::ContentWidth * (second ? 0.75 : 0.25);
}

double AnalysisPage::comparisonTop(Group* upper, const QString& picture)
{
    auto* image = new platform::Image(picture, 316, 209, upper);
    image->setScale(0.4, 0.4);
    image->setAnchor(0.5, 0);
    image->setPosition(Stage::ContentWidth / 2, 0);
    // The picture hangs from y 0 and shows 209 * 0.4 = 83.6 points high, so the domains row is
    // placed at 89.6 and the returned y is 115.6.
    const double below = 209 * 0.4 + 6;
    Group* domains = gui().addDomains(below);
    upper->insert(domains);
    return below + 26;
}

platform::Image* AnalysisPage::columnDivider(Group* upper, double y)
{
    // The image and its height are chosen together, 168 points for the tall screen and 132
    // otherwise; a caller may still resize the line, as OverviewPage does.
    const bool longRatio = tall();
    auto* line = new platform::Image(longRatio ? QStringLiteral("data/img/division2longratio.png")
                                               : QStringLiteral("data/img/division2long.png"),
                                     2, longRatio ? 168 : 132, upper);
    line->setAlpha(0.1);
    line->setAnchor(0.5, 0);
    line->setPosition(Stage::ContentWidth / 2, y);
    return line;
}

void AnalysisPage::arrangeOverview(Group* upper, Group* lower)
{
    // The layout places both groups, so the comparison's lift has to come after it and works from
    // the y it set.
    mod::layOutTwoBlocks(view(), upper, lower, layout(), device(), 1, true);
    if (comparison())
        upper->setY(upper->y() - (device().iphone3 ? 19.5 : 19));
}

void AnalysisPage::listBackground()
{
    const Stage& stage = *m_app.runtime.stage;
    // Sized and placed by the actual screen, not the content area, so the gradient also covers
    // margins outside the content.
    auto* bg = new platform::Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    bg->setAnchor(0, 0);
    bg->setPosition(stage.screenOriginX(), stage.screenOriginY());
    bg->setFillGradient(layout().bggradient.top, layout().bggradient.bottom);
    view()->toBack(bg);
    m_gradient = bg;
}

Group* AnalysisPage::listContent()
{
    // The list scrolls sideways itself, so the screen-wide swipe has to go; hideWill() gives it
    // back once the page is fixed.
    shell().removeSwipe();
    const Stage& stage = *m_app.runtime.stage;
    auto* sv = new platform::ScrollView(stage.actualContentWidth(), layout().contentHeight + 1, view());
    sv->setAnchor(0, 0);
    sv->setPosition(stage.screenOriginX(), layout().contentY);
    sv->setPadding(28, 50);
    sv->setScrollBarVisible(true);
    // Read at touch time, like every hook.
    sv->listener = [this](const platform::TouchEvent& e) { shell().scrollView(e); };
    m_scroller = sv;
    // The group has no parent yet: the caller fills it and must pass it to finishList(), which
    // puts it into the scroll view.
    return new Group();
}

double AnalysisPage::sectionTitle(Group* content, const QString& title, double y)
{
    engraved(title, 22, Stage::ContentWidth / 2, y, content);
    return y + HeadingsBelowTitle;
}

void AnalysisPage::finishList(Group* content, double height)
{
    const Stage& stage = *m_app.runtime.stage;
    // The scroll view starts at the screen's edge, while the content is laid out from the content
    // area's edge. The opposite offset cancels this: with an origin of -10 the content moves 10 to
    // the right.
    content->setX(-stage.screenOriginX());
    if (m_scroller) {
        m_scroller->insert(content);
        m_scroller->setScrollHeight(height);
    }
    removeIndicators();
    markBuilt();
}

} // namespace views
