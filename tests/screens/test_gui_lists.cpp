/*
 * Builds the pieces that list and table pages are made of and reads back their geometry, colours,
 * texts and touch results. Each test has a harness of its own, or the wide-screen one, so settings
 * and call records written in one test never reach the next. Built groups are searched by child
 * index or with the two helpers below, so the order in which a piece inserts its children is part
 * of what is tested. Pieces that come back without a parent are held in a unique_ptr. Animation
 * and scrolling are driven by advancing the harness clock, not by waiting.
 */
#include "screens/test_gui_harness.h"

#include "mod/data/callrecord.h"
#include "mod/app/settings.h"
#include "platform/input/scrollview.h"

#include <gtest/gtest.h>

using platform::Group;
using platform::TouchPhase;

namespace {

// Walks the tree depth first and keeps child order, so the result can be compared index by index
// with the country table. A rounded rectangle is taken as it is and not searched further; only
// plain groups are entered.
std::vector<platform::RoundedRect*> tiles(Group* g)
{
    std::vector<platform::RoundedRect*> out;
    for (int i = 0; i < g->numChildren(); ++i) {
        if (auto* r = dynamic_cast<platform::RoundedRect*>(g->child(i)))
            out.push_back(r);
        else if (auto* sub = dynamic_cast<Group*>(g->child(i)))
            for (auto* t : tiles(sub))
                out.push_back(t);
    }
    return out;
}

// Looks at direct children only, unlike tiles(): a text inside a nested group would not be found.
// The tests rely on the result being in insertion order.
std::vector<platform::Text*> texts(Group* g)
{
    std::vector<platform::Text*> out;
    for (int i = 0; i < g->numChildren(); ++i)
        if (auto* t = dynamic_cast<platform::Text*>(g->child(i)))
            out.push_back(t);
    return out;
}

} // namespace

TEST(GuiLoading, IndicatorPlacedAtAnEmptyTextOnly)
{
    GuiHarness h;
    auto* value
        = new platform::Text(QString(), QStringLiteral("BebasNeue"), 20, 0, platform::TextAlign::Left, h.screen);
    // The alignment word changes only the anchor: x stays 200 in each case, and 98 is the text's y
    // less 2. Style 2 is placed by the text's height instead, so its expected y is computed from
    // the live object.
    value->setPosition(200, 100);
    struct Case {
        const char* align;
        int style;
        double anchorX, y;
        const char* sheet;
    } cases[] = {
        {"right", 1, 1, 98, "data/img/loadingcircles_hd.png"},
        {"left", 1, 0, 98, "data/img/loadingcircles_hd.png"},
        {"", 1, 0.5, 98, "data/img/loadingcircles_hd.png"},
        {"right", 2, 1, 100 + value->height() / 2 - 1, "data/img/loadinglines.png"},
        {"middle", 3, 0.5, 98, "data/img/loadingcircles_hd.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        // Owned here so that each indicator is gone before the next case builds its own.
        const std::unique_ptr<platform::Sprite> s(h.gui.loadingIndicator(value, QString::fromLatin1(c.align), c.style));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->path(), QString::fromLatin1(c.sheet));
        EXPECT_TRUE(s->isLoaded());
        EXPECT_EQ(s->anchorX(), c.anchorX);
        EXPECT_EQ(s->x(), 200);
        EXPECT_DOUBLE_EQ(s->y(), c.y);
        EXPECT_EQ(s->xScale(), 0.4);
        EXPECT_EQ(s->alpha(), 0.4);
        EXPECT_TRUE(s->isPlaying());
    }

    value->setText(QStringLiteral("-")); // a failed value keeps its dash
    EXPECT_EQ(h.gui.loadingIndicator(value), nullptr);

    // Without a value to stand in for, the indicator goes to the middle of the content, (160,
    // 240), and the caller has to insert it.
    platform::Sprite* centred = h.gui.loadingIndicator();
    h.screen->insert(centred);
    EXPECT_EQ(centred->contentBounds().center(), QPointF(160, 240));
    EXPECT_EQ(centred->width(), 46);
    // 8 frames in 600 ms, round and round.
    h.shell.rt.clock.advance(300);
    // A frame lasts 600 / 8 = 75 ms, so 300 ms is four frames on. The range leaves room for a step
    // more or less.
    EXPECT_GE(centred->frame(), 4);
    EXPECT_LE(centred->frame(), 6);
    // Now 900 ms in, past the end of one 600 ms round: still playing means that the animation
    // repeats.
    h.shell.rt.clock.advance(600);
    EXPECT_TRUE(centred->isPlaying());
}

