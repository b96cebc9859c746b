/*
 * Builds the home screen and turns what is typed there into an analysis of one domain or a
 * comparison of two. create() stacks the parts from back to front, so its order decides what lies
 * above what. The setting comparisonMode is shared by showModeFields(), which picks the fields to
 * show, and go(), which picks the texts to read. The title's entrance runs on timers and tweens,
 * and finishHomeAnimation() brings it to its end state before the user moves on. The scene
 * callbacks hide the fields and pause the carousel whenever home is left, and destroy() gives both
 * up.
 */
#include "views/home/home.h"

#include "mod/app/app.h"
#include "mod/kit/carousel.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/flow/prompts.h"
#include "mod/flow/analysisstart.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "mod/kit/toucharea.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"
#include "platform/services/accessibility.h"
#include "views/home/testdomains.h"

#include <cstdio>

namespace views {

namespace {

using platform::TouchEvent;
using platform::TouchPhase;

// Names under which the fields are registered: one field under the first, two under the second.
// Showing or hiding a mode is done by name.
const QString kSeo = QStringLiteral("seo");
const QString kComparison = QStringLiteral("comparison");

constexpr double CentreX = platform::Stage::ContentWidth / 2;
constexpr double InputY = platform::Stage::ContentHeight / 2 - 10;
constexpr double FieldY = 219;

} // namespace

Home::Home(mod::App& app)
    : m_app(app)
    , m_tweens(*app.runtime.tweens)
    , m_timers(app.runtime.clock)
{
}

// The tweens run in the runtime's engine and not in this object, so the ones known here are
// cancelled before it goes.
Home::~Home()
{
    for (platform::Tweens::Id id : m_titleTweens)
        m_tweens.cancel(id);
}

bool Home::tall() const
{
    return m_app.layout.tall;
}

void Home::create(const platform::SceneParams&)
{
    m_content = new platform::Group(view());
    buildLogo(m_content);
    buildTitle(m_content);
    // Above the logo and the title, below everything the user types or taps: any touch
    // dismisses the keyboard and then goes on to what lies beneath.
    const platform::Stage& stage = *m_app.runtime.stage;
    platform::Rect* catcher = mod::touchArea(m_content, stage.actualContentWidth(), stage.actualContentHeight(),
                                             [this](const TouchEvent& e) {
                                                 if (e.phase == TouchPhase::Began)
                                                     dismissKeyboard();
                                                 return false;
                                             });
    catcher->setPosition(CentreX, platform::Stage::ContentHeight / 2);
    buildInput(m_content);
    buildCountryRow(m_content);
    buildCarousel(m_content);
    buildPicker();
    // Without the confirmation init() has already queued the privacy policy, so the title does not
    // play underneath it.
    if (m_app.settings.confirmedPrivacyPolicy)
        startHomeAnimation();
}

// The carousel must exist before init(), which fills it, and is displayed only once its entries
// are in.
void Home::buildCarousel(platform::Group* parent)
{
    mod::Carousel::Env env{m_app.runtime, *m_app.gui, m_app.settings, m_app.config, m_app.device, m_app.fonts};
    m_carousel = std::make_unique<mod::Carousel>(env, 0, tall() ? 328 : 309);
    init();
    m_carousel->display(parent);
}

// Fills the carousel by the user's state: a registered user gets the logged-in entry before the
// standard ones, anybody else the register entry after them, and the privacy policy closes the
// list for both. Then it queues the policy overlay if needed and starts the update check.
void Home::init()
{
    mod::Settings& s = m_app.settings;
    mod::Carousel& carousel = *m_carousel;
    if (s.registered)
        carousel.addLoggedIn();
    carousel.standard();
    if (!s.registered)
        carousel.addRegister();
    carousel.addPrivacyPolicy();
    // The policy opens on the first frame: the shell finishes putting home up first, so the
    // overlay lies above home and the shell's page is the policy's.
    if (!s.confirmedPrivacyPolicy)
        m_timers.add(0, [this] { mod::flow::showPrivacyPolicy(m_app, true); });
    // A forced update is asked for on the stored values alone, without the web API.
    if (s.appVersionDismissedForced)
        mod::flow::checkForUpdate(m_app);
    else
        m_app.data->load(QStringLiteral("update"));
}

// Does nothing once destroy() has released the carousel, so a late call is harmless to it.
void Home::addUpdate()
{
    if (m_carousel)
        m_carousel->addUpdate();
}

void Home::setDomain(const QString& domain)
{
    if (m_seo)
        m_seo->text(domain);
}

// Android gets a still picture and other devices a sprite of 41 frames. m_logo is set only for the
// sprite, so turnLogo() finds nothing to turn on Android.
void Home::buildLogo(platform::Group* parent)
{
    const double top = tall() ? 7 : 32;
    // The logo stands on the first frame: its picture is read (readAhead) while the rest of
    // home is built.
    if (m_app.device.android) {
        auto* still
            = new platform::Image(QStringLiteral("data/img/sheets/logo3d@android_noanim.jpg"), 284, 240, parent);
        still->setMask(QStringLiteral("data/img/sheets/logo3dmask@android.png"));
        // 284 by 240 at two thirds is about 189 by 160, which matches the height of the sprite and
        // of the touch area below.
        still->setScale(2.0 / 3, 2.0 / 3);
        still->setAnchor(0.5, 0);
        still->setPosition(CentreX, top);
        still->readAhead();
    } else {
        const platform::ImageSheet sheet{QStringLiteral("data/img/sheets/logo3d.jpg"), 192, 160, 41};
        m_logo = new platform::Sprite(sheet, {{QStringLiteral("turn"), 1, 41, 1000, 1}}, 192, 160, parent);
        m_logo->setMask(QStringLiteral("data/img/sheets/logo3dmask.png"));
        m_logo->setAnchor(0.5, 0);
        m_logo->setPosition(CentreX, top);
        m_logo->setSequence(QStringLiteral("turn"));
        m_logo->readAhead();
    }
    platform::Rect* area = mod::touchArea(parent, 192, 160, [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            dismissKeyboard();
            turnLogo();
        }
        return true;
    });
    area->setAnchor(0.5, 0);
    area->setPosition(CentreX, top);
    platform::setAccessible(area, platform::AccessibleRole::Hidden); // it turns the logo, nothing more
}

