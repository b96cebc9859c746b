/*
 * Shows the privacy policy in a scroll view over a veil that swallows touches. The veil is made
 * once, while the scroll view with its language labels, text and agree button is built anew for
 * each language switch, from the language held in the object. Text is laid out from top to bottom
 * by a running y, and the button takes its place from where that ends. Around this the overlay
 * quiets the home screen before it shows and wakes it again when destroyed; the page swipe is
 * taken away on creation and given back on hiding.
 */
#include "views/overlays/privacypolicy.h"

#include "mod/app/app.h"
#include "mod/flow/homescreen.h"
#include "mod/format/persistence.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"
#include "platform/services/accessibility.h"

namespace views {

namespace {

// How a title is drawn, chosen by the kind of its entry.
struct TitleStyle {
    bool displayFont;
    double size;
    QColor colour;
    // Gap between the title and what follows it, added to the title's measured height.
    double spaceAfter;
};

// Kind 2, the section titles, has no case of its own and takes the default, as would a kind not
// known here. Kind 4, the date line, is the one that uses the app's default font instead of the
// display font.
TitleStyle titleStyle(int kind)
{
    switch (kind) {
    case 1:
        return {true, 18, mod::palette::Green, 10};
    case 3:
        return {true, 14, Qt::white, 10};
    case 4:
        return {false, 10, QColor(204, 204, 204), 18};
    default:
        return {true, 14, mod::palette::Green, 10};
    }
}

const QString kDisplayFont = QStringLiteral("BebasNeue");
constexpr double kMargin = 20;
// Counted from the y that layoutText returns, which already includes the gap of 30 after the last
// body, so the button stands 80 below the text.
constexpr double kAgreeBelowText = 50;

} // namespace

PrivacyPolicy::PrivacyPolicy(mod::App& app)
    : m_app(app)
{
}

PrivacyPolicy::~PrivacyPolicy() = default;

// Null until the first build has made the labels.
platform::Text* PrivacyPolicy::label(PolicyLanguage language) const
{
    return language == PolicyLanguage::German ? m_de.data() : m_en.data();
}

void PrivacyPolicy::create(const platform::SceneParams&)
{
    // The policy scrolls vertically; a sideways swipe must not change pages under it.
    m_app.shell->removeSwipe();
    const platform::Stage& stage = *m_app.runtime.stage;
    // Created before build so that the scroll view, also a rebuilt one, lies above it. It covers
    // the whole screen including the status bar area.
    m_veil = new platform::Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    m_veil->setAnchor(0, 0);
    m_veil->setPosition(stage.screenOriginX(), stage.screenOriginY());
    m_veil->setFillColor(mod::palette::Veil);
    m_veil->setAlpha(0.92);
    // Nothing under the veil takes touches, also when the policy opens without being modal.
    m_veil->onTouch = [](const platform::TouchEvent&) { return true; };
    platform::setAccessible(view(), platform::AccessibleRole::Dialog, QStringLiteral("Privacy policy"));
    build();
}

void PrivacyPolicy::build()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    const double width = stage.actualContentWidth();
    const double bar = stage.statusBarHeight();
    if (m_scroller) {
        // A touch on a language label rebuilds the view from inside that label's handler,
        // so the old view is hidden now and deleted once the event has been delivered.
        m_scroller->setVisible(false);
        m_scroller->deleteLater();
    }
    // Shorter than the veil by the status bar and moved down by the same amount: with a height of
    // 568 and a bar of 20 it is 548 high and ends at the lower edge.
    m_scroller = new platform::ScrollView(width, stage.actualContentHeight() - bar, view());
    m_scroller->setPosition(stage.screenOriginX(), stage.screenOriginY() + bar);
    m_scroller->setScrollBarVisible(true);
    platform::Group* content = m_scroller->content();

