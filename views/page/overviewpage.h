#pragma once
// The overview pages (`seo1`, `seo2`, `links1`): a rank figure over its rank bar, a second
// headline figure (with the week's trend on the SEO pages), and three lower lines, for one
// domain or two side by side. The pages differ only in their fields, which a table describes.
//
// `links1` loads a page record of its own: it is drawn at once with empty values and
// turning indicators, and every value appears in one step when the record is complete or
// has timed out.
#include "views/page/analysispage.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace views {

struct OverviewLine {
    QString label;
    QString call;
    QString singleFormat; // "thousands", ...
    QString comparisonFormat;
    bool costPerClick = false; // the delivered amount as a dollar text instead of a format
    // The second domain's format in comparison, where it differs from the first's.
    std::optional<QString> secondComparisonFormat = std::nullopt;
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
    QString record = {}; // the page record the screen loads itself; empty: `seo`, loaded before
    QString picture = QStringLiteral("data/img/comparison.png"); // above the comparison columns
    QString visibilitySingleFormat = QStringLiteral("thousandsB");
    QString rankFormat = QStringLiteral("thousands");
    bool trend = true;
    // The single layout: the two headline figures side by side under the picture instead of
    // one above the other.
    bool sideBySide = false;
};

const OverviewFields& seo1Fields();
const OverviewFields& seo2Fields();
const OverviewFields& links1Fields();

class OverviewPage : public AnalysisPage {
public:
    OverviewPage(mod::App& app, const OverviewFields& fields, bool comparison);

    // The text a lower line shows for the first (second false) or second domain.
    QString lineValue(const OverviewLine& line, bool second) const;

protected:
    void build() override;
    void fill() override;

private:
    // A text that waits for the page record: empty until it is complete; its indicator is
    // aligned to its side (style 1 circles for figures, 2 lines for values).
    struct Waiting {
        QPointer<platform::Text> text;
        std::function<QString()> value;
        QString align;
        int style;
    };
    struct LowerLine {
        QPointer<platform::Text> label, value, value2;
    };
    struct Bar {
        QPointer<platform::Group> bar;
        bool second;
    };

    void buildSingle(platform::Group* upper, platform::Group* lower);
    void buildSideBySide(platform::Group* upper, platform::Group* lower);
    void buildComparison(platform::Group* upper, platform::Group* lower);
    // Rank figure, bar, visibility heading and figure with its trend of one column; the
    // comparison shows two such columns. Returns the y under the visibility figure.
    double column(platform::Group* upper, double x, double top, bool second);
    void lowerLines(platform::Group* lower);
    void fitLowerValues();

    // The record is complete (or there is none to wait for): texts show their values.
    bool ready() const;
    // Remembers a text for the fill when the page waits for its record.
    platform::Text* track(platform::Text* text, std::function<QString()> value, const QString& align, int style);
    platform::Text* headline(const QString& call, const QString& format, bool second, double size, double x, double y,
                             platform::Group* parent);
    platform::Group* rankBar(bool second, double scale, double x, double y, platform::Group* parent);
    // Indicators over the texts still empty: circles on the figures, lines at the values.
    void indicators();

    const OverviewFields& m_fields;
    std::vector<Waiting> m_waiting;
    std::vector<Bar> m_bars;
    std::vector<LowerLine> m_lower;
};

} // namespace views
