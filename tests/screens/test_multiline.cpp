/*
 * Checks how text with % placeholders becomes rows of plain text and tappable links. Splitting
 * into lines and then into pieces is tested on plain values, without a scene. The fixture tests
 * hand whole strings to newText, put the group it returns under the harness's screen and read back
 * its rows: what they show, where they sit and how far apart they are. One test follows a tap on a
 * link to the call the harness records, and the last renders a block to a PNG.
 */
#include "screens/test_gui_harness.h"

#include "mod/kit/linktext.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mod::LinkRecord;
using mod::multiline;
using mod::MultilineAlign;
using Piece = mod::multiline::Piece;

namespace {

Piece text(const char* t)
{
    // Index 0 marks plain text, which is why links are numbered from 1.
    return Piece{QString::fromUtf8(t), 0};
}
Piece link(int k)
{
    return Piece{QString(), k};
}

struct MultilineTest : ::testing::Test {
    // Members are built in this order: ml takes h.gui and font reads h.app, so h has to come
    // first.
    GuiHarness h;
    multiline ml{h.gui};
    const QString font = h.app.fonts.defaultFont;

    // Spacing is 14 here, not the kit's default of 8, so a block that ignored its options would
    // show in the row distances.
    QPointer<platform::Group> make(const QString& t, const std::vector<LinkRecord>& links,
                                   MultilineAlign align = MultilineAlign::Center, double spacing = 14)
    {
        mod::MultilineOptions o;
        o.align = align;
        o.lineSpacing = spacing;
        platform::Group* g = ml.newText(t, links, font, 12, o);
        h.screen->insert(g);
        return g;
    }
    static platform::Group* row(platform::Group* block, int k)
    {
        // Null if the child is no group, so the tests count on a blank line being a group too.
        return dynamic_cast<platform::Group*>(block->child(k));
    }
    // What a row shows, left to right: plain text as is, a link as [title].
    static QStringList shown(platform::Group* r)
    {
        QStringList out;
        // Goes two levels deep, since a link is a group with its title as a text inside; children
        // of other kinds are passed over.
        for (int k = 0; k < r->numChildren(); ++k) {
            if (auto* t = dynamic_cast<platform::Text*>(r->child(k)))
                out << t->text();
            else if (auto* g = dynamic_cast<platform::Group*>(r->child(k)))
                for (int j = 0; j < g->numChildren(); ++j)
                    if (auto* lt = dynamic_cast<platform::Text*>(g->child(j)))
                        out << QLatin1Char('[') + lt->text() + QLatin1Char(']');
        }
        return out;
    }
};

} // namespace

