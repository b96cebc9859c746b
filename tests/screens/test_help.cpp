/*
 * Checks the help layer: first its texts as plain data, then the layer as an overlay opened from
 * the header button above a running page. The overlay tests open a page, press the button at its
 * real place on the screen, advance the clock past the transition and then look at the scene, the
 * button's state and the page beneath. Whether help is open is read from the scene list, so help()
 * must be asserted before it is used. The last two tests tell a sideways flick inside the layer
 * from a drag that started on the button.
 */
#include "screens/test_listpages_harness.h"

#include "views/overlays/help.h"
#include "views/overlays/help_text.h"

#include <gtest/gtest.h>

namespace {

QStringList titles(const std::vector<views::HelpEntry>& entries)
{
    QStringList out;
    for (const views::HelpEntry& e : entries)
        out << e.title;
    return out;
}

// Words with the soft hyphens taken out: what the two variants must share.
QStringList words(const QString& text)
{
    // remove() changes the string in place, hence the copy. Splitting on runs of white space keeps
    // line breaks and double spaces from counting as differences.
    QString t = text;
    return t.remove(views::softHyphen).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

struct HelpApp : ListPagesHarness {
    explicit HelpApp(const QString& profile = QStringLiteral("iphone5"))
        : ListPagesHarness(profile)
    {
    }

    // One press toggles: the same call opens the layer or closes it. The header is shown first
    // because the tap goes to the button's position at that moment, and the 400 ms let the layer
    // finish moving.
    void pressHelp()
    {
        app.shell->showHeader(true);
        platform::Image* button = app.shell->view().help;
        button->setVisible(true); // the loading screen shows it with the first page
        const QPointF p = button->contentBounds().center();
        shell.tap(p.x(), p.y());
        shell.rt.clock.advance(400);
    }
    // Null while the layer is closed, which the tests use as their check for open or closed.
    views::Help* help() const { return dynamic_cast<views::Help*>(app.runtime.scenes->scene(QStringLiteral("help"))); }
    QStringList shownTitles() const
    {
        QStringList out;
        if (!help())
            return out;
        std::vector<platform::DisplayObject*> all;
        collect(help()->view(), all);
        // Titles are told from the body text by their font alone; another text in BebasNeue within
        // the layer would be counted as a title.
        for (platform::DisplayObject* o : all)
            if (auto* t = qobject_cast<platform::Text*>(o); t && t->font() == QLatin1String("BebasNeue"))
                out << t->text();
        return out;
    }
};

} // namespace

TEST(Help, EachPageListsItsEntriesInOrderWithTheSameWordsOnEveryPlatform)
{
    const std::pair<const char*, QStringList> pages[] = {
        {"seo1", {"SEO RANK", "SEO VISIBILITY", "KEYWORDS"}},
        {"seo2", {"PPC RANK", "PPC VISIBILITY"}},
        {"seo3", {"VISIBILITY", "DID YOU KNOW?"}},
        {"seo4", {"RANKINGS", "COMPETITORS"}},
        {"links1", {"LINKS RANK", "BACKLINKS", "TPS", "REFERRING DOMAINS", "CLASS C"}},
        {"links2", {"BACKLINKS"}},
        {"links3", {"TOP ANCHOR TEXTS", "TOP LINKED PAGES"}},
    };
    int hyphenated = 0;
    for (const auto& [page, expected] : pages) {
        SCOPED_TRACE(page);
        const auto plain = views::helpEntries(QLatin1String(page), false);
        const auto ios = views::helpEntries(QLatin1String(page), true);
        EXPECT_EQ(titles(plain), expected);
        // Equal titles also mean equal lengths, which the loop needs to index both lists with one
        // i.
        ASSERT_EQ(titles(ios), expected);
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_FALSE(plain[i].text.isEmpty());
            EXPECT_EQ(words(ios[i].text), words(plain[i].text));
            // Adds 1 for each entry whose two variants differ. The check on words has already
            // ruled out a change of wording.
            hyphenated += ios[i].text != plain[i].text;
            // A soft hyphen shows only where a line breaks, but an ordinary one shows anywhere, so
            // the iOS variant may not gain any.
            EXPECT_EQ(ios[i].text.count('-'), plain[i].text.count('-')) << "no hyphen that shows mid-line";
        }
    }
    EXPECT_GT(hyphenated, 5) << "long words break inside on iOS";
    // A page without help gives an empty list, not an error.
    EXPECT_TRUE(views::helpEntries(QStringLiteral("home"), true).empty());
}