TEST(GuiCountryList, NineRowsOfThreeTilesCarryingTheirCodes)
{
    GuiHarness h;
    // The caller supplies the container; addCountryList parents it, fills it and leaves it hidden,
    // so a page can build the list early and show it later.
    auto* container = new Group();
    QStringList picked;
    int listened = 0;
    h.gui.hooks.listTouched = [&](const platform::TouchEvent&) { ++listened; };
    h.gui.addCountryList(h.screen, container, [&](const QString& code) { picked << code; });
    EXPECT_EQ(container->parentGroup(), h.screen);
    EXPECT_FALSE(container->isVisible());
    container->setVisible(true);

    ASSERT_EQ(container->numChildren(), 1);
    auto* view = dynamic_cast<platform::ScrollView*>(container->child(0));
    ASSERT_TRUE(view);
    const mod::Layout& l = h.app.layout;
    const platform::Stage& stage = *h.shell.rt.stage;
    EXPECT_EQ(view->x(), stage.screenOriginX());
    // The list starts one point below the content's top and is one point shorter, so its lower
    // edge stays exactly at contentY + contentHeightNoMenu.
    EXPECT_EQ(view->y(), l.contentY + 1);
    EXPECT_EQ(view->width(), stage.actualContentWidth());
    EXPECT_EQ(view->height(), l.contentHeightNoMenu - 1); // down over the place of the tab menu

    const auto all = tiles(view->content());
    const auto& countries = mod::countries();
    // The loop below indexes both lists with the same i, so a difference in length must stop the
    // test here. The fixed 27 then pins the nine full rows of three.
    ASSERT_EQ(all.size(), countries.size());
    ASSERT_EQ(all.size(), 27u);
    const QPointF origin = all.front()->contentBounds().topLeft();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->tag, countries[i].code);
        const QRectF r = all[i]->contentBounds();
        EXPECT_EQ(r.size(), QSizeF(58, 26));
        // Tiles run left to right, then down: i = 4 is column 1, row 1, hence (100, 66) from the
        // first tile. With tiles of 58 by 26 that leaves gaps of 42 across and 40 down.
        EXPECT_EQ(r.topLeft() - origin, QPointF(100.0 * (i % 3), 66.0 * (i / 3)));
    }
    // The grid is centred on the screen and starts 40 points into the list.
    const QRectF first = all.front()->contentBounds(), last = all.back()->contentBounds();
    // The last tile sits in the third column, so the two edges span the whole grid: 2 * 100 + 58 =
    // 258 points, from 31 to 289.
    EXPECT_NEAR((first.left() + last.right()) / 2, 160, 1e-6);
    EXPECT_NEAR(first.top(), view->y() + 40, 1e-6);

    // A tap picks; a finger that moves 11 points scrolls and picks nothing.
    h.shell.tap(first.center().x(), first.center().y());
    EXPECT_EQ(picked, QStringList{countries[0].code});
    const QPointF p = all[4]->contentBounds().center();
    auto& touch = h.shell.rt.stage->touch();
    touch.dispatch(TouchPhase::Began, p.x(), p.y());
    // The first 11 points are used up in turning the touch into a scroll. The list follows from
    // there, so a finger 61 points up gives a scrollY of -(61 - 11) = -50.
    touch.dispatch(TouchPhase::Moved, p.x(), p.y() - 11);
    touch.dispatch(TouchPhase::Moved, p.x(), p.y() - 61);
    touch.dispatch(TouchPhase::Ended, p.x(), p.y() - 61);
    // Still the one code from the tap before: the release over the list did not count as a pick.
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(view->scrollY(), -50);
    EXPECT_GT(listened, 0); // the shell's swipe listener sees the list's touches
    // Gives the list time to come to rest before it is scrolled by hand.
    h.shell.rt.clock.advance(3000);

    // The last code is reachable at the bottom of the list.
    view->scrollTo(view->minScrollY());
    // Bounds are in screen coordinates and move with the list, so the rectangle read before
    // scrolling can't be used for this tap.
    const QRectF end = all.back()->contentBounds();
    EXPECT_LE(end.bottom(), view->y() + view->height());
    h.shell.tap(end.center().x(), end.center().y());
    EXPECT_EQ(picked.back(), countries.back().code);
}

