#pragma once
// The list pages over the real interpreter: an analysis of one or two domains whose page
// `seo` is answered, then a list page shown and its record answered with JSON, and a
// reader that turns what the page drew into table lines ("cell | cell | ...").
#include "screens/test_seo1_harness.h"

#include "mod/kit/kit.h"
#include "mod/app/settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

inline QByteArray responseOf(const QJsonArray& rows)
{
    return QJsonDocument(QJsonObject{{"response", rows}}).toJson(QJsonDocument::Compact);
}

struct ListPagesHarness : SeoHarness {
    explicit ListPagesHarness(const QString& profile = QStringLiteral("iphone5"), bool registered = false)
        : SeoHarness(profile)
    {
        app.settings.registered = registered;
    }

    // The analysis up to the list page: `seo` answered (competitors included), the page shown.
    void open(const QString& page, const Answers& first, const Answers& second = {}, bool comparison = false)
    {
        analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.org") : QString());
        Answers seoFirst = typicalAnswers(), seoSecond = typicalAnswers();
        for (const auto& [call, body] : first)
            seoFirst[call] = body;
        for (const auto& [call, body] : second)
            seoSecond[call] = body;
        answer(seoFirst, seoSecond);
        show(page);
        answer(seoFirst, seoSecond);
        shell.rt.clock.advance(600); // the page's fill check
    }

    // Every text of the page as lines of cells, top to bottom and left to right; a text drawn
    // twice in place (engraved titles, domain labels) counts once.
    QStringList table(const QString& page) const
    {
        struct Cell {
            double y, x;
            QString text;
        };
        std::vector<Cell> cells;
        for (platform::Text* t : all<platform::Text>(page)) {
            if (!t->isVisible() || t->text().isEmpty())
                continue;
            const QRectF b = t->contentBounds();
            cells.push_back({b.center().y(), b.left(), t->text()});
        }
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.y < b.y; });
        QStringList lines;
        std::vector<Cell> line;
        const auto flush = [&] {
            std::sort(line.begin(), line.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
            QStringList texts;
            double lastX = -1000;
            for (const Cell& c : line) {
                if (texts.isEmpty() || texts.back() != c.text || c.x - lastX > 2)
                    texts << c.text;
                lastX = c.x;
            }
            if (!texts.isEmpty())
                lines << texts.join(QStringLiteral(" | "));
            line.clear();
        };
        for (const Cell& c : cells) {
            if (!line.empty() && c.y - line.front().y > 10)
                flush();
            line.push_back(c);
        }
        flush();
        return lines;
    }

    // The sizes of the display-font figures of one line of the table, by their texts.
    double sizeOf(const QString& page, const QString& text) const
    {
        for (platform::Text* t : all<platform::Text>(page))
            if (t->text() == text)
                return t->size();
        return 0;
    }

    const mod::Link* link(const QString& text) const
    {
        for (const mod::Link& l : app.gui->linkobj())
            if (l.obj && l.obj->text() == text)
                return &l;
        return nullptr;
    }
    void tapLink(const QString& text)
    {
        const QPointF p = link(text)->obj->contentBounds().center();
        shell.tap(p.x(), p.y());
        shell.rt.clock.advance(1000);
    }
};
