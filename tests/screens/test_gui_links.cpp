/*
 * Checks how links are built, touched, dispatched and removed, on a kit whose hooks write down
 * their calls. Adding a link turns a text and a target into a label, a URL and an optional icon,
 * and files it under a page tag in a shared list. A tap runs the link's own action if it has one,
 * and otherwise sends the URL to the dispatcher, which calls a hook, opens an address or shares.
 * Removal works by page tag over the same list, so entries may outlive the groups they were drawn
 * in.
 */
#include "screens/test_gui_harness.h"

#include "mod/app/config.h"
#include "mod/app/settings.h"
#include "platform/scene/scene.h"
#include "platform/input/scrollview.h"

#include <gtest/gtest.h>

using platform::TouchPhase;

namespace {

// Needs at least one link in the list, since back() of an empty list is undefined. Take it again
// after adding another link, because it then names a different entry.
const mod::Link& lastLink(const GuiHarness& h)
{
    return h.gui.linkobj().back();
}

class EmptyScene : public platform::Scene { };

} // namespace

TEST(GuiLinks, TextRulesSignupWordsAndIcons)
{
    struct Case {
        const char* text;
        const char* target;
        bool registered;
        bool showIcon;
        const char* label;
        const char* url;
        const char* icon; // "" = none
        double textX;
    } cases[] = {
        {"http://www.example.com/", "http://www.example.com/", false, true, "www.example.com",
         "http://www.example.com/", "data/img/anchor_sm.png", 14},
        {"https://example.com/", "https://example.com/", false, true, "https://example.com", "https://example.com/",
         "data/img/anchor_sm.png", 14},
        {"a.de/", "a.de", false, true, "a.de/", "a.de", "data/img/anchor_sm.png", 14}, // 5 characters stay
        {"example.com", "directexample.com", false, true, "example.com", "directexample.com", "data/img/seo.png", 16},
        {"example.com", "directexample.com", false, false, "example.com", "directexample.com", "", 0},
        {"Read on", "none", false, true, "Read on", "none", "", 0},
        {"No target", "", false, true, "No target", "", "", 0},
        {"signup", "http://ignored", false, true, "Free signup!", "signup", "", 0},
        {"signupshort", "", false, true, "Signup!", "signup", "", 0},
        {"signup", "", true, true, "Discover more!", "discovermore", "", 0},
        {"signupshort", "", true, true, "Discover more!", "discovermore", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GuiHarness h;
        h.app.settings.registered = c.registered;
        // Without a parent in the options, addLink hands back the group and leaves placing it to
        // the caller; with a parent it inserts the group itself and returns null.
        platform::Group* g = h.gui.addLink(10, 20, QString::fromUtf8(c.text), QString::fromUtf8(c.target),
                                           QStringLiteral("links2"), {.showIcon = c.showIcon});
        ASSERT_TRUE(g);
        h.screen->insert(g);
        const mod::Link& l = lastLink(h);
        EXPECT_EQ(l.group, g);
        EXPECT_EQ(l.page, QStringLiteral("links2"));
        EXPECT_EQ(l.obj->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(l.url, QString::fromUtf8(c.url));
        // A link without an icon compares as an empty path, matching the "" in the table.
        EXPECT_EQ(l.linkimg ? l.linkimg->path() : QString(), QString::fromUtf8(c.icon));
        EXPECT_TRUE(!l.linkimg || l.linkimg->isLoaded());
        // The icon pushes the text right: at x 10 the text starts at 24 beside the anchor, at 26
        // beside the seo image, and at 10 without an icon.
        EXPECT_EQ(l.obj->contentBounds().left(), 10 + c.textX);
        EXPECT_EQ(l.obj->contentBounds().top(), 20);
    }
}

TEST(GuiLinks, MeasuredHighlightAndUnderline)
{
    GuiHarness h;
    EXPECT_EQ(h.gui.addLink(30, 40, QStringLiteral("www.example.com/page"), QStringLiteral("http://x"),
                            QStringLiteral("links2"), {.parent = h.screen, .fontSize = 14}),
              nullptr);
    const mod::Link& l = lastLink(h);
    EXPECT_EQ(l.group->parentGroup(), h.screen);
    EXPECT_EQ(l.obj->size(), 14);
    EXPECT_EQ(l.obj->fillColor(), QColor(197, 238, 255));
    // The measured width may differ from the text object's own by up to a point, but highlight and
    // underline must take exactly the measured one, so that they end together.
    EXPECT_NEAR(l.bestWidth, l.obj->width(), 1.0);
    const QRectF text = l.obj->contentBounds();
    EXPECT_EQ(l.bg->contentBounds().topLeft(), text.topLeft());
    EXPECT_EQ(l.bg->width(), l.bestWidth);
    EXPECT_NEAR(l.bg->height(), text.height(), 1.0);
    EXPECT_EQ(l.bg->fillColor(), QColor(0, 0, 0, 150));
    EXPECT_FALSE(l.bg->isVisible());
    EXPECT_EQ(l.underline->width(), l.bestWidth);
    EXPECT_EQ(l.underline->height(), 1);
    // The underline lies inside the highlight, its lower edge on the highlight's lower edge,
    // rather than below it.
    EXPECT_NEAR(l.underline->contentBounds().bottom(), text.top() + l.bg->height(), 1e-6);
    EXPECT_EQ(l.underline->fillColor(), QColor(197, 238, 255, 190));
    // Stacking: icon, highlight, text, underline.
    ASSERT_EQ(l.group->numChildren(), 4);
    // The order decides what covers what: a highlight inserted after the text would darken the
    // text too.
    EXPECT_EQ(l.group->child(0), l.linkimg);
    EXPECT_EQ(l.group->child(1), l.bg);
    EXPECT_EQ(l.group->child(2), l.obj);
    EXPECT_EQ(l.group->child(3), l.underline);
}

// A press shows the highlight; a finger that wanders 8 points neither fires nor scrolls;
// one that wanders 11 points gives the touch to the list, which scrolls, and fires nothing.
TEST(GuiLinks, DragRuleAgainstTheScroller)
{
    GuiHarness h;
    auto* list = new platform::ScrollView(320, 200, h.screen);
    // Content 1000 points high in a view of 200 gives the list room to scroll; without it the
    // hand-over couldn't show as a scroll position.
    auto* filler = new platform::Rect(320, 1000, list);
    filler->setAnchor(0, 0);
    filler->setFillColor(QColor(0, 0, 0, 0));
    int taps = 0;
    h.gui.addLink(20, 50, QStringLiteral("a link text"), QStringLiteral("http://x"), QStringLiteral("links2"),
                  {.parent = list, .onTap = [&] { ++taps; }, .scroller = list});
    const mod::Link& l = lastLink(h);
    const QPointF at = l.obj->contentBounds().center();
    auto& touch = h.shell.rt.stage->touch();

    // The phases are sent one by one, because highlight and focus have to be looked at while the
    // finger is still down.
    touch.dispatch(TouchPhase::Began, at.x(), at.y());
    EXPECT_TRUE(l.bg->isVisible());
    EXPECT_EQ(touch.focus(), l.obj);
    // Eight points is the gap between the two limits: too far for a tap, not far enough for the
    // list to take over.
    touch.dispatch(TouchPhase::Moved, at.x(), at.y() - 8);
    touch.dispatch(TouchPhase::Ended, at.x(), at.y() - 8);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(l.bg->isVisible());
    EXPECT_EQ(list->scrollY(), 0);
    EXPECT_EQ(touch.focus(), nullptr);

    touch.dispatch(TouchPhase::Began, at.x(), at.y());
    touch.dispatch(TouchPhase::Moved, at.x(), at.y() - 11);
    EXPECT_FALSE(l.bg->isVisible());
    // The focus moves from the text to the list in the middle of the touch, so the moves that
    // follow reach the list and not the link.
    EXPECT_EQ(touch.focus(), list);
    touch.dispatch(TouchPhase::Moved, at.x(), at.y() - 41);
    touch.dispatch(TouchPhase::Ended, at.x(), at.y() - 41);
    EXPECT_EQ(taps, 0);
    // The finger ends 41 points up, but the list took over at 11, so it scrolls by 41 - 11 = 30.
    // Counting from the first touch would make the content jump by those 11 points.
    EXPECT_EQ(list->scrollY(), -30); // from where the list took over
    h.shell.rt.clock.advance(2000);

    // Without a scroller the link only lets go; a tap within 7 points fires.
    h.gui.addLink(20, 300, QStringLiteral("another link"), QStringLiteral("http://y"), QStringLiteral("links2"),
                  {.parent = h.screen, .onTap = [&] { ++taps; }});
    // Asks for the last link again, since l still stands for the first one.
    const QPointF p = lastLink(h).obj->contentBounds().center();
    h.shell.drag(p.x(), p.y(), 0, 11);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(touch.focus(), nullptr);
    // Seven points on both axes is about 9.9 in a straight line, yet it fires, while 8 on one axis
    // above didn't: the limit holds for each axis separately.
    h.shell.drag(p.x(), p.y(), 7, -7);
    EXPECT_EQ(taps, 1);
}

TEST(GuiLinks, OpenlinkDispatchesEachKindInOrder)
{
    // The expected addresses come from the same build configuration the app reads, so the table
    // holds for whatever is configured.
    const QString site = mod::Config::fromBuild().website;
    const QString twitter = mod::Config::fromBuild().twitter;
    struct Case {
        const char* target;
        QStringList calls;
        QStringList urls;
    } cases[] = {
        {"", {}, {site}},
        {"bookmarks", {"bookmarks"}, {}},
        {"appstore", {"store"}, {}},
        {"rateapp", {"rate"}, {}},
        {"directexample.com", {"domain example.com"}, {}},
        {"winnerloser", {"winnerLoser"}, {}},
        {"privacypolicy", {"privacyPolicy"}, {}},
        {"register", {"register"}, {}},
        {"registered.de", {}, {"http://registered.de"}}, // only the whole word opens the registration
        {"signup", {"signUp"}, {}},
        {"login", {"login"}, {}},
        {"twitter", {"leftForOutside"}, {twitter}},
        {"facebook", {"facebook", "leftForOutside"}, {}},
        {"fbshare", {"leftForOutside"}, {}},
        {"discovermore", {}, {site}},
        {"torvane", {"leftForOutside"}, {site}},
        {"https://secure.example/x", {}, {"https://secure.example/x"}},
        {"http://plain.example/", {}, {"http://plain.example/"}},
        {"www.example.com/a", {}, {"http://www.example.com/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        GuiHarness h;
        h.gui.addLink(0, 0, QStringLiteral("pressed link"), QStringLiteral("http://x"), QStringLiteral("home"),
                      {.parent = h.screen});
        // Switched on by hand, as no touch happens here; otherwise the check that openlink
        // deselects the links would pass without it doing anything.
        lastLink(h).bg->setVisible(true);

        h.gui.openlink(QString::fromUtf8(c.target));
        // The order counts: for "facebook" the hook for the page runs before the one that notes
        // leaving the app. The hooks are recorders here, so that row opens no address.
        EXPECT_EQ(h.calls, c.calls);
        EXPECT_EQ(h.native().openedUrls(), c.urls);
        EXPECT_FALSE(lastLink(h).bg->isVisible()); // every link deselected afterwards
        EXPECT_EQ(h.native().shares().size(), QLatin1String(c.target) == QLatin1String("fbshare") ? 1u : 0u);
    }
}

TEST(GuiLinks, ShareSheetOrTheSocialPage)
{
    GuiHarness h;
    h.app.settings.landingPage = QStringLiteral("https://landing.example/app");
    h.gui.openlink(QStringLiteral("fbshare"));
    ASSERT_EQ(h.native().shares().size(), 1u);
    const platform::ShareRecord& s = h.native().shares().front();
    // The shared address is the landing page from the settings, not the link's own target.
    EXPECT_EQ(s.url, QStringLiteral("https://landing.example/app"));
    EXPECT_EQ(s.image, QStringLiteral("data/img/shareimage.jpg"));
    EXPECT_EQ(s.excluded,
              (QStringList{"UIActivityTypePrint", "UIActivityTypeAssignToContact", "UIActivityTypeSaveToCameraRoll",
                           "UIActivityTypeAddToReadingList", "UIActivityTypeAirDrop", "UIActivityTypePostToVimeo"}));
    EXPECT_EQ(h.calls, QStringList{"leftForOutside"});

    h.calls.clear();
    h.native().setCanShare(false);
    h.gui.openlink(QStringLiteral("fbshare"));
    // Still the one share from the first call: with sharing unavailable nothing is added, and the
    // fallback hook is called before leaving is noted.
    EXPECT_EQ(h.native().shares().size(), 1u);
    EXPECT_EQ(h.calls, (QStringList{"shareUnavailable", "leftForOutside"}));
}

TEST(GuiLinks, TapOpensTheTargetThroughTheDispatcher)
{
    GuiHarness h;
    // No onTap is given, so the tap goes through openlink, which strips "direct" from the target
    // and passes the bare domain to the hook.
    h.gui.addLink(20, 100, QStringLiteral("competitor.com"), QStringLiteral("directcompetitor.com"),
                  QStringLiteral("seo4"), {.parent = h.screen});
    const QPointF p = lastLink(h).obj->contentBounds().center();
    h.shell.tap(p.x(), p.y());
    EXPECT_EQ(h.calls, QStringList{"domain competitor.com"});
}

TEST(GuiLinks, RemoveByTagKeepsHomeAndToleratesRemovedScreens)
{
    GuiHarness h;
    auto* seo3 = new platform::Group(h.screen);
    auto* gone = new platform::Group(h.screen);
    h.gui.addLink(0, 0, QStringLiteral("home link"), QStringLiteral("twitter"), QStringLiteral("home"),
                  {.parent = h.screen});
    h.gui.addLink(0, 20, QStringLiteral("signup"), QString(), QStringLiteral("seo3"), {.parent = seo3});
    h.gui.addLink(0, 40, QStringLiteral("a backlink"), QStringLiteral("http://b"), QStringLiteral("links2"),
                  {.parent = gone});
    h.gui.addLink(0, 60, QStringLiteral("second"), QStringLiteral("http://c"), QStringLiteral("seo3"),
                  {.parent = seo3});
    // Removing the group doesn't touch the link list, so code that walks the list has to check an
    // entry's objects before using them.
    gone->removeSelf(); // its screen went first; the entry stays behind with nothing to show

    h.gui.deselectAllLinks(); // walks an entry whose objects are gone
    // The four entries are tagged home, seo3, links2, seo3. Taking out the second and fourth must
    // leave the other two in their order, including the one whose objects are gone.
    h.gui.removeAllLinks(QStringLiteral("seo3"));
    EXPECT_EQ(seo3->numChildren(), 0);
    ASSERT_EQ(h.gui.linkobj().size(), 2u);
    EXPECT_EQ(h.gui.linkobj()[0].page, QStringLiteral("home"));
    EXPECT_EQ(h.gui.linkobj()[1].page, QStringLiteral("links2"));

    h.gui.addLink(0, 80, QStringLiteral("later"), QStringLiteral("http://d"), QStringLiteral("login"),
                  {.parent = h.screen});
    // Without a tag, links of the other pages go, among them the links2 entry with nothing left to
    // show, but home links stay with their objects.
    h.gui.removeAllLinks();
    ASSERT_EQ(h.gui.linkobj().size(), 1u);
    EXPECT_EQ(h.gui.linkobj()[0].page, QStringLiteral("home"));
    EXPECT_TRUE(h.gui.linkobj()[0].obj);
    EXPECT_EQ(h.screen->numChildren(), 2); // the home link and the empty seo3 group
}

// A link whose action removes its own screen (the sign-up link going home) survives its
// own handler.
TEST(GuiLinks, ActionMayRemoveTheLinkItself)
{
    GuiHarness h;
    auto* page = new platform::Group(h.screen);
    // The entry and its group are removed while the link's touch handler is still running, so the
    // handler can't rely on either once the action returns. The call is noted last, after both
    // removals.
    h.gui.hooks.signUpLinkTapped = [&] {
        h.gui.removeAllLinks(QStringLiteral("seo3"));
        page->removeSelf();
        h.calls << QStringLiteral("signUp");
    };
    h.gui.addLink(50, 50, QStringLiteral("signup"), QString(), QStringLiteral("seo3"), {.parent = page});
    // The position is copied out before the tap, because the link no longer exists afterwards.
    const QPointF p = lastLink(h).obj->contentBounds().center();
    h.shell.tap(p.x(), p.y());
    // One entry shows that the action ran exactly once, although its link vanished during the
    // touch.
    EXPECT_EQ(h.calls, QStringList{"signUp"});
    EXPECT_TRUE(h.gui.linkobj().empty());
}
