/*
 * Moves two blocks of drawn content so that they share the content area. Both are placed by
 * measured bounds: the wanted edge or centre minus the one placed() reports is added to the
 * block's position, so it does not matter where a block's own origin lies. Outside mode 4 the
 * lower block goes first, because the divider and the upper block's centre depend on where it
 * lands and how tall it is.
 */
#include "mod/kit/twoblocklayout.h"

#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "platform/scene/stage.h"

#include <cmath>

namespace mod {

namespace {

// A block's bounds in its parent's coordinates.
QRectF placed(const platform::Group* block)
{
    const QRectF b = block->childrenBounds();
    return QRectF(block->x() + b.left() * block->xScale(), block->y() + b.top() * block->yScale(),
                  b.width() * block->xScale(), b.height() * block->yScale());
}

void centreHorizontally(platform::Group* block, double width)
{
    const QRectF r = placed(block);
    block->setX(block->x() + width / 2 - r.center().x());
}

// An invisible strip as wide as the content, so that a block measures the full width
// however narrow its figures are.
void addSpacer(platform::Group* block, double width, double top)
{
    auto* spacer = new platform::Rect(width, 20, block);
    spacer->setAnchor(0, 0);
    spacer->setPosition(0, top);
    spacer->setVisible(false);
}

} // namespace

platform::Image* layOutTwoBlocks(platform::Group* view, platform::Group* upper, platform::Group* lower,
                                 const Layout& layout, const Device& device, int mode, bool divider)
{
    if (!upper || !lower)
        return nullptr;
    // The content's width, not the visible one: side bars of a wide screen are outside it.
    const double width = platform::Stage::ContentWidth;
    platform::Image* line = nullptr;
    if (mode == 4) {
        upper->setY(upper->y() + std::ceil(layout.contentY + 20) - placed(upper).top());
        lower->setY(lower->y() + std::ceil(layout.contentY + layout.contentHeight / 2) - placed(lower).top());
    } else {
        const QRectF u = upper->childrenBounds();
        addSpacer(upper, width, u.isNull() ? 0 : u.top());
        const QRectF l = lower->childrenBounds();
        // The spacer is 20 high, so starting 10 above the centre keeps it in the middle of the
        // lower block.
        addSpacer(lower, width, l.isNull() ? -10 : l.center().y() - 10);

        const double lowerBottom = std::floor(layout.contentY + layout.contentHeight - layout.BottomPadding);
        lower->setY(lower->y() + lowerBottom - placed(lower).bottom());
        const QRectF lowerRect = placed(lower);
        if (divider && view) {
            line = new platform::Image(QStringLiteral("data/img/division.png"), 320, 17, view);
            line->setAnchor(0.5, 1);
            line->setPosition(width / 2, std::floor(lowerRect.top() - layout.BottomPadding) + 1);
        }
        // With contentY 50, contentHeight 400, a padding of 10 and a lower block 100 high this is
        // 50 + (400 - 100 - 20) / 2 = 190, before FixUpper.
        const double upperCentre
            = std::floor(layout.contentY + (layout.contentHeight - lowerRect.height() - 2 * layout.BottomPadding) / 2)
            + layout.FixUpper;
        upper->setY(upper->y() + upperCentre - placed(upper).center().y());
        // Applied last, so this shift moves neither the divider nor the upper block.
        lower->setY(lower->y() + layout.FixBottom);
    }
    centreHorizontally(upper, width);
    centreHorizontally(lower, width);
    if (device.android)
        upper->setY(upper->y() - 4);
    return line;
}

} // namespace mod
