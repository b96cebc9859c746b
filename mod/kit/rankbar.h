#pragma once
// The rank bar: background, fill and glow of a rank, the fill masked to the rank's level
// (21 levels, SEO and paid search with ranges of their own) and the glow at its end on the
// best level.
#include "platform/core/value.h"
#include "platform/display/display.h"

#include <QString>

namespace mod {

// kind: "seo" (also when empty) or "ppc". At half the content width, y 0.
platform::Group* rankBar(const platform::Value& rank, const QString& kind = QStringLiteral("seo"));

} // namespace mod