// Plays one turn, on iPhones only. A press while the logo is turning is ignored and does not
// restart it.
void Home::turnLogo()
{
    if (!m_logo || !m_app.device.iphone || m_logo->isPlaying())
        return;
    m_logo->setSequence(QStringLiteral("turn"));
    m_logo->play();
}

// Places title and subtitle but leaves both hidden for the entrance. A tall iPhone gets y 158 and
// 179, a tall Android device 163 and 184, and a small screen 182 and 200.
void Home::buildTitle(platform::Group* parent)
{
    // The logo's bottom rim reaches lower on the small iPhones and in Android's still picture:
    // there the title and the subtitle under it move down by as much, so the title clears it.
    const double belowRim = !tall() || m_app.device.android ? 5 : 0;
    m_titleY = (tall() ? 158 : 177) + belowRim;
    m_subtitleY = (tall() ? 179 : 195) + belowRim;
    const double size = tall() ? 29 : 27;
    m_title = new platform::Group(parent);
    mod::ShadowedTextStyle style;
    style.font = QStringLiteral("BebasNeue");
    style.size = size;
    style.colour = Qt::white;
    style.shadowAlpha = 0.5;
    style.shadowDy = -1;
    style.align = platform::TextAlign::Center;
    mod::shadowedText(m_title, QStringLiteral("QUILLON"), 0, 0, style);
    m_title->setPosition(CentreX, m_titleY);
    m_title->setVisible(false);

    m_subtitle = new platform::Image(QStringLiteral("data/img/logopoweredfinal.png"), 0, 0, parent);
    const double scale = tall() ? 0.528 : 0.49;
    m_subtitle->setScale(scale, scale);
    m_subtitle->setPosition(CentreX, m_subtitleY);
    m_subtitle->setVisible(false);
}

// After a delay the title flies in from the left, the subtitle follows from the right on its own
// timer, and the logo turns on a third. The tween ids are kept so that finishHomeAnimation() can
// break the entrance off.
void Home::startHomeAnimation()
{
    m_timers.add(TitleDelayMs, [this] {
        // With the picker open home is slid aside, so the entrance is skipped.
        if (pickerOpen())
            return;
        // Timers and tweens of an earlier start are dropped before new ones are added, so the
        // steps do not run twice.
        m_timers.cancelAll();
        for (platform::Tweens::Id id : m_titleTweens)
            m_tweens.cancel(id);
        m_titleTweens.clear();
        // The end state is set first, because from() moves an object from the given values to
        // those it has now.
        m_title->setVisible(true);
        m_title->setPosition(CentreX, m_titleY);
        m_title->setAlpha(1);
        platform::TweenParams in;
        in.time = TitleMs;
        in.easing = QEasingCurve::InExpo;
        in.x = CentreX - platform::Stage::ContentWidth;
        in.alpha = 0;
        m_titleTweens.push_back(m_tweens.from(m_title, in));
        m_subtitleTimer = m_timers.add(SubtitleAfterMs, [this] {
            // The timer has fired, so its id is forgotten and finishHomeAnimation() will not
            // cancel a spent one.
            m_subtitleTimer = 0;
            m_subtitle->setVisible(true);
            m_subtitle->setPosition(CentreX, m_subtitleY);
            m_subtitle->setAlpha(1);
            platform::TweenParams from;
            from.time = TitleMs;
            from.easing = QEasingCurve::InExpo;
            // Half the scaled width beyond the right edge puts the centred picture just outside:
            // 400 wide at scale 0.5 starts 100 past the edge.
            from.x = platform::Stage::ContentWidth + m_subtitle->width() * m_subtitle->xScale() / 2;
            from.alpha = 0;
            m_titleTweens.push_back(m_tweens.from(m_subtitle, from));
        });
        m_timers.add(LogoTurnAfterMs, [this] { turnLogo(); });
    });
}

