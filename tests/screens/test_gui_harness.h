#pragma once
// The kit of a fresh app on a device profile, its hooks replaced by ones that record what
// they were asked, in order.
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/kit/kit.h"
#include "platform/scene/runtime.h"
#include "screens/shell_harness.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct GuiHarness {
    explicit GuiHarness(const QString& profile = QStringLiteral("iphone5"))
        : shell(profile)
        , app(shell.rt, mod::Config::fromBuild())
        , gui(*app.gui)
        , screen(new platform::Group(shell.rt.stage->root()))
    {
        gui.hooks = {};
        mod::GuiHooks& h = gui.hooks;
        const auto note = [this](const char* what) { return [this, what] { calls << QString::fromLatin1(what); }; };
        h.bookmarksLinkTapped = note("bookmarks");
        h.storeLinkTapped = note("store");
        h.rateLinkTapped = note("rate");
        h.domainLinkTapped = [this](const QString& d) { calls << QStringLiteral("domain ") + d; };
        h.winnerLoserLinkTapped = note("winnerLoser");
        h.privacyPolicyLinkTapped = note("privacyPolicy");
        h.registerLinkTapped = note("register");
        h.signUpLinkTapped = note("signUp");
        h.loginLinkTapped = note("login");
        h.facebookLinkTapped = note("facebook");
        h.shareUnavailable = note("shareUnavailable");
        h.leftForOutside = note("leftForOutside");
    }
    ~GuiHarness()
    {
        if (screen)
            screen->removeSelf();
    }

    platform::Native& native() { return *shell.rt.native; }

    ShellRuntime shell;
    mod::App app;
    mod::Gui& gui;
    QPointer<platform::Group> screen; // what a screen's view would be
    QStringList calls;
};

// A fresh app on a tablet-shaped screen, 768 by 1024 pixels: the letterbox leaves a bar of
// 20 points on either side of the 320 points of content.
struct WideScreen {
    WideScreen()
        : rt(options(dir), http)
        , app(rt, mod::Config::fromBuild())
    {
    }

    QTemporaryDir dir;
    platform::FakeHttpClient http;
    platform::Runtime rt;
    mod::App app;

private:
    static platform::RuntimeOptions options(const QTemporaryDir& dir)
    {
        nativeTestApp();
        platform::RuntimeOptions o;
        o.device = *platform::deviceProfile(QStringLiteral("iphone4"));
        o.device.pixelWidth = 768;
        o.device.pixelHeight = 1024;
        o.documentsDir = dir.filePath(QStringLiteral("documents"));
        o.temporaryDir = dir.filePath(QStringLiteral("tmp"));
        return o;
    }
};
