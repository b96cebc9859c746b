#pragma once
// The link registry's entries and the options of a new link (Gui::addLink, mod/kit/links.cpp):
// every tappable text link of every screen, tagged with its page.
#include "platform/display/display.h"
#include "platform/input/scrollview.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace mod {

// One entry of the link registry.
struct Link {
    QString page;
    QPointer<platform::Group> group;
    QPointer<platform::Image> linkimg;
    QPointer<platform::Text> obj;
    QPointer<platform::Rect> bg; // the highlight while pressed
    QPointer<platform::Rect> underline;
    QString url; // the link target
    double bestWidth = 0;
};

struct LinkOptions {
    platform::Group* parent = nullptr; // given: the link goes there and nothing is returned
    double fontSize = 12;
    bool showIcon = true;
    std::function<void()> onTap = {};         // called by a tap instead of openlink
    platform::ScrollView* scroller = nullptr; // takes the touch over when the finger moves
};

} // namespace mod