    const auto languageLabel = [this, content](const QString& text, PolicyLanguage language) {
        auto* t = new platform::Text(text, kDisplayFont, 18, 0, platform::TextAlign::Left, content);
        t->setAnchor(1, 0);
        t->setFillColor(language == m_language ? Qt::white : mod::palette::Green);
        platform::setAccessible(t, platform::AccessibleRole::Button,
                                language == PolicyLanguage::German ? QStringLiteral("Deutsch")
                                                                   : QStringLiteral("English"));
        platform::setAccessibleSelected(t, language == m_language);
        // The handler outlives this call, so it keeps its own copy of the language. It acts on the
        // first phase of a touch only; otherwise one tap would rebuild the view several times.
        t->onTouch = [this, language](const platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Began)
                switchLanguage(language);
            return true;
        };
        return t;
    };
    m_de = languageLabel(QStringLiteral("DE"), PolicyLanguage::German);
    m_de->setPosition(width - kMargin, kMargin);
    m_en = languageLabel(QStringLiteral("EN"), PolicyLanguage::English);
    // Both labels are anchored at their right edge, and this one needs the finished width of DE.
    // With a width of 320 and DE 16 wide, DE ends at 300 and EN at 274.
    m_en->setPosition(width - kMargin - m_de->width() - 10, kMargin);

    const double end = layoutText(content, width - 2 * kMargin, kMargin);

    m_agree = new platform::Image(QStringLiteral("data/img/input_agree.png"), 72, 32, content);
    m_agree->setAnchor(1, 0);
    m_agree->setPosition(width - kMargin, end + kAgreeBelowText);
    platform::setAccessible(m_agree, platform::AccessibleRole::Button, QStringLiteral("I agree"));
    m_agree->onTouch = [this](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began)
            accept();
        return true;
    };
    // With the text ending at 1000 the button's top is at 1050, and its height of 32 plus 40 of
    // free space gives a scroll height of 1122.
    m_scroller->setScrollHeight(m_agree->y() + m_agree->height() + 40);
}

double PrivacyPolicy::layoutText(platform::Group* content, double width, double y)
{
    const PolicyNames names{m_app.metadata.name, m_app.config.website, m_app.config.iconHost};
    const std::vector<PolicyEntry> entries = policyText(m_language, names);
    // Holds y by reference, so each text lands at the current position; the caller then moves y on
    // by the returned height and a gap.
    const auto place = [content, &y](platform::Text* t) {
        t->setAnchor(0, 0);
        t->setPosition(kMargin, y);
        return t->height();
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const PolicyEntry& e = entries[i];
        if (!e.title.isEmpty()) {
            const TitleStyle style = titleStyle(e.kind);
            auto* t = new platform::Text(e.title, style.displayFont ? kDisplayFont : m_app.fonts.defaultFont,
                                         style.size, width, platform::TextAlign::Left, content);
            t->setFillColor(style.colour);
            y += place(t) + style.spaceAfter;
        }
        if (!e.body.isEmpty()) {
            auto* t
                = new platform::Text(e.body, m_app.fonts.defaultFont, 12, width, platform::TextAlign::Left, content);
            t->setFillColor(Qt::white);
            // A point or a date line that follows stays close to the text it belongs to.
            const int next = i + 1 < entries.size() ? entries[i + 1].kind : 0;
            // The body of section 2 is followed by point 2.1 of kind 3 and gets 12; the last body
            // has no successor, counts as 0 and gets 30.
            y += place(t) + (next == 3 || next == 4 ? 12 : 30);
        }
    }
    return y;
}

void PrivacyPolicy::switchLanguage(PolicyLanguage language)
{
    // Set before the rebuild, which reads it for both the label colours and the text.
    m_language = language;
    build();
}

void PrivacyPolicy::accept()
{
    mod::Settings& s = m_app.settings;
    // Must be tested before the flag is set below: the home animation starts on the first
    // acceptance only, while a later one still saves and closes.
    if (!s.confirmedPrivacyPolicy) {
        if (mod::HomeScreen* h = mod::flow::homeScreen(m_app))
            h->startHomeAnimation();
    }
    s.confirmedPrivacyPolicy = true;
    m_app.persistence->saveSettings();
    m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
    m_app.shell->setCurrentPage(mod::Page::Home);
}

void PrivacyPolicy::showWill(const platform::SceneParams&)
{
    if (mod::HomeScreen* h = mod::flow::homeScreen(m_app)) {
        h->hideAllTextfields();
        h->pauseCarousel();
    }
}

void PrivacyPolicy::showDid(const platform::SceneParams&)
{
    m_app.shell->purgeLastScene();
}

bool PrivacyPolicy::goBack()
{
    // The policy must be accepted once: until then back offers to leave instead.
    if (m_app.settings.confirmedPrivacyPolicy)
        m_app.shell->closeOverlayToHome();
    else
        m_app.shell->exitDialog();
    return true;
}

void PrivacyPolicy::hideWill()
{
    // Counterpart of removeSwipe in create.
    m_app.shell->addSwipe();
}

void PrivacyPolicy::destroy()
{
    // Undoes showWill. The home screen may be absent, so its steps are guarded, but the menu goes
    // back either way.
    mod::HomeScreen* h = mod::flow::homeScreen(m_app);
    if (h)
        h->showHomeTextfields();
    // While the overlay was open the tab menu lay in the home screen's layer under it.
    if (platform::Group* menu = m_app.menu ? m_app.menu->menuGroup() : nullptr)
        m_app.runtime.stage->root()->insert(menu);
    if (h)
        h->resumeCarousel();
}

} // namespace views
