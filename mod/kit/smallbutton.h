#pragma once
// The small button: a label, with an icon before it or without, over an invisible 68 x 22
// rectangle that takes the touches.
#include "platform/display/display.h"

#include <QPointer>
#include <QString>

namespace mod {

// The small icon button of the home screen; its origin is the button's centre.
struct SmallButton {
    QPointer<platform::Group> bgroup;
    QPointer<platform::Group> bITgroup; // icon and text, only with an icon
    QPointer<platform::Image> bicon;
    QPointer<platform::Text> btext;
    QPointer<platform::Rect> brect; // the invisible 68 x 22 hit rectangle
    bool active = false;            // the owner's own state; the kit never reads it

    double x() const;
    double y() const;
    void setX(double value);
    void setY(double value);
    void insertInto(platform::Group* group);
    void setText(const QString& value);
    double width() const;
    double height() const;
    void setIcon(const QString& path);

private:
    friend SmallButton smallButton(const QString&, const QString&, const QString&, platform::TouchHandler);
    void layout();
};

// iconPath empty: the label alone, centred.
SmallButton smallButton(const QString& label, const QString& iconPath, const QString& font,
                        platform::TouchHandler handler);

} // namespace mod
