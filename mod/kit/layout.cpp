/*
 * Works out the measurements and slide transitions that screens are laid out with. The stage is
 * first read into a plain Metrics record; compute then derives a Layout from that and the device,
 * without needing a live stage. The result starts with the slow transitions, and
 * useFastTransitions can switch it later.
 */
#include "mod/kit/layout.h"

#include "platform/scene/stage.h"

namespace mod {

using platform::Effect;
using platform::Stage;
using platform::Transition;

Layout::Metrics Layout::measure(const Stage& stage, double menuHeight)
{
    return {stage.screenOriginX(), stage.screenOriginY(), statusBarHeight(stage), menuHeight};
}

Layout Layout::compute(const Device& device, const Metrics& m)
{
    Layout l;
    l.tall = device.tallScreen();

    l.screenWidth = Stage::ContentWidth - 2 * m.originX;
    l.screenHeight = Stage::ContentHeight - 2 * m.originY;
    // With originY -44 and a status bar of 20, content starts at -44 + 51 + 20 = 27. Its height
    // without menu is then ContentHeight + 17, ending exactly at the visible bottom, ContentHeight
    // + 44.
    l.contentY = m.originY + HeaderHeight + m.statusBar;
    l.contentHeightNoMenu = Stage::ContentHeight - 2 * m.originY - m.statusBar - HeaderHeight;
    l.contentHeight = l.contentHeightNoMenu - m.menuHeight;

    if (l.tall) {
        l.BottomPadding = 20;
        l.TextPadding = 12;
        l.FontSize_Title = 48;
        l.FontSize_Default = 22;
        l.FontSize_Title_Comparison = 22;
        l.ListDistanceY = 31;
    }
    if (device.iphone3)
        l.FixBottom = 4;
    if (device.android)
        l.FixBottom = 2;

    l.transitionSlideLeftSlow = Transition{Effect::SlideLeft, 340};
    l.transitionSlideRightSlow = Transition{Effect::SlideRight, 340};
    l.transitionSlideLeftFast = Transition{Effect::SlideLeft, 260};
    l.transitionSlideRightFast = Transition{Effect::SlideRight, 260};
    // Has to follow the four presets, because it copies them.
    l.useFastTransitions(false);

    l.bggradient = Gradient{QColor(0, 75, 106), QColor(0, 56, 74)};
    return l;
}

void Layout::useFastTransitions(bool fast)
{
    transitionSlideLeft = fast ? transitionSlideLeftFast : transitionSlideLeftSlow;
    transitionSlideRight = fast ? transitionSlideRightFast : transitionSlideRightSlow;
}

} // namespace mod