// Sets title and subtitle to their end state whatever stage the entrance has reached, even if
// neither has been shown yet.
void Home::finishHomeAnimation()
{
    for (platform::Tweens::Id id : m_titleTweens)
        m_tweens.cancel(id);
    m_titleTweens.clear();
    // Otherwise the timer would later fly in a subtitle that already stands in place.
    m_timers.cancel(m_subtitleTimer);
    m_subtitleTimer = 0;
    m_title->setPosition(CentreX, m_titleY);
    m_title->setAlpha(1);
    m_title->setVisible(true);
    m_subtitle->setPosition(CentreX, m_subtitleY);
    m_subtitle->setAlpha(1);
    m_subtitle->setVisible(true);
}

// Builds the fields of both modes at once over one background; which of them show is left to
// showModeFields(). The fields are inserted after the background and the divider, so they lie
// above them.
void Home::buildInput(platform::Group* parent)
{
    m_inputBg = new platform::Image(QStringLiteral("data/img/input_bg.png"), 292, 50, parent);
    m_inputBg->setPosition(CentreX, InputY);
    m_divider = new platform::Image(QStringLiteral("data/img/input_bg_vs.png"), 33, 50, parent);
    m_divider->setPosition(133, InputY);
    m_divider->setVisible(false);

    mod::TextFieldRegistry& fields = *m_app.textfields;
    mod::TextfieldOptions single;
    single.x = 30;
    single.y = FieldY;
    single.width = 184;
    single.height = 25;
    single.inputType = QStringLiteral("url");
    single.hasBackground = false;
    single.placeholder = QStringLiteral("e.g. ") + m_app.config.exampleDomain;
    single.spokenName = QStringLiteral("domain");
    single.listenerOnSubmit = [this] { go(); };
    m_seo = fields.create(kSeo, single);

    // Copied from the single field, so position, height, input type and the missing background
    // carry over and only the differences are set.
    mod::TextfieldOptions first = single;
    first.width = 62;
    first.placeholder = QStringLiteral("url1");
    first.spokenName = QStringLiteral("first domain");
    first.listenerOnSubmit = [this] {
        // Submitting the first field moves on to the second. The pointer is read when that
        // happens, as the second field is created only after this listener.
        if (m_comparison2)
            m_comparison2->focus();
    };
    m_comparison1 = fields.create(kComparison, first);
    mod::TextfieldOptions second = first;
    second.x = 152;
    second.placeholder = QStringLiteral("url2");
    second.spokenName = QStringLiteral("second domain");
    second.listenerOnSubmit = [this] { go(); };
    m_comparison2 = fields.create(kComparison, second);
    for (mod::InputField* f : {m_seo, m_comparison1, m_comparison2})
        parent->insert(f->group);

    m_goButton = new platform::Image(QStringLiteral("data/img/input_go.png"), 50, 32, parent);
    // 146 is half the background's 292 and 25 half the button's 50, which leaves a margin of 8 at
    // the right.
    m_goButton->setPosition(CentreX + 146 - 8 - 25, InputY);
    m_goButton->setHitTestable(true);
    platform::setAccessible(m_goButton, platform::AccessibleRole::Button, QStringLiteral("GO"));
    m_goButton->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            go();
        return true;
    };
}

// Starts the analysis for the current mode; the button, the keyboard's submit and
// unittestAnalyze() all end here.
void Home::go()
{
    mod::Settings& s = m_app.settings;
    const QString typed = m_seo->text();
    // An empty service word turns this branch off; without the first test an empty field would
    // match it.
    if (!m_app.config.serviceWord.isEmpty() && typed == m_app.config.serviceWord) {
        // The service word signs a registered user out on this device; anybody else gets
        // nothing at all.
        if (!s.registered)
            return;
        finishHomeAnimation();
        // The cleared flags are saved at once, so the next init() treats the user as unregistered
        // and asks for the privacy policy again.
        s.pending = false;
        s.registered = false;
        s.confirmedPrivacyPolicy = false;
        m_app.persistence->saveSettings();
        m_carousel->addRegister();
        m_carousel->addPrivacyPolicy();
        turnLogo();
        m_picker->setVisible(false);
        dismissKeyboard();
        m_seo->text(QString());
        s.url = QString();
        return;
    }
    finishHomeAnimation();
    m_picker->setVisible(false);
    dismissKeyboard();
    // The start moves to the loading screen; the fields are read before that.
    if (s.comparisonMode)
        mod::flow::startAnalysis(m_app, m_comparison1->text(), m_comparison2->text());
    else
        mod::flow::startAnalysis(m_app, typed);
}

