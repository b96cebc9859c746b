#pragma once
// The history page over a fake transport: an analysis whose weekly histories are made here,
// and finders for the graph's records and the screen's texts.
#include "screens/test_seo1_harness.h"

#include "mod/graph/graph.h"
#include "mod/graph/record.h"
#include "views/page/historypage.h"
#include "platform/input/touch.h"

#include <QDate>
#include <functional>

// A history answer of `weeks` Mondays up to 2014-03-31, oldest first: organic keys dashed
// and one point per element, paid keys undashed and four points per element.
inline QByteArray historyBody(bool organic, int weeks, const std::function<double(int)>& value)
{
    QStringList elements, group;
    const QDate last(2014, 3, 31);
    for (int i = 0; i < weeks; ++i) {
        const QDate d = last.addDays(-7 * (weeks - 1 - i));
        const QString point
            = QStringLiteral("\"%1\": %2").arg(d.toString(organic ? "yyyy-MM-dd" : "yyyyMMdd")).arg(value(i));
        if (organic) {
            elements << QLatin1Char('{') + point + QLatin1Char('}');
        } else {
            group << point;
            if (group.size() == 4 || i == weeks - 1) {
                elements << QLatin1Char('{') + group.join(QStringLiteral(", ")) + QLatin1Char('}');
                group.clear();
            }
        }
    }
    return QStringLiteral("{\"response\": [%1]}").arg(elements.join(QStringLiteral(", "))).toUtf8();
}

inline Answers historyAnswers(int weeks = 16, const std::function<double(int)>& organic = {},
                              const std::function<double(int)>& paid = {})
{
    return {{"VisibilityOrganicHistoric",
             historyBody(
                 true, weeks, organic ? organic : [](int i) { return 100.0 + 10 * i; })},
            {"VisibilityPaidHistoric",
             historyBody(
                 false, weeks, paid ? paid : [](int i) { return 50.0 + 5 * (i % 4); })}};
}

struct HistoryHarness : SeoHarness {
    using SeoHarness::SeoHarness;

    // An analysis answered up to the page `seo`, then SEO 3/4 shown.
    void open(bool comparison = false)
    {
        analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
        answer(typicalAnswers(), typicalAnswers());
        app.shell->setCurrentPage(mod::Page::Seo2);
        show(QStringLiteral("seo3"));
    }
    // The history of both domains arrives; the next fill check shows the graph.
    void arrive(const Answers& first = historyAnswers(), const Answers& second = historyAnswers())
    {
        answer(first, second);
        shell.rt.clock.advance(500);
    }

    mod::Graph& graph() const { return *app.graph; }
    views::HistoryPage* page() const
    {
        return dynamic_cast<views::HistoryPage*>(
            app.runtime.scenes->scene(mod::analysisScene(QStringLiteral("seo3"), app.settings.comparison)));
    }
    mod::Graph::Record* record(int index) const { return app.graph->record(index); }

    std::vector<platform::Text*> texts(const QString& value) const
    {
        std::vector<platform::Text*> out;
        for (platform::Text* t : all<platform::Text>(QStringLiteral("seo3")))
            if (t->text() == value)
                out.push_back(t);
        return out;
    }
    // The shown texts of a group (and its subgroups), top to bottom.
    static QStringList shownTexts(platform::Group* g)
    {
        QStringList out;
        if (!g || !g->isVisible())
            return out;
        for (int i = 0; i < g->numChildren(); ++i) {
            platform::DisplayObject* c = g->child(i);
            if (auto* sub = qobject_cast<platform::Group*>(c))
                out << shownTexts(sub);
            else if (auto* t = qobject_cast<platform::Text*>(c); t && t->isVisible())
                out << t->text();
        }
        return out;
    }

    // A tap in the middle of an object as the screen shows it.
    void tapOn(platform::DisplayObject* o)
    {
        const QPointF c = o->contentBounds().center();
        shell.tap(c.x(), c.y());
    }
    // A touch on week `position` of the landscape graph, at a point along the plot's height.
    void touchWeek(int position, platform::TouchPhase phase, double along = 123)
    {
        mod::Graph::Record* r = record(2);
        const QPointF local(r->gridX(position) + 1, along);
        const QPointF at = r->foreground->mapToScene(local);
        shell.rt.stage->touch().dispatch(phase, at.x(), at.y());
    }
    void tapWeek(int position)
    {
        touchWeek(position, platform::TouchPhase::Began);
        touchWeek(position, platform::TouchPhase::Ended);
    }
    bool detailShown() const
    {
        mod::Graph::Record* r = record(2);
        return r && r->detail.group && r->detail.group->isVisible();
    }
};
