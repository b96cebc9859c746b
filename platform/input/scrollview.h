#pragma once
// A vertical scroll view: a clipped window of a given size onto a content group that the
// finger drags and that moves on with momentum after release. Children that take a touch
// (links, tiles) hand it over with takeFocus() once the finger has moved too far for a tap.
// Hand-written rather than QScroller: its momentum runs on Qt's timers, not the steppable clock.
#include "platform/display/display.h"

#include <functional>

namespace platform {

class ScrollView : public Group {
    Q_OBJECT
public:
    ScrollView(double width, double height, Group* parent = nullptr);
    ~ScrollView() override;
    QString kind() const override { return QStringLiteral("scrollview"); }

    // Inserted objects go into the content, whose top-left corner is the scroll origin.
    Group* content() const { return m_content; }

    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double w, double h);

    // Empty room above and below the content.
    void setPadding(double top, double bottom);
    // The height that scrolls; 0 = the bottom of the content's own bounds.
    void setScrollHeight(double h);
    double scrollHeight() const;

    void setLocked(bool on); // a locked view takes touches but does not move
    bool isLocked() const { return m_locked; }
    enum class Edges { RubberBand, Clamped };
    void setEdges(Edges e) { m_edges = e; }
    void setScrollBarVisible(bool on);
    void setBackground(const QColor& c); // transparent by default

    // The content's offset: 0 at the top, negative when scrolled down, down to minScrollY().
    double scrollY() const { return m_scroll; }
    double minScrollY() const;
    // Scrolls to an offset (clamped to the range) in time ms; 0 jumps there.
    void scrollTo(double y, double time = 0);
    // Dragged by the finger or still moving on.
    bool isScrolling() const { return m_dragging || m_animating; }

    // Takes touch e over from the child it was delivered to (the child gets Cancelled);
    // the view scrolls from where the finger is now.
    void takeFocus(const TouchEvent& e);
    // The nearest scroll view holding obj, or nullptr.
    static ScrollView* enclosing(const DisplayObject* obj);

    // Sees every touch phase the view handles (also after a take-over); it may release the
    // touch focus, after which the view lets the touch go.
    std::function<void(const TouchEvent&)> listener;

    bool handleTouch(const TouchEvent& e) override;
    bool hitsLocal(const QPointF& p) const override;

protected:
    Group* insertTarget() override { return m_content; }

private:
    void setScroll(double y);
    void startDrag(const TouchEvent& e);
    void release(double now);
    void animateTo(double y, double time);
    void onFrame(double now);
    void listen(bool on);
    void updateBar();
    bool holdsTouch(int id) const;
    void notify(const TouchEvent& e);

    double m_w, m_h;
    double m_top = 0, m_bottom = 0;
    double m_scrollHeight = 0;
    double m_scroll = 0;
    bool m_locked = false;
    Edges m_edges = Edges::RubberBand;
    bool m_barVisible = false;
    Rect* m_background = nullptr;
    Group* m_content = nullptr;
    Rect* m_bar = nullptr;

    bool m_dragging = false;
    double m_dragY = 0, m_dragScroll = 0;
    struct Sample {
        double t, y;
    };
    std::vector<Sample> m_samples;
    bool m_animating = false;
    double m_velocity = 0; // points per ms while coasting
    bool m_easing = false; // a timed move (scrollTo, spring back) instead of coasting
    double m_from = 0, m_to = 0, m_start = 0, m_duration = 0, m_last = 0;
    int m_listener = 0;
};

} // namespace platform
