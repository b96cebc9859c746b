// The kinds of carousel page and their texts.
#include "mod/kit/carousel.h"

#include "mod/app/config.h"
#include "mod/app/device_predicates.h"
#include "mod/app/settings.h"

namespace mod {

namespace {

// The name is the bare file name: "fb" with 42 and 42 gives data/img/pagedSV/fb.png at that width
// and height.
PageIcon icon(const char* name, double w, double h)
{
    return PageIcon{QStringLiteral("data/img/pagedSV/") + QLatin1String(name) + QStringLiteral(".png"), w, h};
}

// Fills the fields the kinds have in common; icons and oneTime keep their defaults until the
// caller sets them. Each % written in the texts below stands for one entry of links, in order, so
// both have to change together: "% or % to" takes Sign up first, then Login.
CarouselPage page(const char* name, const QString& text, MultilineAlign align, double left,
                  std::vector<LinkRecord> links)
{
    CarouselPage p;
    p.name = QLatin1String(name);
    p.text = text;
    p.align = align;
    p.left = left;
    p.links = std::move(links);
    return p;
}

} // namespace

// Appends four pages in the order start, winnerloser, facebook, twitter. Without a position,
// createPage puts each after the pages already there.
void Carousel::standard()
{
    // The phones with a share sheet get a share link beside the Facebook page.
    const bool iphoneLike = m_env.device.iphone || m_env.device.simulator;

    createPage(page("start",
                    QStringLiteral("Discover search potentials,\ncompetitive analysis and Enterprise features\n"
                                   "in Torvane Suite. %"),
                    MultilineAlign::Center, 0, {{QStringLiteral("Torvane"), QStringLiteral("torvane")}}));

    CarouselPage wl
        = page("winnerloser", QStringLiteral("Check our Winners and Losers\n from last week %"), MultilineAlign::Center,
               0, {{QStringLiteral("Winners & Losers"), QStringLiteral("winnerloser")}});
    wl.icon1 = icon("winners", 30, 31);
    wl.icon2 = icon("losers", 29, 32);
    // The page is moved away here, so both icons have to be set before this call.
    createPage(std::move(wl));

    // The share variant has two marks and two links, the other one of each. The target fbshare
    // leads Gui::openlink to the share sheet, facebook to its hook.
    CarouselPage fb = iphoneLike
        ? page("facebook", QStringLiteral("% this app and follow\nTorvane on %"), MultilineAlign::Left, 20,
               {{QStringLiteral("Share"), QStringLiteral("fbshare")},
                {QStringLiteral("Facebook"), QStringLiteral("facebook")}})
        : page("facebook", QStringLiteral("% on Facebook"), MultilineAlign::Left, 20,
               {{QStringLiteral("Become a fan"), QStringLiteral("facebook")}});
    fb.icon1 = icon("fb", 42, 42);
    createPage(std::move(fb));

    CarouselPage tw
        = page("twitter", QStringLiteral("Follow Torvane on\n% and read our %"), MultilineAlign::Left, 20,
               {{QStringLiteral("Twitter"), m_env.config.twitter}, {QStringLiteral("Blog"), m_env.config.blog}});
    tw.icon1 = icon("twitter", 42, 42);
    createPage(std::move(tw));
}

void Carousel::addPrivacyPolicy()
{
    createPage(page("privacypolicy", QStringLiteral("Read our %"), MultilineAlign::Center, 0,
                    {{QStringLiteral("Privacy Policy"), QStringLiteral("privacypolicy")}}));
}

void Carousel::addRegister()
{
    // Gui::openlink matches register by equality but login by its beginning, so the first target
    // has to stay exactly this word.
    CarouselPage p = page(
        "register", QStringLiteral("% or % to\nget full access to our data."), MultilineAlign::Left, 20,
        {{QStringLiteral("Sign up"), QStringLiteral("register")}, {QStringLiteral("Login"), QStringLiteral("login")}});
    p.icon1 = icon("pen", 32, 33);
    createPage(std::move(p));
}

void Carousel::addUpdate()
{
    const bool iphoneLike = m_env.device.iphone || m_env.device.simulator;
    // Only the wording differs: both variants carry the target appstore, which Gui::openlink
    // passes on as storeLinkTapped on either platform.
    CarouselPage p = iphoneLike
        ? page("update", QStringLiteral("New update available.\nGet it now through the %"), MultilineAlign::Left, 16,
               {{QStringLiteral("Appstore."), QStringLiteral("appstore")}})
        : page("update", QStringLiteral("New update available.\nGet it now through %"), MultilineAlign::Left, 16,
               {{QStringLiteral("Google Play."), QStringLiteral("appstore")}});
    p.icon1 = icon("download", 20, 33);
    createPage(std::move(p));
}

void Carousel::addPending()
{
    // The address is copied into the text now; a later change of usermail does not reach a page
    // already built.
    CarouselPage p = page("pending",
                          m_env.settings.usermail
                              + QStringLiteral("\n Awaiting e-mail confirmation. Please \ncheck your inbox and %"),
                          MultilineAlign::Left, 20, {{QStringLiteral("login"), QStringLiteral("login")}});
    p.icon1 = icon("pen", 32, 33);
    createPage(std::move(p));
}

void Carousel::addLoggedIn()
{
    CarouselPage p
        = page("loggedin", QStringLiteral("Logged in as\n") + m_env.settings.usermail, MultilineAlign::Left, 10, {});
    p.icon1 = icon("check", 24, 20);
    p.oneTime = true;
    createPage(std::move(p));
    // Cleared after createPage, so the flag ends false whatever the insertion did to it.
    swipeactive = false;
}

} // namespace mod
