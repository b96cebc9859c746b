// The bookmarks screen on the stepped clock: the add bar with the tidy comparison, the
// half-width swipe, taps while "Delete" shows, deletes keeping rows and entries aligned.
#include "mod/flow/navigation.h"
#include "mod/kit/textfield.h"
#include "platform/input/textinput.h"
#include "screens/test_accounts_harness.h"
#include "views/lists/bookmarks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using State = views::Bookmarks::ButtonState;

// Opens the bookmarks screen on a given list and offers the gestures of a user. Rows are counted
// from 1, while the entries are an ordinary list from 0. The helpers use the screen without a
// check, so they may be called only while it is open.
struct BookmarksHarness : AccountsHarness {
    explicit BookmarksHarness(const QStringList& saved)
    {
        // Saved before the screen is opened, so that it starts with these rows.
        app.persistence->saveFavourites(saved);
        step(100);
        mod::flow::showBookmarks(app);
        // Gives the change of scene time to finish before a test touches a row.
        step(600);
    }
    // Null when the bookmarks scene does not exist, which the last test uses to see that it was
    // purged.
    views::Bookmarks* screen() const { return dynamic_cast<views::Bookmarks*>(sceneNamed("bookmarks")); }
    QPointF rowCentre(int row) const { return screen()->rowArea(row)->contentBounds().center(); }
    // A finger on the row moved sideways by dx (negative: to the left) and lifted.
    void swipe(int row, double dx)
    {
        // Starts 60 to the right of the centre, which leaves room on the row for a swipe to the
        // left.
        const QPointF c = rowCentre(row);
        shell.drag(c.x() + 60, c.y(), dx, 0);
        step(150);
    }
    void tapRow(int row)
    {
        const QPointF c = rowCentre(row);
        shell.tap(c.x(), c.y());
        step(50);
    }
    // The favourites file as the next visit reads it.
    QStringList file() const
    {
        // An unreadable file gives a marker instead of an empty list, so a test can tell a file
        // that holds no entries from one that is not there.
        QFile f(app.persistence->favouritesPath());
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            out << v.toString();
        return out;
    }
    void openBar()
    {
        // This toggles, so it opens the bar only if the bar was closed before the call.
        screen()->toggleBar();
        step(300);
    }
};

} // namespace