// Carries the domain over between the single field and the first comparison field; the second one
// is left alone. The copy must come before the flip, since the old mode tells which field holds
// the text.
void Home::toggleMode()
{
    mod::Settings& s = m_app.settings;
    if (s.comparisonMode)
        m_seo->text(m_comparison1->text());
    else
        m_comparison1->text(m_seo->text());
    s.comparisonMode = !s.comparisonMode;
    showModeFields();
}

void Home::showHomeTextfields()
{
    showModeFields();
}

// Forces single-domain mode so that the given domain is the one visible and the one go() will
// read. The mode is changed in memory only and not saved here.
void Home::showHomeTextfields(const QString& domain)
{
    m_seo->text(domain);
    m_app.settings.comparisonMode = false;
    showModeFields();
}

// Brings everything that depends on the mode in line with the setting, so it must follow each
// change of it.
void Home::showModeFields()
{
    const bool two = m_app.settings.comparisonMode;
    m_divider->setVisible(two);
    m_app.textfields->onlyVisible(two ? kComparison : kSeo);
    // The label names the mode a press leads to, not the current one: with two fields showing it
    // reads "Single Domain".
    m_modeText->setText(two ? QStringLiteral("Single Domain") : QStringLiteral("Comparison"));
    platform::setAccessibleChecked(m_modeText, two);
}

void Home::hideAllTextfields()
{
    m_app.textfields->hideAll();
}

void Home::dismissKeyboard()
{
    platform::TextField::dismissKeyboard();
}

void Home::pauseCarousel()
{
    if (m_carousel)
        m_carousel->pause();
}

void Home::resumeCarousel()
{
    if (m_carousel)
        m_carousel->resume();
}

// The fields stay hidden while the scene comes in; showDid() brings them back.
void Home::showWill(const platform::SceneParams&)
{
    m_app.textfields->hideAll();
}

// Drops the previous scene and then wakes home up. A caller that passes hideTextfields gets home
// without its fields and without the carousel resuming.
void Home::showDid(const platform::SceneParams& params)
{
    mod::Shell& shell = *m_app.shell;
    shell.purgeLastScene();
    if (!params.value(QStringLiteral("hideTextfields")).toBool()) {
        showModeFields();
        // Nothing keeps hold of the touch focus across the scene change, so the next touch goes to
        // what lies under it.
        m_app.runtime.stage->touch().setFocus(nullptr);
        resumeCarousel();
    }
    if (m_app.settings.unitTest)
        unittestAnalyze();
}

// Counterpart of showDid(): hides the fields of both modes, whichever is showing, and stops the
// carousel.
void Home::hideWill()
{
    m_app.textfields->hide(kSeo);
    m_app.textfields->hide(kComparison);
    dismissKeyboard();
    pauseCarousel();
}

// Timers go first, as their callbacks use this object and its parts. The registry may already be
// gone, hence the test; the field pointers are cleared because the fields they name are destroyed.
void Home::destroy()
{
    m_timers.cancelAll();
    if (m_app.textfields) {
        m_app.textfields->destroy(kSeo);
        m_app.textfields->destroy(kComparison);
    }
    m_seo = m_comparison1 = m_comparison2 = nullptr;
    m_carousel.reset();
}

// Analyses one test domain per call. showDid() calls it each time home appears, so every return to
// home starts the next one. With three entries the calls take the first and the second, and the
// third call stops.
void Home::unittestAnalyze()
{
    const QStringList& list = unittest();
    ++m_unittestCounter;
    // The last entry is never analysed.
    if (m_unittestCounter > list.size() - 1)
        return;
    const QString domain = list.at(m_unittestCounter - 1); // the counter counts from 1
    const auto& countries = mod::countries();
    // bounded() leaves its upper end out, so the index always lies within the list.
    const QString code = countries[m_app.runtime.random.bounded(int(countries.size()))].code;
    m_seo->text(domain);
    // The country is chosen before go(), so that the analysis starts with the new one in the
    // settings.
    chooseCountry(code);
    for (const QString& line : {QStringLiteral("---"), domain, code})
        std::printf("%s\n", qPrintable(line));
    // Output to a pipe or a file is buffered; flushing gets the lines out before the analysis
    // starts.
    std::fflush(stdout);
    go();
}

} // namespace views
