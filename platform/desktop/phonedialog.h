#pragma once
// The phone's own modal sheets as the simulator draws them over the app: an alert in the
// style of the platform worn (iOS: a centred rounded card, its buttons side by side;
// Android: a card with its text buttons at the right), and the share sheet (the picture,
// the address, the targets and Cancel). Laid out and painted in device pixels of the
// portrait screen.
#include "platform/services/device.h"
#include "platform/services/native.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <vector>

class QPainter;

namespace platform {

class PhoneDialog {
public:
    static PhoneDialog alert(const DeviceInfo& device, const AlertRecord& alert);
    static PhoneDialog shareSheet(const DeviceInfo& device, const ShareRecord& share, const QImage& picture);

    // The dimmed screen, the card and its buttons; the focused one (keyboard) highlighted.
    void paint(QPainter& p, int focused) const;
    // The button under a point, -1 for none.
    int buttonAt(const QPointF& devicePixel) const;
    int buttonCount() const { return int(m_buttons.size()); }
    QString buttonText(int i) const { return m_buttons[size_t(i)].text; }
    QRectF buttonRect(int i) const { return m_buttons[size_t(i)].rect; }
    QRectF card() const { return m_cards.front(); } // the alert's card, the sheet's panel
    // The button a keyboard's Return presses before any is focused (the last, as the
    // phone's preferred one), and the one after i going forward or back.
    int defaultButton() const { return buttonCount() - 1; }
    int nextButton(int i, int step) const;

private:
    struct Button {
        QString text;
        QRectF rect;
        bool bold = false;
    };
    struct Label {
        QString text;
        QRectF rect;
        QFont font;
        QColor colour;
        int flags;
    };
    DeviceInfo m_device;
    double m_scale = 1;
    QColor m_dim;
    std::vector<QRectF> m_cards;
    QColor m_card;
    double m_radius = 0;
    std::vector<Label> m_labels;
    std::vector<Button> m_buttons;
    QFont m_buttonFont;
    QColor m_buttonColour;
    std::vector<QLineF> m_rules;
    QImage m_picture;
    QRectF m_pictureRect;
    std::vector<QRectF> m_icons; // target icons, with the first letter of their target
};

} // namespace platform
