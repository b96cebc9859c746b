#include "mod/kit/kit.h"

#include "mod/app/config.h"
#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "platform/scene/runtime.h"

#include <memory>

namespace mod {

Gui::Gui(platform::Runtime& runtime, Settings& settings, const Config& config, const Layout& layout,
         const Device& device, const Fonts& fonts, Data* data)
    : m_rt(runtime)
    , m_settings(settings)
    , m_config(config)
    , m_layout(layout)
    , m_device(device)
    , m_fonts(fonts)
    , m_data(data)
    , m_sheetLoading{QStringLiteral("data/img/loadingcircles_hd.png"), 46, 46, 8}
    , m_sheetLoading3{QStringLiteral("data/img/loadinglines.png"), 40, 12, 8}
{
}

Gui::~Gui() = default;

QSizeF Gui::measure(const QString& text, const QString& font, double size)
{
    // Texts are laid out in whole device pixels; at eight times the size the rounding is
    // an eighth as large, which keeps highlights and right edges exact on dense screens.
    const auto big = std::make_unique<platform::Text>(text, font, size * 8);
    return QSizeF(big->width() / 8, big->height() / 8);
}

void Gui::openUrl(const QString& url) { m_rt.native->openUrl(url); }


// ---------------------------------------------------------------- rank bar

namespace {

struct RankRow {
    int level;
    double width;
    int seoTo; // upper ends of the inclusive ranges; a range starts after the row below
    int ppcTo;
};

// Best level first, as the rows are tried.
constexpr RankRow RankRows[] = {
    {21, 251, 25, 20},       {20, 241, 50, 40},       {19, 216, 75, 60},
    {18, 193, 100, 80},      {17, 173, 250, 120},     {16, 155, 500, 160},
    {15, 139, 750, 200},     {14, 126, 1000, 300},    {13, 115, 1500, 400},
    {12, 105, 2000, 500},    {11, 92, 2500, 600},     {10, 82, 3000, 750},
    {9, 71, 4000, 900},      {8, 61, 5000, 1250},     {7, 52, 6000, 1750},
    {6, 44, 8000, 2500},     {5, 35, 12000, 3500},    {4, 26, 16000, 5000},
    {3, 17, 20000, 7500},    {2, 9, 30000, 10000},    {1, 2, 100000, 100000},
};

constexpr double FullFill = 251;
constexpr double EmptyOffset = -252;
constexpr double GlowPastEnd = 50;

struct MaskOffsets {
    double fill = 0;
    double glow = 0;
};

MaskOffsets rankOffsets(const Value& rank, const QString& kind)
{
    // "-", "n/a", an empty text and anything else that is no number count as no rank.
    const double r = rank.readsAsNumber() ? rank.number() : 0;
    if (r == 0 || r >= 100001)
        return {EmptyOffset, EmptyOffset};
    const bool ppc = kind == QLatin1String("ppc");
    double from = 1;
    for (const RankRow& row : RankRows) {
        const double to = ppc ? row.ppcTo : row.seoTo;
        if (r >= from && r <= to) {
            const double offset = -FullFill + row.width;
            return {offset, row.level == 21 ? offset + GlowPastEnd : offset};
        }
        from = to + 1;
    }
    // Negative ranks and fractions between two ranges show the whole bar.
    return {0, 0};
}

} // namespace

platform::Group* Gui::addRank(const Value& rank, const QString& kind)
{
    const QString k = kind.isEmpty() ? QStringLiteral("seo") : kind;
    auto* bar = new platform::Group();
    new platform::Image(QStringLiteral("data/img/rank/bar_bg.png"), 320, 55, bar);
    auto* fill = new platform::Image(QStringLiteral("data/img/rank/bar_%1.png").arg(k), 320, 55, bar);
    auto* glow = new platform::Image(QStringLiteral("data/img/rank/bar_%1_glow.png").arg(k), 320, 55, bar);
    const MaskOffsets m = rankOffsets(rank, k);
    fill->setMask(QStringLiteral("data/img/rank/bar_mask.png"));
    fill->setMaskPosition(m.fill, 0);
    glow->setMask(QStringLiteral("data/img/rank/bar_glow_mask.png"));
    glow->setMaskPosition(m.glow, 0);
    // The glow marks the end of a fill; an empty bar has no end to mark, and the light
    // would otherwise show at the bar's start.
    glow->setVisible(m.fill != EmptyOffset);
    // Content coordinates: the middle of the screen is 160 whatever the letterbox leaves at
    // the sides.
    bar->setPosition(platform::Stage::ContentWidth / 2, 0);
    return bar;
}

// ---------------------------------------------------------------- small button

namespace {
constexpr double ButtonW = 68;
constexpr double ButtonH = 22;
constexpr double IconW = 24;
constexpr double IconH = 16;
constexpr double IconGap = 8;
const QColor LabelColour(197, 238, 255);
} // namespace

SmallButton Gui::addSmallButton(const QString& label, const QString& iconPath,
                                platform::TouchHandler handler)
{
    SmallButton b;
    b.bgroup = new platform::Group();
    b.brect = new platform::Rect(ButtonW, ButtonH, b.bgroup);
    b.brect->setFillColor(QColor(0, 0, 0, 0));
    b.brect->setHitTestable(true);
    b.brect->onTouch = std::move(handler);
    if (!iconPath.isEmpty()) {
        b.bITgroup = new platform::Group(b.bgroup);
        b.bicon = new platform::Image(iconPath, IconW, IconH, b.bITgroup);
        b.btext = new platform::Text(label, m_fonts.defaultFont, 12, 0, platform::TextAlign::Left, b.bITgroup);
    } else {
        b.btext = new platform::Text(label, m_fonts.defaultFont, 12, 0, platform::TextAlign::Left, b.bgroup);
    }
    b.btext->setFillColor(LabelColour);
    b.layout();
    return b;
}

void SmallButton::layout()
{
    if (!btext)
        return;
    if (bITgroup && bicon) {
        bicon->setAnchor(0, 0.5);
        bicon->setPosition(0, ButtonH / 2);
        btext->setAnchor(0, 0.5);
        btext->setPosition(bicon->width() + IconGap, ButtonH / 2);
        const QRectF b = bITgroup->childrenBounds();
        bITgroup->setPosition(-b.center().x(), -ButtonH / 2);
    } else {
        btext->setAnchor(0.5, 0.5);
        btext->setPosition(2, 0);
    }
}

double SmallButton::x() const { return bgroup ? bgroup->x() : 0; }
double SmallButton::y() const { return bgroup ? bgroup->y() : 0; }

void SmallButton::setX(double value)
{
    if (bgroup)
        bgroup->setX(value);
}

void SmallButton::setY(double value)
{
    if (bgroup)
        bgroup->setY(value);
}

void SmallButton::insertInto(platform::Group* group)
{
    if (group && bgroup)
        group->insert(bgroup);
}

void SmallButton::setText(const QString& value)
{
    if (!btext)
        return;
    btext->setText(value);
    layout();
}

double SmallButton::width() const { return bgroup ? bgroup->width() : 0; }
double SmallButton::height() const { return bgroup ? bgroup->height() : 0; }

void SmallButton::setIcon(const QString& path)
{
    if (!bicon || !bITgroup)
        return;
    platform::Image* old = bicon;
    auto* fresh = new platform::Image(path, old->width(), old->height());
    fresh->setAnchor(old->anchorX(), old->anchorY());
    fresh->setPosition(old->x(), old->y());
    fresh->setAlpha(old->alpha());
    int index = 0;
    for (int i = 0; i < bITgroup->numChildren(); ++i)
        if (bITgroup->child(i) == old)
            index = i;
    bITgroup->insert(index, fresh);
    old->removeSelf();
    bicon = fresh;
}

} // namespace mod
