#pragma once
// The display list: a retained tree of display objects in content points (320 x 480
// logical screen). Positions name the object's anchor point in its parent's coordinates;
// the anchor is a fraction of the object's own bounds (0,0 = top left, default 0.5,0.5).
// Groups have their origin at (0,0) and ignore anchors. A group owns its children;
// removing an object deletes its subtree. Keep objects you do not own in a QPointer.
#include "platform/touch.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class Clock;
class Group;

class DisplayObject : public QGraphicsObject {
    Q_OBJECT
public:
    explicit DisplayObject(Group* parent = nullptr);
    ~DisplayObject() override;

    // Kind for dumps: "group", "image", "sprite", "text", "rect", "roundedrect", "line",
    // and the controls' "scrollview", "tableview", "switch".
    virtual QString kind() const = 0;

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    // Size of the object's own content before scale (for a group: the bounds of its children).
    virtual double width() const;
    virtual double height() const;

    double anchorX() const { return m_anchorX; }
    double anchorY() const { return m_anchorY; }
    void setAnchor(double ax, double ay);

    double alpha() const { return opacity(); }
    void setAlpha(double a) { setOpacity(a); }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    void setScale(double xs, double ys);
    // Rotation in degrees about the anchor point (hides QGraphicsItem's, which would turn
    // about the top-left corner). isVisible()/setVisible() are QGraphicsItem's.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    // Fill colour (0..1 components) of rects, texts and tinted images.
    virtual void setFillColor(const QColor& c);
    QColor fillColor() const { return m_fill; }
    // Vertical gradient fill, top colour to bottom colour (rects).
    virtual void setFillGradient(const QColor& top, const QColor& bottom);

    // A mask picture: its white shows the object, its black hides it, and everything
    // outside the picture is hidden. It is centred on the object's centre (a group's
    // origin), moved by the mask position and scaled by the mask scale, in the object's own
    // points; a picture of its own "_hd" name holds two pixels per point. A missing file
    // leaves the object unmasked and returns false.
    bool setMask(const QString& path);
    void clearMask();
    bool hasMask() const;
    void setMaskPosition(double x, double y);
    void setMaskScale(double xs, double ys);
    double maskX() const;
    double maskY() const;
    // The part of the object's own coordinates the mask picture covers (empty: no mask).
    QRectF maskRect() const;

    Group* parentGroup() const;
    // Removes the object from its parent and deletes it (and its subtree) at once.
    void removeSelf();

    // Content bounds in stage (content point) coordinates, after transforms.
    QRectF contentBounds() const;
    // What the object covers in its own coordinates: its content rectangle, for a line the
    // box of its points, for a group its children's bounds within its clip.
    virtual QRectF localBounds() const { return QRectF(QPointF(0, 0), contentSize()); }

    // Touch: the handler returns true when it consumed the event; otherwise the event goes
    // on to the objects below and, at last, to the runtime-wide listeners. A hidden object,
    // or one inside a hidden group, gets no touches; one at alpha 0 (also through its
    // groups) gets them only when it is hit-testable.
    TouchHandler onTouch;
    void setHitTestable(bool on) { m_hitTestable = on; }
    bool isHitTestable() const { return m_hitTestable; }
    // Delivery of one touch phase; the default runs onTouch. Controls built into the
    // platform (scroll views, switches) override it.
    virtual bool handleTouch(const TouchEvent& e)
    {
        const TouchHandler fn = onTouch; // a handler may delete its object, and itself with it
        return fn ? fn(e) : false;
    }
    // Whether a point in the object's own coordinates lies on it (its content rectangle).
    // Groups answer through their children, unless they override this.
    virtual bool hitsLocal(const QPointF& p) const;

    // A free-form tag for the app (e.g. a tile's country code); shown in dumps.
    QString tag;

protected:
    // Subclasses report their own content rectangle with (0,0) at their top-left corner.
    virtual QSizeF contentSize() const { return QSizeF(width(), height()); }
    void updateGeometry(); // re-applies anchor, position and scale after a size change
    // Groups and lines place their own origin at the position and ignore the anchor.
    virtual bool usesAnchor() const { return true; }

    QColor m_fill = QColor(255, 255, 255);

private:
    double m_x = 0, m_y = 0;
    double m_rotation = 0;
    double m_anchorX = 0.5, m_anchorY = 0.5;
    double m_xScale = 1, m_yScale = 1;
    bool m_hitTestable = false;
};

class Group : public DisplayObject {
    Q_OBJECT
public:
    explicit Group(Group* parent = nullptr);
    ~Group() override;
    QString kind() const override { return QStringLiteral("group"); }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool hitsLocal(const QPointF& p) const override;

    // Inserts obj on top (or at index, 0 = bottom, -1 = top); takes ownership, moving it
    // from any previous parent while keeping its position values. Containers such as the
    // scroll view put inserted objects into their content.
    void insert(DisplayObject* obj) { insert(-1, obj); }
    void insert(int index, DisplayObject* obj);
    int numChildren() const;
    DisplayObject* child(int i) const; // 0 = bottom-most
    void toFront(DisplayObject* obj);
    void toBack(DisplayObject* obj);