TEST(Help, TheButtonOpensAndClosesTheLayerAndIsActiveExactlyWhileItShows)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        HelpApp h{QLatin1String(profile)};
        h.open(QStringLiteral("links1"), {});
        h.pressHelp();
        ASSERT_TRUE(h.help());
        EXPECT_EQ(h.app.runtime.scenes->overlayName(), QStringLiteral("help"));
        EXPECT_TRUE(h.app.shell->view().helpActive);
        EXPECT_EQ(h.app.shell->view().help->alpha(), 1);
        EXPECT_EQ(h.shownTitles(), (QStringList{"LINKS RANK", "BACKLINKS", "TPS", "REFERRING DOMAINS", "CLASS C"}));
        platform::ScrollView* list = h.help()->scroller();
        EXPECT_GT(list->scrollHeight(), list->height()) << "the long entries scroll";

        h.pressHelp();
        EXPECT_FALSE(h.help());
        EXPECT_FALSE(h.app.shell->view().helpActive);
        EXPECT_EQ(h.app.shell->view().help->alpha(), 0.5);
        // The layer lies over the page as an overlay, so the current scene has stayed the same
        // through opening and closing.
        EXPECT_EQ(h.app.runtime.scenes->currentSceneName(), mod::analysisScene(QStringLiteral("links1"), false));
    }
}

TEST(Help, TheBackKeyClosesOnlyTheHelp)
{
    HelpApp h{QStringLiteral("android-xxhdpi")};
    h.open(QStringLiteral("links2"), {});
    h.pressHelp();
    ASSERT_TRUE(h.help());
    EXPECT_EQ(h.shownTitles(), QStringList{"BACKLINKS"});
    h.app.shell->backKey();
    h.shell.rt.clock.advance(600);
    EXPECT_FALSE(h.help());
    EXPECT_FALSE(h.app.shell->view().helpActive);
    // The key is used up by the help: both the scene and the shell's page must still be links2.
    EXPECT_EQ(h.app.runtime.scenes->currentSceneName(), mod::analysisScene(QStringLiteral("links2"), false));
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), QStringLiteral("links2"));
}

TEST(Help, ASidewaysFlickInTheHelpMovesThePageBeneathAndClosesIt)
{
    HelpApp h;
    h.open(QStringLiteral("seo4"), {});
    h.pressHelp();
    ASSERT_TRUE(h.help());
    // Forty points to the left are enough to turn the page. The page after seo4 is links1, so the
    // step also crosses from one group of pages to the next.
    h.shell.drag(200, 250, -40, 0);
    h.shell.rt.clock.advance(1000);
    EXPECT_FALSE(h.help());
    EXPECT_FALSE(h.app.shell->view().helpActive);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), QStringLiteral("links1"));
}

// A drag that begins on the help button opens the help and moves no page, however far the
// finger then goes sideways over the help layer.
TEST(Help, ADragFromTheButtonMovesNoPage)
{
    for (const char* profile : {"iphone5", "iphonex", "android-hdpi"}) {
        SCOPED_TRACE(profile);
        HelpApp h{QLatin1String(profile)};
        h.open(QStringLiteral("links1"), {});
        h.app.shell->showHeader(true);
        // Done by hand instead of through pressHelp(), which would lift the finger before the
        // layer has opened.
        h.app.shell->view().help->setVisible(true);
        const QPointF p = h.app.shell->view().help->contentBounds().center();
        // A finger's pace: the layer slides in under it while it moves.
        auto& touch = h.shell.rt.stage->touch();
        touch.dispatch(platform::TouchPhase::Began, p.x(), p.y());
        // Twelve steps of 50 ms carry the finger 120 points left and 24 down, three times the
        // distance that turns a page in the test above. Only the starting point, on the button,
        // makes the difference.
        for (int i = 1; i <= 12; ++i) {
            h.shell.rt.clock.advance(50);
            touch.dispatch(platform::TouchPhase::Moved, p.x() - 10 * i, p.y() + 2 * i);
        }
        touch.dispatch(platform::TouchPhase::Ended, p.x() - 120, p.y() + 24);
        h.shell.rt.clock.advance(1000);
        EXPECT_EQ(h.app.shell->currentPage(), mod::Page::Links1);
        // The sideways travel must not close the layer it has just opened either.
        EXPECT_TRUE(h.help());
    }
}