TEST(GuiTable, RowBandsHeaderAndCells)
{
    GuiHarness h;
    for (int row = 1; row <= 4; ++row)
        h.gui.addRow(row, 100 + 29 * row, h.screen);
    // Four rows leave only two children, because even rows add no band. The bands belong to rows 1
    // and 3, with tops at 129 and 187.
    ASSERT_EQ(h.screen->numChildren(), 2);
    const platform::Stage& stage = *h.shell.rt.stage;
    for (int i = 0; i < 2; ++i) {
        auto* band = dynamic_cast<platform::Rect*>(h.screen->child(i));
        ASSERT_TRUE(band);
        EXPECT_EQ(band->contentBounds(),
                  QRectF(stage.screenOriginX(), 100 + 29 * (1 + 2 * i), stage.actualContentWidth(), 29));
        EXPECT_EQ(band->fillColor(), QColor(42, 88, 121));
    }

    const std::unique_ptr<platform::Image> header(h.gui.addHeader());
    EXPECT_EQ(header->path(), QStringLiteral("data/img/header.png"));
    EXPECT_TRUE(header->isLoaded());
    // The image is 380 wide and centred on 160, so it reaches 30 points past the content at either
    // side.
    EXPECT_EQ(header->contentBounds(), QRectF(-30, 0, 380, 51));

    platform::Text* cell = h.gui.newTableText(QStringLiteral("keyword"), 20, 200);
    h.screen->insert(cell);
    // A cell is offset from the position asked for: x = 20 puts the left edge at 22, and y = 200
    // puts the vertical middle at 216.
    EXPECT_EQ(cell->contentBounds().left(), 22);
    EXPECT_DOUBLE_EQ(cell->contentBounds().center().y(), 216);
    EXPECT_EQ(cell->size(), 12);
    EXPECT_EQ(cell->font(), h.app.fonts.defaultFont);
}

TEST(GuiRightAlignedText, RightEdgeAtXWhateverTheLength)
{
    GuiHarness h;
    // One, nine and over thirty characters: the right edge must not drift as the text grows to the
    // left.
    for (const char* t : {"7", "1.234.567", "a considerably longer figure text"}) {
        SCOPED_TRACE(t);
        platform::Text* text = h.gui.newRightAlignedText({.text = QString::fromLatin1(t),
                                                          .x = 300,
                                                          .y = 100,
                                                          .font = QStringLiteral("BebasNeue"),
                                                          .size = 18,
                                                          .parent = h.screen});
        EXPECT_EQ(text->parentGroup(), h.screen);
        // The text is placed by its width set at eight times the size, which follows the
        // drawn glyphs; the one-size layout box may differ from it by a fraction of a point.
        EXPECT_NEAR(text->contentBounds().right(), 300, 1.0);
        // No align was given, so y is the vertical middle. Top and Bottom below make it the upper
        // or lower edge instead.
        EXPECT_DOUBLE_EQ(text->contentBounds().center().y(), 100);
    }
    const std::unique_ptr<platform::Text> top(
        h.gui.newRightAlignedText({.text = QStringLiteral("12"), .x = 100, .y = 50, .align = mod::VAlign::Top}));
    EXPECT_EQ(top->contentBounds().top(), 50);
    const std::unique_ptr<platform::Text> bottom(
        h.gui.newRightAlignedText({.text = QStringLiteral("12"), .x = 100, .y = 50, .align = mod::VAlign::Bottom}));
    EXPECT_EQ(bottom->contentBounds().bottom(), 50);
    // Only the colour is given, which shows the other defaults: a dash in Helvetica, ending at x =
    // 160 and centred on y = 240. A red of 2 is expected to come out as full red, 1.
    const std::unique_ptr<platform::Text> plain(h.gui.newRightAlignedText({.red = 2, .green = 0.5, .blue = 0}));
    EXPECT_EQ(plain->text(), QStringLiteral("-"));
    EXPECT_EQ(plain->font(), QStringLiteral("Helvetica"));
    EXPECT_NEAR(plain->contentBounds().right(), 160, 0.5);
    EXPECT_DOUBLE_EQ(plain->contentBounds().center().y(), 240);
    EXPECT_EQ(plain->fillColor(), QColor::fromRgbF(1, 0.5f, 0));
}

