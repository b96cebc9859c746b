#include "mod/kit/rankbar.h"

#include "platform/scene/stage.h"

namespace mod {

using platform::Value;

namespace {

struct RankRow {
    int level;
    double width;
    int seoTo; // upper ends of the inclusive ranges; a range starts after the row below
    int ppcTo;
};

// Best level first, as the rows are tried.
constexpr RankRow RankRows[] = {
    {21, 251, 25, 20},      {20, 241, 50, 40},    {19, 216, 75, 60},    {18, 193, 100, 80},   {17, 173, 250, 120},
    {16, 155, 500, 160},    {15, 139, 750, 200},  {14, 126, 1000, 300}, {13, 115, 1500, 400}, {12, 105, 2000, 500},
    {11, 92, 2500, 600},    {10, 82, 3000, 750},  {9, 71, 4000, 900},   {8, 61, 5000, 1250},  {7, 52, 6000, 1750},
    {6, 44, 8000, 2500},    {5, 35, 12000, 3500}, {4, 26, 16000, 5000}, {3, 17, 20000, 7500}, {2, 9, 30000, 10000},
    {1, 2, 100000, 100000},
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

platform::Group* rankBar(const Value& rank, const QString& kind)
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

} // namespace mod
