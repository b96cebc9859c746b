/*
 * Drives the privacy policy overlay inside a whole app that runs on a stepped clock, with a home
 * scene that writes the calls it gets into a list. The harness builds list, shell and app in that
 * order, opens the overlay through the navigation flow and lets 600 ms pass, after which a test
 * reads the drawn texts or taps on them. Layout tests compare what is drawn with the entries that
 * policyText yields for the same names, so wording and drawing are checked apart. The other tests
 * follow acceptance through settings, storage, tab bar and home calls, and compare the two
 * languages entry by entry.
 */
#include "mod/app/app.h"
#include "mod/flow/homescreen.h"
#include "mod/format/persistence.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"
#include "screens/shell_harness.h"
#include "views/overlays/privacypolicy.h"
#include "views/registry.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A home screen that only notes what the policy asks of it.
class NotingHome : public platform::Scene, public mod::HomeScreen {
public:
    // The list is shared because the app makes and owns this scene, while the test keeps its own
    // end to read from, whatever happens to the scene.
    explicit NotingHome(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    void hideAllTextfields() override { *m_log << QStringLiteral("hideAllTextfields"); }
    void showHomeTextfields() override { *m_log << QStringLiteral("showHomeTextfields"); }
    void pauseCarousel() override { *m_log << QStringLiteral("pauseCarousel"); }
    void resumeCarousel() override { *m_log << QStringLiteral("resumeCarousel"); }
    void startHomeAnimation() override { *m_log << QStringLiteral("startHomeAnimation"); }
    // These three leave no trace in the list, so the exact comparisons of the log cover just the
    // five calls above.
    void showCountry(const QString&) override { }
    void addUpdate() override { }
    void setDomain(const QString&) override { }

private:
    std::shared_ptr<QStringList> m_log;
};

struct PolicyHarness {
    explicit PolicyHarness(const QString& profile = QStringLiteral("iphone5"))
        : shell(profile)
        , app(shell.rt, mod::Config::fromBuild(), options(log))
    {
    }

    // Steps the clock past the opening before a test looks; without it, positions could be read in
    // the middle of a transition.
    void open(bool immediate)
    {
        mod::flow::showPrivacyPolicy(app, immediate);
        shell.rt.clock.advance(600);
    }
    // Looked up anew at each call, so no pointer outlives the overlay. The result is null when no
    // such scene exists, and the helpers below that use it need the overlay open.
    views::PrivacyPolicy* policy() const
    {
        return dynamic_cast<views::PrivacyPolicy*>(app.runtime.scenes->scene(QStringLiteral("privacypolicy")));
    }
    void tap(platform::DisplayObject* o)
    {
        // Brings the object towards the middle of its scroll view first, since a tap outside the
        // visible part would miss it. Scroll positions run from minScrollY up to 0: with a height
        // of 480, an object at y 1000 asks for -760, while one at y 100 asks for 140 and is held
        // at 0.
        if (platform::ScrollView* sv = platform::ScrollView::enclosing(o))
            sv->scrollTo(std::max(sv->minScrollY(), std::min(0.0, sv->height() / 2 - o->y())));
        // Read after the scrolling, which moves the object.
        const QPointF c = o->contentBounds().center();
        shell.tap(c.x(), c.y());
    }
    // The policy's texts in drawing order, without the language switch.
    std::vector<platform::Text*> entries() const
    {
        // Only direct children of the scrolled content count. The cast drops whatever is not a
        // text, and the two language labels are told apart by pointer, so their wording does not
        // matter.
        std::vector<platform::Text*> out;
        platform::Group* content = policy()->scroller()->content();
        for (int i = 0; i < content->numChildren(); ++i)
            if (auto* t = qobject_cast<platform::Text*>(content->child(i)))
                if (t != policy()->label(views::PolicyLanguage::English)
                    && t != policy()->label(views::PolicyLanguage::German))
                    out.push_back(t);
        return out;
    }
    // An empty string for a policy without texts makes a comparison fail instead of reading the
    // front of an empty vector.
    QString firstText() const { return entries().empty() ? QString() : entries().front()->text(); }

    // Members are initialised in this order, and the constructor relies on it: options(log) needs
    // the list to exist already, and the app needs the shell's runtime.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    ShellRuntime shell;
    mod::App app;

private:
    static mod::App::Options options(std::shared_ptr<QStringList> log)
    {
        mod::App::Options o;
        o.print = [](const QString&) {};
        // The home scene is registered after the app's own screens so that the name ends up with
        // the noting one. The lambdas hold the list by value, which keeps it alive after this
        // function returns.
        o.registerScreens = [log](mod::App& a) {
            views::registerScreens(a);
            a.runtime.scenes->registerScene(QStringLiteral("home"),
                                            [log] { return std::make_unique<NotingHome>(log); });
        };
        return o;
    }
};

views::PolicyNames namesOf(const mod::App& app)
{
    return {app.metadata.name, app.config.website, app.config.iconHost};
}

} // namespace