TEST(MultilineMarkup, LinesAndPieces)
{
    struct Case {
        const char* text;
        std::vector<std::vector<Piece>> expected;
    } cases[] = {
        {"one line", {{text("one line")}}},
        {"%", {{link(1)}}},
        {"% or % to\nget full access to our data.",
         {{link(1), text(" or "), link(2), text(" to")}, {text("get full access to our data.")}}},
        // A blank line survives as an empty row; a third break adds nothing.
        {"a\n\nb", {{text("a")}, {}, {text("b")}}},
        {"a\n\n\nb", {{text("a")}, {}, {text("b")}}},
        {"\na\n", {{text("a")}}},
        // Links are counted over the whole text; a single space beside a link is dropped.
        {"Follow Torvane on\n% and read our %",
         {{text("Follow Torvane on")}, {link(1), text(" and read our "), link(2)}}},
        {"x % \n%", {{text("x "), link(1)}, {link(2)}}},
        {"%%", {{link(1), link(2)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All lines go to pieces together because the link count runs on from row to row: in "x %
        // \n%" the second row holds link 2, not link 1.
        EXPECT_EQ(multiline::pieces(multiline::lines(QString::fromUtf8(c.text))), c.expected);
    }
}

TEST(MultilineMarkup, WrapBreaksAtTheLastSpaceWithinTheLength)
{
    // A space counts as in reach when its index is below max. With 8, "aaa bbb ccc" is cut at the
    // space at index 7; with 7 that one is out of reach and the cut falls at index 3. If none is
    // in reach the next space serves, index 10 in "aaaaaaaaaa bb".
    struct Case {
        const char* text;
        int max;
        QStringList expected;
    } cases[] = {
        {"aaa bbb ccc", 52, {"aaa bbb ccc"}},       {"aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 7, {"aaa", "bbb", "ccc"}},  // "bbb ccc" is exactly 7 long: cut again
        {"aaaaaaaaaa bb", 4, {"aaaaaaaaaa", "bb"}}, // no space in reach: the word runs on
        {"aaaaaaaaaa", 4, {"aaaaaaaaaa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(multiline::lines(QString::fromUtf8(c.text), true, c.max), c.expected);
    }
}

TEST_F(MultilineTest, TwoLinkRowOverPlainRow)
{
    const auto g = make(QStringLiteral("% or % to\nget full access to our data."),
                        {{"Sign up", "register"}, {"Login", "login"}}, MultilineAlign::Left);
    ASSERT_EQ(g->numChildren(), 2);
    EXPECT_EQ(shown(row(g, 0)), (QStringList{"[Sign up]", " or ", "[Login]", " to"}));
    EXPECT_EQ(shown(row(g, 1)), (QStringList{"get full access to our data."}));

    // Pieces follow each other without overlap; the spaces around " or " take room.
    platform::Group* r = row(g, 0);
    double end = 0;
    for (int k = 0; k < r->numChildren(); ++k) {
        EXPECT_NEAR(r->child(k)->contentBounds().left(), r->contentBounds().left() + end, 0.01) << k;
        // Sum of the widths passed so far, which is where the next piece has to begin.
        end += r->child(k)->width();
    }
    platform::Text plainOr(QStringLiteral("or"), font, 12);
    // Were the spaces trimmed, the piece would be only as wide as the bare word.
    EXPECT_GT(r->child(1)->width(), plainOr.width() + 4);

    // The links are the kit's, tagged home, and a tap opens their target.
    ASSERT_EQ(h.gui.linkobj().size(), 2u);
    EXPECT_EQ(h.gui.linkobj()[0].page, "home");
    EXPECT_FALSE(h.gui.linkobj()[0].linkimg);
    // Entries stand in the order of the text, so index 1 is Login, and the tap must report the
    // second field of its record.
    const QRectF login = h.gui.linkobj()[1].obj->contentBounds();
    h.shell.tap(login.center().x(), login.center().y());
    EXPECT_EQ(h.calls, QStringList{"login"});
}

TEST_F(MultilineTest, IncompleteOrSurplusLinksLeaveNothing)
{
    // Each placeholder fails in its own way: the first record has no title, the second no target,
    // and the third placeholder has no record.
    const auto g = make(QStringLiteral("a%b%c%d"), {{"", "login"}, {"Title", ""}}, MultilineAlign::Left);
    EXPECT_EQ(shown(row(g, 0)), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(h.gui.linkobj().empty());

    std::vector<LinkRecord> ten;
    for (int k = 1; k <= 10; ++k)
        ten.push_back({QString::number(k), QStringLiteral("login")});
    const auto many = make(QStringLiteral("%%%%%%%%%%"), ten, MultilineAlign::Left);
    // Ten placeholders with ten complete records still give nine links; the tenth leaves nothing.
    EXPECT_EQ(shown(row(many, 0)).size(), 9);
    EXPECT_EQ(shown(row(many, 0)).last(), "[9]");
}

TEST_F(MultilineTest, AlignmentPutsTheReferenceOfEveryRowOnOneLine)
{
    const QString t = QStringLiteral("short\na much longer second line\nmid length");
    struct Case {
        MultilineAlign align;
        // Picks the x coordinate that has to be the same in all rows for this alignment.
        double (*reference)(const QRectF&);
        bool topEdges;
    } cases[] = {
        {MultilineAlign::Left, [](const QRectF& r) { return r.left(); }, false},
        {MultilineAlign::Center, [](const QRectF& r) { return r.center().x(); }, false},
        {MultilineAlign::Right, [](const QRectF& r) { return r.right(); }, false},
        {MultilineAlign::TopLeft, [](const QRectF& r) { return r.left(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        const auto g = make(t, {}, c.align);
        ASSERT_EQ(g->numChildren(), 3);
        // The block's own top left corner is its origin.
        EXPECT_NEAR(g->childrenBounds().left(), 0, 0.01);
        EXPECT_NEAR(g->childrenBounds().top(), 0, 0.01);
        const QRectF first = row(g, 0)->contentBounds();
        for (int k = 0; k < 3; ++k) {
            const QRectF r = row(g, k)->contentBounds();
            EXPECT_NEAR(c.reference(r), c.reference(first), 0.01) << k;
            // Font size 12 and spacing 14: 20 points from row to row.
            const double v = c.topEdges ? r.top() : r.center().y();
            const double v0 = c.topEdges ? first.top() : first.center().y();
            // Measured from the first row, so the third must lie 40 points below it and an error
            // cannot hide in one gap.
            EXPECT_NEAR(v - v0, 20.0 * k, 0.01) << k;
        }
        // Rows of equal width would line up at left, centre and right alike, and a wrong alignment
        // would pass.
        EXPECT_GT(row(g, 1)->width(), row(g, 0)->width() + 50);
        // Takes this round's block off the screen before the next one is built.
        g->removeSelf();
    }
}

TEST_F(MultilineTest, DefaultSpacingAndABlankLine)
{
    // Size 12 with the default spacing of 8: rows 14 points apart; the blank line keeps
    // its slot.
    platform::Group* g = ml.newText(QStringLiteral("a\n\nb"), {}, font, 12);
    h.screen->insert(g);
    ASSERT_EQ(g->numChildren(), 3);
    EXPECT_EQ(row(g, 1)->numChildren(), 0);
    // Two slots of 14 make 28. Both distances tested fit size plus spacing less 6: 12 + 8 - 6 = 14
    // here, 12 + 14 - 6 = 20 above.
    EXPECT_NEAR(row(g, 2)->contentBounds().center().y() - row(g, 0)->contentBounds().center().y(), 28, 0.01);
}

TEST_F(MultilineTest, RendersRowsWithUnderlinedLinks)
{
    // QUILLON_RENDER_DIR keeps the picture for a look.
    QTemporaryDir tmp;
    const QString dir
        = qEnvironmentVariableIsSet("QUILLON_RENDER_DIR") ? qEnvironmentVariable("QUILLON_RENDER_DIR") : tmp.path();
    auto* card = new platform::Group(h.screen);
    auto* back = new platform::Rect(300, 90, card);
    back->setAnchor(0, 0);
    back->setFillColor(QColor(2, 35, 52));
    mod::MultilineOptions o;
    o.lineSpacing = 14;
    platform::Group* g
        = ml.newText(QStringLiteral("Follow Torvane on\n% and read our %\n\nor % here"),
                     {{"Twitter", "twitter"}, {"Blog", "blog.example.com"}, {"sign up", "register"}}, font, 12, o);
    card->insert(g);
    // Centres the block on the 300 by 90 card; halving its size works because its origin is its
    // top left corner.
    g->setPosition(150 - g->width() / 2, 45 - g->height() / 2);
    const QString file = QDir(dir).filePath(QStringLiteral("multiline.png"));
    ASSERT_TRUE(platform::renderToPng(card, file, 2));
    // Scale 2 turns 300 by 90 points into 600 by 180 pixels.
    EXPECT_EQ(QImage(file).size(), QSize(600, 180));
}