TEST(GuiDomains, ShortenedLabelsOverDarkBoxes)
{
    GuiHarness h;
    h.app.settings.urlrequested = QStringLiteral("abcdefghij-klmn.com"); // 19 characters
    h.app.settings.url2requested = QStringLiteral("short.de");
    const std::unique_ptr<Group> row(h.gui.addDomains(120));
    EXPECT_EQ(row->y(), 120);
    ASSERT_EQ(row->numChildren(), 6);
    // Both boxes first, then each domain's dark and light copy.
    for (int i : {0, 1})
        EXPECT_EQ(row->child(i)->kind(), QStringLiteral("roundedrect"));
    const auto t = texts(row.get());
    ASSERT_EQ(t.size(), 4u);
    // The first six and last seven characters survive around two dots, 15 in place of 19. The
    // eight characters of the second domain are left whole.
    EXPECT_EQ(t[0]->text(), QStringLiteral("abcdef..lmn.com"));
    EXPECT_EQ(t[2]->text(), QStringLiteral("short.de"));
    EXPECT_EQ(t[0]->fillColor(), QColor(11, 71, 113));
    EXPECT_EQ(t[1]->fillColor(), QColor(122, 165, 190));
    // The light copy lies one point below the dark one, and the box is centred on the light copy.
    EXPECT_EQ(t[1]->y() - t[0]->y(), 1);
    EXPECT_EQ(t[0]->size(), 13);
    EXPECT_EQ(t[0]->x(), 80);
    EXPECT_EQ(t[2]->x(), 240);
    auto* box = dynamic_cast<platform::RoundedRect*>(row->child(0));
    EXPECT_EQ(box->contentBounds().center(), t[1]->contentBounds().center());
    // Four points of padding at each side of the text; the box is as wide as its label needs,
    // while its height is fixed.
    EXPECT_NEAR(box->width(), t[1]->width() + 8, 1.0);
    EXPECT_EQ(box->height(), 22);
    EXPECT_EQ(box->fillColor(), QColor(10, 45, 66, 191));

    const std::unique_ptr<Group> one(h.gui.addDomain(QStringLiteral("a-very-long-subdomain.of-some-site.com"), 300));
    // A domain on its own has more room than one of a pair: ten leading characters are kept
    // instead of six, with the same seven at the end.
    EXPECT_EQ(texts(one.get())[0]->text(), QStringLiteral("a-very-lon..ite.com"));
    EXPECT_EQ(one->y(), 300);
    EXPECT_NEAR(one->contentBounds().left(), 22, 1e-6);
}

