#pragma once
// Filled rectangles, square-cornered or rounded, with an optional outline.
#include "platform/display/displayobject.h"

namespace platform {

class Rect : public DisplayObject {
    Q_OBJECT
public:
    Rect(double w, double h, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("rect"); }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double w, double h);
    void setFillColor(const QColor& c) override; // replaces a gradient
    void setFillGradient(const QColor& top, const QColor& bottom) override;
    void setStroke(const QColor& c, double width);
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    // The whole device pixels the fill covers opaquely under an item-to-device transform
    // (upright, opaque colours, full opacity); empty otherwise.
    virtual QRect opaqueDevicePixels(const QTransform& toDevice) const;

protected:
    double m_w, m_h;
    bool m_gradient = false;
    QColor m_top, m_bottom;
    QColor m_stroke;
    double m_strokeWidth = 0;
};

class RoundedRect : public Rect {
    Q_OBJECT
public:
    RoundedRect(double w, double h, double radius, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("roundedrect"); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    QRect opaqueDevicePixels(const QTransform&) const override { return QRect(); } // its corners show through
    double radius() const { return m_radius; }

private:
    double m_radius;
};

} // namespace platform
