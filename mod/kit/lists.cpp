// Loading indicators, the country grid, table rows and cells, domain labels, trend arrows
// and right-aligned texts.
#include "mod/kit/kit.h"

#include "mod/data/data.h"
#include "mod/app/device_predicates.h"
#include "mod/format/format.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/trendarrow.h"
#include "platform/scene/runtime.h"
#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"

#include <algorithm>

namespace mod {

using platform::Group;
using platform::Stage;

namespace {

const QColor RowBand(42, 88, 121);
const QColor DomainLight(122, 165, 190);
const QColor DomainBox(10, 45, 66, 191);

// Serves as both the scale and the opacity of the loading sprite, so a change here alters both.
constexpr double LoadingScale = 0.4;
constexpr double RowHeight = 29;

} // namespace

// Stands in for a text that is still empty; once the text has content the result is null, so
// callers must check it. Without a text the sprite goes to the middle of the content area.
platform::Sprite* Gui::loadingIndicator(platform::Text* text, const QString& align, int style)
{
    if (text && !text->text().isEmpty())
        return nullptr;
    const bool lines = style == 2;
    const platform::ImageSheet& sheet = lines ? m_sheetLoading3 : m_sheetLoading;
    const std::vector<platform::SpriteSequence> sequence = {{QStringLiteral("loading"), 1, 8, 600, 0}};
    auto* sprite = new platform::Sprite(sheet, sequence, sheet.frameWidth, sheet.frameHeight);
    if (text) {
        // The anchor follows the text's alignment, so with "right" the sprite ends at the text's
        // x. Other values than "right" and "left" centre it.
        double ax = 0.5;
        if (align == QLatin1String("right"))
            ax = 1;
        else if (align == QLatin1String("left"))
            ax = 0;
        sprite->setAnchor(ax, 0.5);
        const double y = lines ? text->y() + text->height() / 2 - 1 : text->y() - 2;
        sprite->setPosition(text->x(), y);
    } else {
        sprite->setPosition(Stage::ContentWidth / 2, Stage::ContentHeight / 2);
    }
    sprite->setScale(LoadingScale, LoadingScale);
    sprite->setAlpha(LoadingScale);
    sprite->setSequence(QStringLiteral("loading"));
    sprite->play();
    return sprite;
}

// Builds a scrolling grid of flags, three to a row, and calls onPick with the code of the tapped
// country. The container is left hidden, so the caller has to show it.
void Gui::addCountryList(Group* parent, Group* container, std::function<void(const QString&)> onPick)
{
    const Stage& stage = *m_rt.stage;
    // The pickers that hold the grid cover the tab menu (the home screen slides it away), so
    // the list reaches the bottom of the screen.
    auto* view = new platform::ScrollView(stage.actualContentWidth(), m_layout.contentHeightNoMenu - 1);
    view->setPosition(stage.screenOriginX(), m_layout.contentY + 1);
    view->setPadding(40, 40);
    view->setScrollBarVisible(true);
    // Read at touch time: the shell fills its listener after the kit exists.
    view->listener = [this](const platform::TouchEvent& e) { hooks.listTouched(e); };

    auto* grid = new Group();
    // One shared copy of the callback serves all tiles and lives on in their touch handlers after
    // this method returns.
    const auto pick = std::make_shared<std::function<void(const QString&)>>(std::move(onPick));
    double x = 0, y = 0;
    int column = 0;
    for (const Country& c : countries()) {
        auto* flag = new platform::Image(QStringLiteral("data/flags/%1.png").arg(c.code), 24, 16, grid);
        flag->setAnchor(0, 0);
        flag->setPosition(x, y);
        flag->setAlpha(0.9);

        auto* code = new platform::Text(c.code, m_fonts.defaultFont, 12, 0, platform::TextAlign::Left, grid);
        code->setAnchor(0, 0.5);
        code->setPosition(x + 24 + 5, y + 8);

        // The tile is added after the flag and the code, so it lies over both and takes the touch
        // for the whole cell. It starts 5 points left of and above the flag.
        auto* tile = new platform::RoundedRect(58, 16 + 10, 2, grid);
        tile->setAnchor(0, 0);
        tile->setPosition(x - 5, y - 5);
        tile->setFillColor(Qt::white);
        tile->setAlpha(0.05);
        tile->setHitTestable(true);
        tile->tag = c.code;
        const QString picked = c.code;
        tile->onTouch = [this, tile, view, pick, picked](const platform::TouchEvent& e) {
            platform::TapGesture rule;
            rule.scroller = view;
            rule.onTap = [pick, picked] {
                // Calling an empty std::function throws, so a grid made without onPick ignores
                // taps.
                if (*pick)
                    (*pick)(picked);
            };
            return rule.handle(m_rt.stage->touch(), tile, e);
        };

        // Cells are 100 points apart across and 66 down: the fifth country lands in the second
        // column of the second row, at x 100, y 66.
        if (++column == 3) {
            column = 0;
            x = 0;
            y += 66;
        } else {
            x += 100;
        }
    }
    // The tiles reach 5 points left of and above the grid's origin, so the grid is placed by its
    // bounds. If these run from -5 to 253 in a view 320 wide, the grid goes to x 160 - 124 = 36
    // and y 5, which brings the top tiles fully into view.
    const QRectF b = grid->childrenBounds();
    grid->setPosition(view->width() / 2 - b.center().x(), -b.top());
    view->insert(grid);
    view->setScrollHeight(b.height());

    container->insert(view);
    container->setVisible(false);
    parent->insert(container);
}

// Only odd rows get a band; even rows stay bare, which makes the stripes. The band starts at the
// screen's own left edge and takes its actual width, not the content width.
void Gui::addRow(int row, double y, Group* group)
{
    if (row % 2 == 0 || !group)
        return;
    const Stage& stage = *m_rt.stage;
    auto* band = new platform::Rect(stage.actualContentWidth(), RowHeight, group);
    band->setAnchor(0, 0);
    band->setPosition(stage.screenOriginX(), y);
    band->setFillColor(RowBand);
}

platform::Image* Gui::addHeader()
{
    auto* header = new platform::Image(QStringLiteral("data/img/header.png"), 380, 51);
    header->setAnchor(0.5, 0);
    header->setPosition(Stage::ContentWidth / 2, 0);
    return header;
}

Group* Gui::domainLabels(const std::vector<std::pair<QString, double>>& domains)
{
    // Boxes first, so that no box covers the other domain's text.
    auto* group = new Group();
    std::vector<QSizeF> sizes;
    for (const auto& [text, cx] : domains) {
        // Measured with the same font and size as the text drawn below; the two must change
        // together, or the box no longer fits. The added 8 leaves 4 points on each side.
        const QSizeF s = measure(text, m_fonts.defaultFont, 13);
        sizes.push_back(s);
        auto* box = new platform::RoundedRect(s.width() + 8, 22, 1, group);
        box->setFillColor(DomainBox);
        box->setPosition(cx, 1);
    }
    for (const auto& [text, cx] : domains) {
        ShadowedTextStyle style;
        style.font = m_fonts.defaultFont;
        style.size = 13;
        style.colour = DomainLight;
        style.shadowColour = palette::LabelShadow;
        // Overrides the style's default of +1, so the labels look engraved instead of casting a
        // drop shadow.
        style.shadowDy = -1;
        shadowedText(group, text, cx, 1, style);
    }
    return group;
}

Group* Gui::addDomains(double y)
{
    const double w = Stage::ContentWidth;
    // Each label is centred in its half of the content: at a width of 320 the centres are 80 and
    // 240.
    Group* group = domainLabels({{format::shortUrl(m_settings.urlrequested, 14, 6), w / 4},
                                 {format::shortUrl(m_settings.url2requested, 14, 6), w * 3 / 4}});
    group->setY(y);
    return group;
}

Group* Gui::addDomain(const QString& domain, double y)
{
    Group* group = domainLabels({{format::shortUrl(domain, 32, 10), 0}});
    // The label is built around x 0 and then moved so that its left edge stands at 22, however
    // long the domain is. With bounds starting at -50 the group goes to x 72.
    group->setPosition(22 - group->childrenBounds().left(), y);
    return group;
}

// Returns null when there is no data yet or no record for this call, so callers must expect no
// arrow. The tall layout raises the arrow by 6 points.
Group* Gui::addTrend(const QString& call, double x, double y, Group* parent, bool secondDomain, bool small)
{
    const CallRecord* record = m_data ? m_data->callRecord(call, secondDomain) : nullptr;
    return record ? trendArrow(*record, x, m_layout.tall ? y - 6 : y, parent, small) : nullptr;
}

// x is the right edge: the text is anchored at its left and moved back by its measured width, so x
// 300 and a width of 40 put its left edge at 260. Without a parent, the caller has to insert the
// text itself.
platform::Text* Gui::newRightAlignedText(const RightAlignedText& a)
{
    const double x = a.x.value_or(Stage::ContentWidth / 2);
    const double y = a.y.value_or(Stage::ContentHeight / 2);
    const auto unit = [](double c) { return std::clamp(c, 0.0, 1.0); };
    const double width = measure(a.text, a.font, a.size).width();
    auto* text = new platform::Text(a.text, a.font, a.size);
    text->setFillColor(QColor::fromRgbF(float(unit(a.red)), float(unit(a.green)), float(unit(a.blue))));
    const double ay = a.align == VAlign::Top ? 0 : a.align == VAlign::Bottom ? 1 : 0.5;
    text->setAnchor(0, ay);
    text->setPosition(x - width, y);
    if (a.parent)
        a.parent->insert(text);
    return text;
}

// x and y are the row's top left corner, as in addRow. The text's middle lands 16 points down,
// just below the middle of a band 29 high.
platform::Text* Gui::newTableText(const QString& text, double x, double y)
{
    auto* t = new platform::Text(text, m_fonts.defaultFont, 12);
    t->setAnchor(0, 0.5);
    t->setPosition(x + 2, y + 16);
    return t;
}

} // namespace mod
