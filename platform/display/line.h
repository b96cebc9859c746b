#pragma once
// A polyline in its own coordinates.
#include "platform/display/displayobject.h"

#include <QPointF>
#include <vector>

namespace platform {

class Line : public DisplayObject {
    Q_OBJECT
public:
    // A polyline through the points (in the line's own coordinates); anchor is ignored:
    // the position moves the whole line.
    Line(std::vector<QPointF> points, double strokeWidth, const QColor& colour, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("line"); }
    void append(QPointF p);
    void setStrokeColor(const QColor& c);
    void setStrokeWidth(double w);
    double width() const override;
    double height() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    const std::vector<QPointF>& points() const { return m_points; }
    bool hitsLocal(const QPointF& p) const override;

    QRectF localBounds() const override;

protected:
    bool usesAnchor() const override { return false; }

private:
    std::vector<QPointF> m_points;
    double m_strokeWidth;
    QColor m_stroke;
};

} // namespace platform
