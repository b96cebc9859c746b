#pragma once
// The real app over the fake transport for the screens above home (winners and losers,
// bookmarks, login, registration): answering one endpoint's open requests, finding what a
// screen shows and tapping it.
#include "platform/input/scrollview.h"
#include "screens/test_home_harness.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

struct AccountsHarness : HomeHarness {
    using HomeHarness::HomeHarness;

    // Answers every open request to the endpoint; the number answered.
    int answer(const QString& endpoint, const QByteArray& body, int status = 200)
    {
        int n = 0;
        auto& sent = shell.http.sent();
        for (size_t i = 0; i < sent.size(); ++i)
            if (!sent[i].finished && sent[i].request.url.path().endsWith(QLatin1Char('/') + endpoint)) {
                shell.http.reply(i, body, status);
                ++n;
            }
        return n;
    }
    // A parameter of the last request to the endpoint, decoded.
    QString param(const QString& endpoint, const QString& key) const
    {
        QUrlQuery q;
        for (const auto& p : shell.http.sent())
            if (p.request.url.path().endsWith(QLatin1Char('/') + endpoint))
                q = QUrlQuery(p.request.url);
        return q.queryItemValue(key, QUrl::FullyDecoded);
    }

    // Every shown object of a scene's view in tree order.
    std::vector<platform::DisplayObject*> shown(const QString& sceneName) const
    {
        std::vector<platform::DisplayObject*> all, out;
        if (platform::Scene* s = sceneNamed(sceneName))
            collect(s->view(), all);
        for (platform::DisplayObject* o : all)
            if (o->isVisible())
                out.push_back(o);
        return out;
    }
    // The first shown text of the scene that reads exactly so.
    platform::Text* text(const QString& sceneName, const QString& value) const
    {
        for (platform::DisplayObject* o : shown(sceneName))
            if (auto* t = qobject_cast<platform::Text*>(o); t && t->text() == value)
                return t;
        return nullptr;
    }
    // Shown pictures of the scene with that path.
    std::vector<platform::Image*> images(const QString& sceneName, const QString& path) const
    {
        std::vector<platform::Image*> out;
        for (platform::DisplayObject* o : shown(sceneName))
            if (auto* i = qobject_cast<platform::Image*>(o); i && i->path() == path)
                out.push_back(i);
        return out;
    }
    void tapOn(const platform::DisplayObject* o)
    {
        ASSERT_NE(o, nullptr);
        const QPointF c = o->contentBounds().center();
        shell.tap(c.x(), c.y());
    }
};