TEST(PrivacyPolicy, LaysTheEntriesOutByTheirKinds)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        PolicyHarness h{QLatin1String(profile)};
        h.open(true);
        ASSERT_TRUE(h.policy());
        const double width = h.shell.rt.stage->actualContentWidth();
        const std::vector<views::PolicyEntry> text = views::policyText(views::PolicyLanguage::English, namesOf(h.app));
        const std::vector<platform::Text*> drawn = h.entries();

        // What each kind's title looks like and the room under it.
        struct Style {
            QString font;
            double size;
            QColor colour;
            double space;
        };
        const QColor green(143, 198, 55);
        // Keyed by the entry's kind. A kind without a style here makes at() throw below, so a new
        // kind has to be added to this table too.
        const std::map<int, Style> styles{{1, {"BebasNeue", 18, green, 10}},
                                          {2, {"BebasNeue", 14, green, 10}},
                                          {3, {"BebasNeue", 14, QColor(255, 255, 255), 10}},
                                          {4, {h.app.fonts.defaultFont, 10, QColor(204, 204, 204), 18}}};
        // y is the expected top of the next text, measured from the scroller's top. d counts drawn
        // texts apart from i, because an entry draws a title, a body, both or neither.
        double y = 20;
        size_t d = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            SCOPED_TRACE(text[i].title.toStdString());
            if (!text[i].title.isEmpty()) {
                ASSERT_LT(d, drawn.size());
                platform::Text* t = drawn[d++];
                const Style& s = styles.at(text[i].kind);
                EXPECT_EQ(t->text(), text[i].title);
                EXPECT_EQ(t->font(), s.font);
                EXPECT_EQ(t->size(), s.size);
                EXPECT_EQ(t->fillColor(), s.colour);
                EXPECT_NEAR(t->contentBounds().top() - h.policy()->scroller()->contentBounds().top(), y, 0.5);
                y += t->height() + s.space;
            }
            if (!text[i].body.isEmpty()) {
                ASSERT_LT(d, drawn.size());
                platform::Text* t = drawn[d++];
                EXPECT_EQ(t->text(), text[i].body);
                EXPECT_EQ(t->size(), 12);
                EXPECT_LE(t->width(), width - 40);
                EXPECT_NEAR(t->x(), 20, 0.01);
                EXPECT_NEAR(t->contentBounds().top() - h.policy()->scroller()->contentBounds().top(), y, 0.5);
                // The gap depends on what follows: a body 40 high at y 100 puts a following kind 3
                // or 4 at 152 and another kind at 170. The last entry sees kind 0 and so gets 30
                // as well.
                const int next = i + 1 < text.size() ? text[i + 1].kind : 0;
                y += t->height() + (next == 3 || next == 4 ? 12 : 30);
            }
        }
        // Catches texts drawn beyond the expected ones, which the loop would not notice.
        EXPECT_EQ(d, drawn.size());
        platform::Image* agree = h.policy()->agreeButton();
        // y already holds the gap after the last entry. If it ends at 1000, the button sits at
        // 1050 and the scroll height is 1122.
        EXPECT_NEAR(agree->y(), y + 50, 0.01);
        // The right edge follows from the anchor: a button 100 wide at x 250 with anchor 0.5 ends
        // at 300, which is 20 short of a width of 320.
        EXPECT_NEAR(agree->x() + agree->width() * (1 - agree->anchorX()), width - 20, 0.01);
        EXPECT_NEAR(h.policy()->scroller()->scrollHeight(), y + 50 + 32 + 40, 0.01);
    }
}

TEST(PrivacyPolicy, LanguageSwitchLaysTheTextOutAgainFromTheTop)
{
    PolicyHarness h;
    h.open(true);
    // Fetches the labels at each call, as a language switch builds the view again. White marks the
    // chosen language, green the other.
    const auto colours = [&h] {
        return std::pair{h.policy()->label(views::PolicyLanguage::English)->fillColor(),
                         h.policy()->label(views::PolicyLanguage::German)->fillColor()};
    };
    const QColor white(255, 255, 255), green(143, 198, 55);
    EXPECT_EQ(h.firstText(), QStringLiteral("MOBILE APP PRIVACY POLICY"));
    EXPECT_EQ(colours(), std::pair(white, green));

    h.tap(h.policy()->label(views::PolicyLanguage::German));
    EXPECT_EQ(h.firstText(), QStringLiteral("MOBILE APP DATENSCHUTZRICHTLINIE"));
    EXPECT_EQ(colours(), std::pair(green, white));

    // German is already chosen when the loop begins, so the first pass checks that choosing the
    // same language again also returns to the top.
    for (views::PolicyLanguage back : {views::PolicyLanguage::German, views::PolicyLanguage::English}) {
        h.policy()->scroller()->scrollTo(-400);
        ASSERT_LT(h.policy()->scroller()->scrollY(), 0);
        // The switch scrolls with the text, so it is reached from the top only; the
        // rebuilt view starts there anyway.
        h.policy()->switchLanguage(back);
        EXPECT_EQ(h.policy()->scroller()->scrollY(), 0);
        EXPECT_EQ(h.policy()->language(), back);
    }
    EXPECT_EQ(h.firstText(), QStringLiteral("MOBILE APP PRIVACY POLICY"));
}

