/*
 * Drives the links1 page through the list-page harness and reads the result back from what was
 * drawn. The fixture turns the page's text objects into "HEADING=figure" strings, and counts
 * sprites to tell whether the page is still loading. Each test opens an analysis at seo4, switches
 * to links1, hands over JSON answers and advances the harness clock, because values appear on a
 * fill check and not at the moment an answer arrives. Together they pin down that the values
 * appear in one go, either when the last one is in or when the loader times out.
 */
#include "screens/test_listpages_harness.h"

#include <gtest/gtest.h>

namespace {

Answers linksAnswers(double backlinks)
{
    return {{"LinksRank", R"({"response": {"rank": 12}})"},
            {"LinksSumBacklinks", QStringLiteral(R"({"response": [{"backlinks": %1}]})").arg(backlinks).toUtf8()},
            {"LinksReferringDomains", R"({"response": [{"domainpopularity": 4321}]})"},
            {"LinksTPS", R"({"response": [{"sr": 7}]})"},
            {"LinksClassC", R"({"response": [{"class_c": 1234567}]})"}};
}

struct Links1 : ListPagesHarness {
    Links1()
        : ListPagesHarness()
    {
    }

    // Every headline figure, the one after each engraved heading, left to right.
    QStringList figures() const
    {
        // The heading is drawn twice inside a group of its own, so only the copy at child(0) is
        // taken. The figure is found by position: it must be the sibling straight after that
        // group, and a heading followed by anything but a text adds no entry.
        QStringList out;
        for (platform::Text* t : all<platform::Text>(QStringLiteral("links1"))) {
            platform::Group* engraved = t->parentGroup();
            if (t->font() != QLatin1String("BebasNeue") || engraved->child(0) != t)
                continue;
            platform::Group* upper = engraved->parentGroup();
            for (int i = 0; i + 1 < upper->numChildren(); ++i)
                if (upper->child(i) == engraved)
                    if (auto* f = qobject_cast<platform::Text*>(upper->child(i + 1)))
                        out << t->text() + QLatin1Char('=') + f->text();
        }
        return out;
    }
    QStringList lower(bool second = false) const
    {
        QStringList out;
        for (const char* label : {"TPS", "REFERRING DOMAINS", "CLASS C"})
            out << lowerValue(QStringLiteral("links1"), QLatin1String(label), second);
        return out;
    }
    // Counts every sprite on the page, so it stands for the loading indicators only while links1
    // draws no other sprite.
    int indicators() const { return int(all<platform::Sprite>(QStringLiteral("links1")).size()); }
    bool fixed() const { return app.shell->isPageFixed(mod::Page::Links1); }
};

} // namespace

TEST(Links1, EveryValueWaitsForTheLastOneAndAppearsWithIt)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison" : "single");
        Links1 h;
        h.open(QStringLiteral("seo4"), {}, {}, comparison);
        h.show(QStringLiteral("links1"));
        h.shell.rt.clock.advance(100);
        const QString empty;
        // An empty right-hand side still proves that the figure's text object exists behind its
        // heading and merely holds no text yet.
        const QStringList emptyFigures = comparison
            ? QStringList{"LINKS RANK=", "BACKLINKS=", "LINKS RANK=", "BACKLINKS="}
            : QStringList{"LINKS RANK=", "BACKLINKS="};
        EXPECT_EQ(h.figures(), emptyFigures);
        EXPECT_EQ(h.lower(), (QStringList{empty, empty, empty}));
        EXPECT_EQ(h.indicators(), comparison ? 10 : 5);

        // All but the class-C count arrive: still nothing shows.
        Answers some = linksAnswers(16000);
        // Only the first domain lacks a value. In the comparison the second domain's set is
        // complete, yet its figures must stay empty too.
        some.erase(QStringLiteral("LinksClassC"));
        Answers second = linksAnswers(9072000);
        h.answer(some, second);
        h.shell.rt.clock.advance(600);
        EXPECT_EQ(h.figures(), emptyFigures);
        EXPECT_FALSE(h.fixed());

        h.answer(linksAnswers(16000), second);
        h.shell.rt.clock.advance(600);
        EXPECT_EQ(h.indicators(), 0);
        EXPECT_TRUE(h.fixed());
        if (comparison) {
            // The headline backlinks are abbreviated in both modes: 16000 gives 16K and 9072000
            // gives 9M. The lower values are abbreviated only in the comparison, where 4321
            // becomes 4K; a single domain shows 4.321.
            EXPECT_EQ(h.figures(), (QStringList{"LINKS RANK=12", "BACKLINKS=16K", "LINKS RANK=12", "BACKLINKS=9M"}));
            // the first domain's page strength as delivered, the second's in "thousandsK"
            EXPECT_EQ(h.lower(false), (QStringList{"7", "4K", "1M"}));
            EXPECT_EQ(h.lower(true), (QStringList{"7", "4K", "1M"}));
        } else {
            EXPECT_EQ(h.figures(), (QStringList{"LINKS RANK=12", "BACKLINKS=16K"}));
            EXPECT_EQ(h.lower(), (QStringList{"7", "4.321", "1.234.567"}));
        }
    }
}

TEST(Links1, WithoutCompetitorsTheRankShowsADashOnlyAfterTheTimeOut)
{
    Links1 h;
    h.open(QStringLiteral("seo4"), {{"OrganicGetListCompetitors", R"({"error_message": "no competitors"})"}});
    h.show(QStringLiteral("links1"));
    h.answer(linksAnswers(16000));
    // 15 s stays below the loader's limit, and the 6 s added later bring the wait to 21 s.
    h.shell.rt.clock.advance(15000);
    EXPECT_EQ(h.figures(), (QStringList{"LINKS RANK=", "BACKLINKS="})) << "the arrived values wait too";
    EXPECT_EQ(h.indicators(), 5);
    h.shell.rt.clock.advance(6000); // past the loader's 20 s
    // linksAnswers offers a rank of 12, yet the figure ends as a dash, while the values that did
    // arrive are released beside it.
    EXPECT_EQ(h.figures(), (QStringList{"LINKS RANK=-", "BACKLINKS=16K"}));
    EXPECT_EQ(h.lower(), (QStringList{"7", "4.321", "1.234.567"}));
    EXPECT_EQ(h.indicators(), 0);
    EXPECT_TRUE(h.fixed());
}

TEST(Links1, ARecordThatArrivedWhileAwayFillsThePageAtOnce)
{
    Links1 h;
    h.open(QStringLiteral("seo4"), {});
    h.show(QStringLiteral("links1"));
    h.shell.rt.clock.advance(100);
    // Leaving before any links1 answer is given makes the record fill while another page is on
    // screen.
    h.show(QStringLiteral("links2"));
    h.shell.rt.clock.advance(1000);
    h.answer(linksAnswers(16000));
    h.shell.rt.clock.advance(600);
    h.show(QStringLiteral("links1"));
    h.shell.rt.clock.advance(1); // nothing but the scene's creation
    EXPECT_EQ(h.figures(), (QStringList{"LINKS RANK=12", "BACKLINKS=16K"}));
    EXPECT_EQ(h.indicators(), 0);
}
