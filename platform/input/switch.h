#pragma once
// An on/off switch: a tap toggles it and reports the new state. Inside a scroll view a
// finger that moves on hands the touch to the view.
#include "platform/display/display.h"

#include <functional>

namespace platform {

class Switch : public Group {
    Q_OBJECT
public:
    static constexpr double Width = 51, Height = 31;
    explicit Switch(bool on = false, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("switch"); }

    bool isOn() const { return m_on; }
    void setState(bool on); // no callback
    std::function<void(bool on)> onPress;

    bool handleTouch(const TouchEvent& e) override;
    bool hitsLocal(const QPointF& p) const override;

private:
    void redraw();
    bool m_on;
    RoundedRect* m_track;
    RoundedRect* m_knob;
};

} // namespace platform
