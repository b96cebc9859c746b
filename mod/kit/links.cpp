// The text links of every screen, their registry and the dispatcher of link targets.
#include "mod/kit/kit.h"

#include "mod/app/config.h"
#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"
#include "platform/services/accessibility.h"

#include <algorithm>

namespace mod {

namespace {

const QColor UnderlineColour = [] {
    QColor c = palette::Ink;
    c.setAlpha(190);
    return c;
}();
const QColor HighlightColour(0, 0, 0, 150);

// Compares the finished label, not the target. addLink has already turned "signupshort" into
// another wording by the time it asks.
bool isSignupText(const QString& t)
{
    return t == QLatin1String("signup") || t == QLatin1String("Signup!") || t == QLatin1String("Free signup!")
        || t == QLatin1String("Discover more!");
}

} // namespace

// Builds the link as one group of optional icon, hidden highlight, text and underline, and enters
// it in m_links, through which removeAllLinks and deselectAllLinks later find it. A tap runs
// options.onTap if given, otherwise openlink with the target.
platform::Group* Gui::addLink(double x, double y, const QString& text, const QString& target, const QString& page,
                              const LinkOptions& options)
{
    QString label = text;
    QString url = target;
    if (label.size() > 5) {
        if (label.startsWith(QLatin1String("http://")))
            label.remove(0, 7);
        if (label.endsWith(QLatin1Char('/')))
            label.chop(1);
    }
    // These two texts are keywords: they replace both the label and the target passed in,
    // depending on whether the user is registered.
    if (text == QLatin1String("signup") || text == QLatin1String("signupshort")) {
        if (m_settings.registered) {
            label = QStringLiteral("Discover more!");
            url = QStringLiteral("discovermore");
        } else {
            label = text == QLatin1String("signup") ? QStringLiteral("Free signup!") : QStringLiteral("Signup!");
            url = QStringLiteral("signup");
        }
    }

    auto* group = new platform::Group();
    const double size = options.fontSize > 0 ? options.fontSize : 12;
    const QSizeF measured = measure(label, m_fonts.defaultFont, size);

    Link link;
    link.page = page;
    link.group = group;
    link.url = url;
    // The width of the text alone, without the 14 or 16 points an icon shifts it by.
    link.bestWidth = measured.width();

    double textX = 0;
    // Either icon leaves a gap of 4 points before the text: 12 + 4 = 16 for a domain, 10 + 4 = 14
    // for the anchor. Signup labels and targets beginning with "none" get no icon, and their text
    // starts at 0.
    if (options.showIcon && !url.isEmpty()) {
        if (url.startsWith(QLatin1String("direct"))) {
            link.linkimg = new platform::Image(QStringLiteral("data/img/seo.png"), 12, 10, group);
            textX = 16;
        } else if (!isSignupText(label) && !url.startsWith(QLatin1String("none"))) {
            link.linkimg = new platform::Image(QStringLiteral("data/img/anchor_sm.png"), 10, 10, group);
            textX = 14;
        }
        if (link.linkimg) {
            link.linkimg->setAnchor(0, 0.5);
            link.linkimg->setPosition(0, measured.height() / 2);
        }
    }

    link.bg = new platform::Rect(measured.width(), measured.height(), group);
    link.bg->setAnchor(0, 0);
    link.bg->setPosition(textX, 0);
    link.bg->setFillColor(HighlightColour);
    link.bg->setVisible(false);

    link.obj = new platform::Text(label, m_fonts.defaultFont, size, 0, platform::TextAlign::Left, group);
    link.obj->setAnchor(0, 0);
    link.obj->setPosition(textX, 0);
    link.obj->setFillColor(palette::Ink);

    link.underline = new platform::Rect(measured.width(), 1, group);
    // Anchored at its lower edge, so the line lies within the measured height and does not make
    // the link taller.
    link.underline->setAnchor(0, 1);
    link.underline->setPosition(textX, measured.height());
    link.underline->setFillColor(UnderlineColour);

    // The handler runs long after this call, when options may be gone, so it takes copies. The
    // QPointers turn null if the highlight or scroller is destroyed first; obj can stay a plain
    // pointer because the handler is stored in that very object.
    const QPointer<platform::Rect> bg = link.bg;
    const QPointer<platform::ScrollView> scroller = options.scroller;
    const std::function<void()> onTap = options.onTap;
    platform::Text* obj = link.obj;
    platform::setAccessible(obj, platform::AccessibleRole::Link);
    link.obj->onTouch = [this, obj, bg, scroller, onTap, url](const platform::TouchEvent& e) {
        // The rule is built anew for each event and keeps nothing between them; what has to last
        // across a touch must come from the stage's touch state or the captures.
        platform::TapGesture rule;
        rule.scroller = scroller;
        rule.pressed = [bg](bool on) {
            if (bg)
                bg->setVisible(on);
        };
        rule.onTap = [this, onTap, url] {
            if (onTap)
                onTap();
            else
                openlink(url);
        };
        return rule.handle(m_rt.stage->touch(), obj, e);
    };

    group->setPosition(x, y);
    m_links.push_back(link);
    // The group is either inserted here or handed to the caller, never both. A null result
    // therefore means it is already placed, not that it failed.
    if (options.parent) {
        options.parent->insert(group);
        return nullptr;
    }
    return group;
}

void Gui::removeAllLinks(const std::optional<QString>& page)
{
    const auto matches = [&page](const Link& l) { return page ? l.page == *page : l.page != QLatin1String("home"); };
    // A removed screen has taken its links' display objects with it; their entries hold
    // null pointers by now and are simply dropped.
    for (Link& l : m_links) {
        if (!matches(l))
            continue;
        // The plain pointers are all collected before the first removal, so the group has to come
        // last: were it removed first and its children destroyed with it, the remaining pointers
        // would dangle.
        for (platform::DisplayObject* o :
             {static_cast<platform::DisplayObject*>(l.linkimg.data()),
              static_cast<platform::DisplayObject*>(l.bg.data()), static_cast<platform::DisplayObject*>(l.obj.data()),
              static_cast<platform::DisplayObject*>(l.underline.data()),
              static_cast<platform::DisplayObject*>(l.group.data())})
            if (o)
                o->removeSelf();
    }
    // Erased in a second pass, since erasing inside the loop above would invalidate its iteration.
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(), matches), m_links.end());
}

