#pragma once
// What the kit's list pieces take (Gui::newRightAlignedText, mod/kit/lists.cpp).
#include "platform/display/display.h"

#include <QString>
#include <optional>

namespace mod {

enum class VAlign { Center, Top, Bottom };

struct RightAlignedText {
    QString text = QStringLiteral("-");
    std::optional<double> x = {}; // default: half the content width
    std::optional<double> y = {}; // default: half the content height
    QString font = QStringLiteral("Helvetica");
    double size = 14;
    double red = 1, green = 1, blue = 1; // 0..1; more counts as 1
    VAlign align = VAlign::Center;
    platform::Group* parent = nullptr;
};

} // namespace mod