    // Clips the children to a rectangle in the group's own coordinates (a mask).
    void setClip(const QRectF& r);
    void clearClip();
    QRectF clip() const { return m_clip; }

    double width() const override;
    double height() const override;
    // The children's bounds in the group's own coordinates (before its clip).
    QRectF childrenBounds() const;

    QRectF localBounds() const override;

protected:
    bool usesAnchor() const override { return false; }
    // Where insert() puts objects; a container answers its content group. Objects insert
    // themselves from their base constructor, so this must not look at obj.
    virtual Group* insertTarget() { return this; }
    void insertChild(int index, DisplayObject* obj); // into this group itself

private:
    friend class DisplayObject;
    void forget(DisplayObject* obj);
    void restack(int from);
    QList<DisplayObject*> m_children; // bottom to top
    QRectF m_clip;
};

class Image : public DisplayObject {
    Q_OBJECT
public:
    // path as the screen names it (e.g. "data/img/next.png"); resolved against the data
    // folder, with the "_hd" variant chosen at a content scale of 1.5 or more. The size is
    // given in content points; when w or h is 0 the image's natural size in points is used.
    Image(const QString& path, double w = 0, double h = 0, Group* parent = nullptr);
    ~Image() override;
    QString kind() const override { return QStringLiteral("image"); }
    QString path() const { return m_path; }
    bool isLoaded() const { return !m_pixmap.isNull(); }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double w, double h);
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void setFillColor(const QColor& c) override; // a tint; white = none
    // The file actually read (the "_hd" variant when chosen); empty when none was found.
    QString resolvedFile() const { return m_file; }

    // The file an image path names at a content scale: "name_hd.ext" from a scale of 1.5
    // when it exists, "name_sd.ext" below that when it exists, else the path itself.
    static QString resolve(const QString& path, double contentScale);

private:
    QString m_path, m_file, m_pictureKey;
    QPixmap m_pixmap, m_tinted;
    double m_pixelsPerPoint = 1;
    double m_w = 0, m_h = 0;
};

// An image sheet: one picture cut into equal frames, left to right, top to bottom.
struct ImageSheet {
    QString path;
    int frameWidth = 0;  // in image pixels
    int frameHeight = 0;
    int frameCount = 0;
};

struct SpriteSequence {
    QString name;
    int start = 1;   // first frame, 1-based
    int count = 1;
    double time = 0; // ms for the whole sequence
    int loopCount = 0; // 0 = forever
};

class Sprite : public DisplayObject {
    Q_OBJECT
public:
    // w, h: display size in content points.
    Sprite(const ImageSheet& sheet, std::vector<SpriteSequence> sequences, double w, double h,
           Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("sprite"); }
    QString path() const { return m_sheet.path; }
    void setSequence(const QString& name);
    void play();
    void pause();
    void setFrame(int frame); // 1-based within the sequence
    int frame() const { return m_frame; }
    QString sequence() const;
    bool isPlaying() const { return m_playing; }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    ~Sprite() override;
    bool isLoaded() const { return !m_pixmap.isNull(); }

private:
    void onFrame(double now);
    void stopListening();
    ImageSheet m_sheet;
    std::vector<SpriteSequence> m_sequences;
    int m_current = 0;
    int m_frame = 1;
    bool m_playing = false;
    double m_startedAt = 0;
    int m_listener = 0;
    Clock* m_clock = nullptr; // the clock listened to while playing
    double m_w, m_h;
    QString m_file, m_pictureKey;
    QPixmap m_pixmap;
};

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
    Q_OBJECT
public:
    // font: a family of the font table ("BebasNeue", "Arial", "DroidSans", "Helvetica");
    // size in content points. width 0 = one line as wide as the text; otherwise the text
    // wraps at that width with the given alignment.
    Text(const QString& text, const QString& font, double size, double width = 0,
         TextAlign align = TextAlign::Left, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("text"); }
    QString text() const { return m_text; }
    void setText(const QString& t);
    QString font() const { return m_font; }
    double size() const { return m_size; }
    double width() const override;
    double height() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void relayout();
    QFont qfont() const;
    int flags() const;
    QString m_text, m_font;
    double m_size, m_wrapWidth;
    TextAlign m_align;
    QSizeF m_measured;
};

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
    double radius() const { return m_radius; }

private:
    double m_radius;
};

class Line : public DisplayObject {
    Q_OBJECT
public:
    // A polyline through the points (in the line's own coordinates); anchor is ignored:
    // the position moves the whole line.
    Line(std::vector<QPointF> points, double strokeWidth, const QColor& colour,
         Group* parent = nullptr);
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

// The bytes of the pictures live images and sprites show; a file shown by several objects
// is loaded, and counted, once.
double textureMemoryBytes();

// Renders a display object (and its subtree) to a PNG file at the given pixels per content
// point; returns false when the file could not be written.
bool renderToPng(DisplayObject* obj, const QString& file, double scale = 2.0);

} // namespace platform
