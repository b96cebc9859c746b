#pragma once
// The overview pages of the SEO group (`seo1`, `seo2`): a rank figure over its rank bar, a
// visibility figure with the week's trend, and three lower lines, for one domain or two
// side by side. The pages differ only in their fields, which a table describes.
#include "views/analysispage.h"

#include <array>

namespace views {

struct OverviewLine {
    QString label;
    QString call;
    QString singleFormat;     // "thousands", ...
    QString comparisonFormat;
    bool costPerClick = false; // the delivered amount as a dollar text instead of a format
};

struct OverviewFields {
    QString page;
    QString rankHeading;
    QString rankCall;
    QString rankKind; // the rank bar's thresholds and images
    QString visibilityHeading;
    QString visibilityCall;
    double tallDivider = 0; // height of the comparison divider on a tall screen (each page gives its own)
    std::array<OverviewLine, 3> lines;
};

const OverviewFields& seo1Fields();
const OverviewFields& seo2Fields();

class OverviewPage : public AnalysisPage {
public:
    OverviewPage(mod::App& app, const OverviewFields& fields, bool comparison);

    // The text a lower line shows for the first (second false) or second domain.
    QString lineValue(const OverviewLine& line, bool second) const;

protected:
    void build() override;

private:
    void buildSingle(platform::Group* upper, platform::Group* lower);
    void buildComparison(platform::Group* upper, platform::Group* lower);
    // Rank figure, bar, visibility heading and figure with its trend of one column; the
    // comparison shows two such columns. Returns the y under the visibility figure.
    double column(platform::Group* upper, double x, double top, bool second);

    const OverviewFields& m_fields;
};

} // namespace views