TEST(PrivacyPolicy, AcceptingIsSavedAndStartsTheHomeAnimationOnlyTheFirstTime)
{
    PolicyHarness h;
    h.open(true);
    EXPECT_EQ(*h.log, QStringList({"hideAllTextfields", "pauseCarousel"}));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("privacypolicy"));
    EXPECT_FALSE(h.app.shell->swipeOn());

    h.tap(h.policy()->agreeButton());
    // The setting has to hold right after the tap; the closing and the home calls are checked once
    // the clock has moved on.
    EXPECT_TRUE(h.app.settings.confirmedPrivacyPolicy);
    h.shell.rt.clock.advance(600);
    EXPECT_TRUE(h.app.runtime.scenes->overlayName().isEmpty());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), QStringLiteral("home"));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
    EXPECT_TRUE(h.app.shell->swipeOn());
    EXPECT_EQ(h.app.menu->menuGroup()->parentGroup(), h.shell.rt.stage->root());
    // The whole list is compared, so an extra call or a changed order fails too: the title
    // animation starts before the text fields and the carousel come back.
    EXPECT_EQ(*h.log,
              QStringList({"hideAllTextfields", "pauseCarousel", "startHomeAnimation", "showHomeTextfields",
                           "resumeCarousel"}));

    // What a restart reads back.
    mod::Settings restored;
    // Reads through a fresh Settings object from the app's storage, so the value can't come from
    // the running app's memory.
    mod::Persistence reader(restored, h.app.config, *h.app.storage);
    const auto record = reader.loadSettings();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->value(QStringLiteral("confirmedPrivacyPolicy")).toBool());

    // Opened again from a link and accepted again: no second title animation.
    h.log->clear();
    h.open(false);
    ASSERT_EQ(h.app.runtime.scenes->overlayName(), QStringLiteral("privacypolicy"));
    h.tap(h.policy()->agreeButton());
    h.shell.rt.clock.advance(600);
    EXPECT_FALSE(h.log->contains(QStringLiteral("startHomeAnimation")));
    EXPECT_TRUE(h.app.runtime.scenes->overlayName().isEmpty());
}

TEST(PrivacyPolicy, BackBeforeAcceptanceOffersOnlyToLeaveTheApp)
{
    PolicyHarness h;
    h.open(true);
    h.app.shell->backKey();
    ASSERT_TRUE(h.shell.rt.native->alertOpen());
    EXPECT_EQ(h.shell.rt.native->openAlert().title, QStringLiteral("Exit App"));
    EXPECT_EQ(h.shell.rt.native->openAlert().buttons, QStringList({"No", "Yes"}));
    // Declining the alert has to leave both the overlay and the missing acceptance as they were.
    h.shell.rt.native->pressAlertButton(QStringLiteral("No"));
    h.shell.rt.clock.advance(600);
    EXPECT_EQ(h.app.runtime.scenes->overlayName(), QStringLiteral("privacypolicy"));
    EXPECT_FALSE(h.app.settings.confirmedPrivacyPolicy);
}

TEST(PrivacyPolicy, BothLanguagesHaveTheSameStructureAndNameTheBuildsMaker)
{
    mod::Config config = mod::Config::fromBuild();
    const views::PolicyNames names{QStringLiteral("Quillon"), config.website, config.iconHost};
    const auto en = views::policyText(views::PolicyLanguage::English, names);
    const auto de = views::policyText(views::PolicyLanguage::German, names);
    ASSERT_EQ(en.size(), de.size());
    for (size_t i = 0; i < en.size(); ++i) {
        EXPECT_EQ(en[i].kind, de[i].kind) << i;
        // Section numbers match.
        if (en[i].kind == 2 || en[i].kind == 3) {
            // Compares the first word alone, as the rest is translated: a title such as "2.1 Data"
            // gives "2.1".
            EXPECT_EQ(en[i].title.section(u' ', 0, 0), de[i].title.section(u' ', 0, 0)) << i;
        }
        for (const auto* e : {&en[i], &de[i]})
            EXPECT_FALSE(e->title.contains(u'{') || e->body.contains(u'{')) << e->title.toStdString();
    }
    EXPECT_EQ(en[0].kind, 1);
    EXPECT_TRUE(en[0].body.isEmpty());
    EXPECT_EQ(en[1].kind, 4);
    bool website = false, icons = false;
    for (const auto& e : en) {
        // Looks for the host alone, so the scheme and path of the configured address need not
        // appear in the text. Either host may stand in any entry's body.
        website = website || e.body.contains(QUrl(config.website).host());
        icons = icons || e.body.contains(QUrl(config.iconHost).host());
    }
    EXPECT_TRUE(website && icons);
}