TEST(Bookmarks, TheAddBarComparesTheTidyFormAndShakesOnBadInput)
{
    BookmarksHarness h({"example.com"});
    ASSERT_TRUE(h.screen());
    EXPECT_EQ(h.screen()->rowCount(), 1);
    EXPECT_FALSE(h.app.shell->headerShown());

    // typed is a std::string so that rows can hold raw UTF-8 bytes and a generated name of 254
    // characters.
    struct Case {
        std::string typed;
        QStringList after; // empty: shakes and stays open
    };
    // All rows run on one screen and the list is carried along, so their order matters: each
    // expected list builds on the rows before it. A domain that is already there, in whatever
    // spelling, leaves the list unchanged but still counts as good input.
    const Case cases[] = {
        {"Example.COM", {"example.com"}},
        {"  http://www.example.com/", {"example.com"}},
        {"http://example.com/some/path", {"example.com"}},
        {"", {}},
        {"no dot", {}},
        {"exa\tmple.com", {"example.com"}}, // blanks and invisible marks go
        {"\xe2\x80\x8b"
         "example.com\xc2\xa0",
         {"example.com"}}, // a zero-width space, a no-break space
        {"exa\x01mple.com", {}},
        {"example.com\xef\xbf\xbf", {}},      // a noncharacter
        {std::string(250, 'a') + ".com", {}}, // longer than any host
        {"M\xc3\xbcller.de", {"example.com", "m\xc3\xbcller.de"}},
        {"new-site.org/", {"example.com", "m\xc3\xbcller.de", "new-site.org"}},
        {"NEW-site.org", {"example.com", "m\xc3\xbcller.de", "new-site.org"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        h.openBar();
        ASSERT_TRUE(h.screen()->barOpen());
        EXPECT_TRUE(h.screen()->field()->visible());
        mod::InputField* f = h.screen()->field();
        f->text(QString::fromStdString(c.typed));
        // Taken before the input is submitted, because the shake moves the field at once.
        const double x = f->newTextfield->x();
        h.screen()->addTyped();
        if (c.after.isEmpty()) {
            // The shake goes 5 to the left immediately, stands 10 to the right after 15 ms and is
            // back in place at 45 ms.
            EXPECT_EQ(f->newTextfield->x(), x - 5);
            h.step(15);
            EXPECT_EQ(f->newTextfield->x(), x + 10);
            h.step(30);
            EXPECT_EQ(f->newTextfield->x(), x);
            EXPECT_TRUE(h.screen()->barOpen());
            // Bad input leaves the bar open, and openBar in the next round would then close it.
            h.screen()->toggleBar();
            h.step(300);
            continue;
        }
        h.step(300);
        EXPECT_FALSE(h.screen()->barOpen());
        EXPECT_FALSE(f->visible());
        EXPECT_EQ(f->text(), "");
        // The entries in memory, the saved file and the rows on the screen have to agree after
        // each addition.
        EXPECT_EQ(h.screen()->entries(), c.after);
        EXPECT_EQ(h.file(), c.after);
        EXPECT_EQ(h.screen()->rowCount(), c.after.size());
    }
}

TEST(Bookmarks, HalfTheButtonSnapsItOpenAndAnotherRowOnlyClosesIt)
{
    BookmarksHarness h({"a.com", "b.com", "c.com"});
    // A swipe of 40 falls short of half the button and springs back; the 60 below is enough to
    // hold it open.
    h.swipe(1, -40);
    EXPECT_EQ(h.screen()->buttonState(), State::Hidden);
    EXPECT_FALSE(h.screen()->deleteButton()->isVisible());
    EXPECT_FALSE(h.screen()->list()->isLocked());

    h.swipe(1, -60);
    EXPECT_EQ(h.screen()->buttonState(), State::Snapped);
    EXPECT_EQ(h.screen()->buttonRow(), 1);
    EXPECT_TRUE(h.screen()->deleteButton()->isVisible());
    // The list stays locked as long as the button is out, and the checks after each way of closing
    // it make sure that it is released.
    EXPECT_TRUE(h.screen()->list()->isLocked());

    // A tap on another row closes the button and analyses nothing.
    h.tapRow(2);
    // tapRow waits only 50 ms; the button needs more time to slide away. The unchanged scene then
    // shows that the tap started no analysis.
    h.step(200);
    EXPECT_EQ(h.scene(), "bookmarks");
    EXPECT_EQ(h.screen()->buttonState(), State::Hidden);
    EXPECT_FALSE(h.screen()->deleteButton()->isVisible());
    EXPECT_FALSE(h.screen()->list()->isLocked());

    // Open again; the add bar closes it too.
    h.swipe(3, -80);
    EXPECT_EQ(h.screen()->buttonState(), State::Snapped);
    h.openBar();
    EXPECT_EQ(h.screen()->buttonState(), State::Hidden);
    EXPECT_FALSE(h.screen()->deleteButton()->isVisible());
}

TEST(Bookmarks, DeletesKeepRowsAndEntriesAlignedAndTheLastLeavesAnEmptyList)
{
    BookmarksHarness h({"a.com", "b.com", "c.com"});
    // The button belongs to the row that was swiped, so the tap on "Delete" has to remove the
    // first entry and no other.
    h.swipe(1, -70);
    ASSERT_EQ(h.screen()->buttonState(), State::Snapped);
    h.tapOn(h.text("bookmarks", "Delete"));
    EXPECT_EQ(h.screen()->entries(), (QStringList{"b.com", "c.com"}));
    EXPECT_EQ(h.file(), (QStringList{"b.com", "c.com"}));
    // The second domain has moved up into row 1.
    EXPECT_EQ(h.screen()->rowText(1)->text(), "b.com");
    EXPECT_FALSE(h.screen()->list()->isLocked());

    // The row that moved up analyses its own domain.
    h.tapRow(1);
    h.step(100);
    // A row that still held its old index would ask for the third domain here.
    EXPECT_EQ(h.app.settings.urlrequested, "b.com");
    EXPECT_FALSE(h.app.settings.comparisonMode);
    EXPECT_EQ(h.scene(), "loading");
}

TEST(Bookmarks, TheLastDeleteWritesAnEmptyListAndTheBackKeyGoesHome)
{
    BookmarksHarness h({"only.com"});
    h.swipe(1, -70);
    h.tapOn(h.text("bookmarks", "Delete"));
    EXPECT_EQ(h.screen()->rowCount(), 0);
    // The file must exist and hold an empty list; a deleted file would give the marker from file()
    // instead.
    EXPECT_EQ(h.file(), QStringList());
    // An empty list still takes a domain.
    h.openBar();
    h.screen()->field()->text("fresh.net");
    h.screen()->addTyped();
    h.step(300);
    EXPECT_EQ(h.file(), QStringList{"fresh.net"});

    h.app.shell->backKey();
    // Leaving takes as long as opening did, and the scene is purged only once the change is over.
    h.step(600);
    EXPECT_EQ(h.scene(), "home");
    // The shell's current page is checked apart from the scene, as both have to arrive at home.
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "home");
    EXPECT_FALSE(h.screen()); // purged when left
}
