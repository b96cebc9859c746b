/*
 * Reads the call's trend, picks the matching arrow picture and sets the "per" text to its right,
 * in one group placed at x, y.
 */
#include "mod/kit/trendarrow.h"

#include "mod/data/callrecord.h"

namespace mod {

using platform::Value;

platform::Group* trendArrow(const CallRecord& record, double x, double y, platform::Group* parent, bool small)
{
    const Value trend = record.extraValue(QStringLiteral("trend"), Value());
    QString arrow;
    // The match is exact: 0, 0.5 or 2 returns null before anything is created, so callers must
    // expect null.
    if (trend.readsAsNumber() && trend.number() == -1)
        arrow = QStringLiteral("data/img/trenddown.png");
    else if (trend.readsAsNumber() && trend.number() == 1)
        arrow = QStringLiteral("data/img/trendup.png");
    else
        return nullptr;

    auto* group = new platform::Group();
    auto* image = new platform::Image(arrow, 20, 20, group);
    image->setAnchor(0, 0);
    image->setAlpha(0.5);
    const double scale = small ? 0.7 : 1;
    image->setScale(scale, scale);
    const double arrowSize = 20 * scale;

    const QString per = record.extraValue(QStringLiteral("per"), Value(QString())).text();
    auto* text
        = new platform::Text(per, QStringLiteral("BebasNeue"), small ? 14 : 18, 0, platform::TextAlign::Left, group);
    text->setAnchor(0, 0.5);
    // Small, the arrow is 20 * 0.7 = 14 wide, so the text starts at 18 and is centred on 7.
    text->setPosition(arrowSize + 4, arrowSize / 2);
    text->setAlpha(0.5);

    group->setPosition(x, y);
    if (parent)
        parent->insert(group);
    return group;
}

} // namespace mod
