#pragma once
// A filled circle with an optional outline; its position names its centre (the default
// anchor).
#include "platform/display/displayobject.h"

namespace platform {

class Circle : public DisplayObject {
    Q_OBJECT
public:
    Circle(double radius, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("circle"); }
    double radius() const { return m_radius; }
    double width() const override { return 2 * m_radius; }
    double height() const override { return 2 * m_radius; }
    void setStroke(const QColor& c, double width);
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    double m_radius;
    QColor m_stroke;
    double m_strokeWidth = 0;
};

} // namespace platform