TEST(GuiTrend, ArrowAndPercentageFromTheCallRecord)
{
    struct Case {
        const char* profile;
        platform::Value trend;
        bool second, small;
        const char* arrow; // nullptr: nothing is shown
        double y;
    } cases[] = {
        {"iphone4", 1, false, false, "data/img/trendup.png", 200},
        {"iphone4", -1, false, true, "data/img/trenddown.png", 200},
        {"iphone5", 1, true, false, "data/img/trendup.png", 194}, // tall: 6 points higher
        {"iphone4", 0, false, false, nullptr, 0},
        {"iphone4", platform::Value(), false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // Rebuilt for each case, since the profile differs and a trend left in a record would
        // spoil the cases that expect none.
        GuiHarness h(QString::fromLatin1(c.profile));
        mod::CallRecord* primary = h.app.data->callRecord(QStringLiteral("OrganicVisibility"));
        mod::CallRecord* clone = h.app.data->callRecord(QStringLiteral("OrganicVisibility"), true);
        ASSERT_TRUE(primary && clone);
        // Only one of the two records gets the values, so the second case passes only if addTrend
        // reads the clone when asked to.
        mod::CallRecord* record = c.second ? clone : primary;
        // An absent trend leaves the key out altogether, which is a different input from a stored
        // 0; both must show nothing.
        if (!c.trend.isAbsent())
            record->extra.fields[QStringLiteral("trend")] = c.trend;
        // Set in each case, also where no arrow is expected: a percentage without a direction must
        // not appear alone.
        record->extra.fields[QStringLiteral("per")] = QStringLiteral("+12,5 %");

        Group* g = h.gui.addTrend(QStringLiteral("OrganicVisibility"), 40, 200, h.screen, c.second, c.small);
        if (!c.arrow) {
            EXPECT_EQ(g, nullptr);
            // A null result must also leave nothing behind on the screen.
            EXPECT_EQ(h.screen->numChildren(), 0);
            continue;
        }
        ASSERT_TRUE(g);
        EXPECT_EQ(g->parentGroup(), h.screen);
        EXPECT_EQ(g->x(), 40);
        EXPECT_EQ(g->y(), c.y);
        auto* arrow = dynamic_cast<platform::Image*>(g->child(0));
        auto* per = dynamic_cast<platform::Text*>(g->child(1));
        ASSERT_TRUE(arrow && per);
        EXPECT_EQ(arrow->path(), QString::fromLatin1(c.arrow));
        EXPECT_TRUE(arrow->isLoaded());
        EXPECT_EQ(arrow->alpha(), 0.5);
        EXPECT_EQ(per->text(), QStringLiteral("+12,5 %"));
        EXPECT_EQ(per->alpha(), 0.5);
        EXPECT_EQ(per->font(), QStringLiteral("BebasNeue"));
        EXPECT_EQ(per->size(), c.small ? 14 : 18);
        const QRectF a = arrow->contentBounds(), p = per->contentBounds();
        EXPECT_EQ(a.topLeft(), QPointF(40, c.y));
        EXPECT_EQ(a.width(), c.small ? 14 : 20);
        EXPECT_NEAR(p.left() - a.right(), 4, 1e-6);
        EXPECT_NEAR(p.center().y(), a.center().y(), 1e-6);
    }
}

// Pieces centred on the content stay in the middle of a screen whose letterbox adds bars at
// the sides; the row bands still run across the whole visible width.
TEST(GuiWideScreen, CentredPiecesKeepToTheContent)
{
    WideScreen w;
    mod::Gui& gui = *w.app.gui;
    const platform::Stage& stage = *w.rt.stage;
    // The rest proves nothing unless there are side bars, so their presence is a precondition: 20
    // points left of the content's zero.
    ASSERT_EQ(stage.screenOriginX(), -20);
    w.app.settings.urlrequested = QStringLiteral("first.com");
    w.app.settings.url2requested = QStringLiteral("second.com");

    const std::unique_ptr<Group> bar(gui.addRank(300));
    EXPECT_EQ(bar->x(), 160);
    const std::unique_ptr<platform::Image> header(gui.addHeader());
    EXPECT_EQ(header->contentBounds().center().x(), 160);
    const std::unique_ptr<Group> row(gui.addDomains(0));
    const auto t = texts(row.get());
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0]->x(), 80);
    EXPECT_EQ(t[2]->x(), 240);

    auto* list = new Group(stage.root());
    gui.addRow(1, 0, list);
    // From -20 over 360 points to 340: the 320 of the content plus a bar of 20 at each side.
    EXPECT_EQ(list->contentBounds(), QRectF(-20, 0, 360, 29));
    // This group hangs on the stage root, not in a unique_ptr, so the test takes it off itself.
    list->removeSelf();
}
