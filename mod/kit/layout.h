#pragma once
// The record of screen metrics, font sizes and slide transitions every screen uses.
#include "mod/app/device_predicates.h"
#include "platform/scene/scene.h"
#include "platform/scene/stage.h"

#include <QColor>

namespace mod {

struct Gradient {
    QColor top;
    QColor bottom;
};

struct Layout {
    // What the record is worked out from: letterbox offsets of the visible screen (zero or
    // negative), the status bar and the tab bar, all in content points.
    struct Metrics {
        double originX = 0;
        double originY = 0;
        double statusBar = 0;
        double menuHeight = 0;
    };

    static constexpr double HeaderHeight = 51;

    double screenWidth = platform::Stage::ContentWidth; // the visible width once worked out
    double screenHeight = platform::Stage::ContentHeight;
    double contentY = 0;
    double contentHeight = 0;
    double contentHeightNoMenu = 0;
    double BottomPadding = 14;
    double FixUpper = 5;
    double FixBottom = 3;
    double TextPadding = 0;
    double FontSize_Title = 42;
    double FontSize_Default = 20;
    double FontSize_Title_Comparison = 18;
    double FontSize_Default_Comparison = 18;
    double ListFixY = -1;
    double ListDistanceY = 26;

    platform::Transition transitionSlideLeftSlow;
    platform::Transition transitionSlideRightSlow;
    platform::Transition transitionSlideLeftFast;
    platform::Transition transitionSlideRightFast;
    // The presets in use; the shell's speed rule switches them between slow and fast.
    platform::Transition transitionSlideLeft;
    platform::Transition transitionSlideRight;

    Gradient bggradient;
    bool tall = false;

    static Layout compute(const Device& device, const Metrics& metrics);
    // What compute needs of the stage, with the tab bar's height.
    static Metrics measure(const platform::Stage& stage, double menuHeight);
    void useFastTransitions(bool fast);
};

} // namespace mod