void Gui::deselectAllLinks()
{
    for (const Link& l : m_links)
        if (l.bg)
            l.bg->setVisible(false);
}

// Tests run from top to bottom and the first match wins. Most compare only the beginning, so a new
// word must not be hidden by a shorter one above it; register and fbshare must match in full.
void Gui::openlink(const QString& target)
{
    const auto begins = [&target](const char* word) { return target.startsWith(QLatin1String(word)); };

    if (target.isEmpty()) {
        openUrl(m_config.website);
    } else if (begins("bookmarks")) {
        hooks.bookmarksLinkTapped();
    } else if (begins("appstore")) {
        hooks.storeLinkTapped();
    } else if (begins("rateapp")) {
        hooks.rateLinkTapped();
    } else if (begins("direct")) {
        // Cuts the six letters of "direct": "directexample.com" reports "example.com".
        hooks.domainLinkTapped(target.mid(6));
    } else if (begins("winnerloser")) {
        hooks.winnerLoserLinkTapped();
    } else if (begins("privacypolicy")) {
        hooks.privacyPolicyLinkTapped();
    } else if (target == QLatin1String("register")) {
        hooks.registerLinkTapped();
    } else if (begins("signup")) {
        hooks.signUpLinkTapped();
    } else if (begins("login")) {
        hooks.loginLinkTapped();
    } else if (begins("twitter")) {
        openUrl(m_config.twitter);
        hooks.leftForOutside();
    } else if (begins("facebook")) {
        hooks.facebookLinkTapped();
        hooks.leftForOutside();
    } else if (target == QLatin1String("fbshare")) {
        // share() returns normally even where there is no sheet, so leftForOutside follows in both
        // cases.
        share();
        hooks.leftForOutside();
    } else if (begins("discovermore")) {
        // Opens the same address as torvane below, but does not report leftForOutside.
        openUrl(m_config.website);
    } else if (begins("torvane")) {
        openUrl(m_config.website);
        hooks.leftForOutside();
    } else if (begins("http://") || begins("https://")) {
        openUrl(target);
    } else {
        openUrl(QStringLiteral("http://") + target);
    }
    // Comes after the hooks, whose subscribers may have added or removed links, and so walks the
    // registry as they left it.
    deselectAllLinks();
}

void Gui::share()
{
    platform::Native& native = *m_rt.native;
    if (!native.canShare()) {
        hooks.shareUnavailable();
        return;
    }
    // Names of iOS share activities to leave out of the sheet; static, so the list is built once,
    // on the first call that gets this far.
    static const QStringList excluded = {
        QStringLiteral("UIActivityTypePrint"),
        QStringLiteral("UIActivityTypeAssignToContact"),
        QStringLiteral("UIActivityTypeSaveToCameraRoll"),
        QStringLiteral("UIActivityTypeAddToReadingList"),
        QStringLiteral("UIActivityTypeAirDrop"),
        QStringLiteral("UIActivityTypePostToVimeo"),
    };
    native.share(QString(), m_settings.landingPage, excluded, QStringLiteral("data/img/shareimage.jpg"));
}

} // namespace mod
