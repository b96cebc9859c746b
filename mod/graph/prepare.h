#pragma once
// The numbers of the visibility history graph, apart from any drawing: the weekly table of a
// fixed length, the bounds of both scales, the plot heights of every week, and the texts and
// places of the value and date labels. Pure functions, so every rule is testable on its own.
#include "mod/data/callrecord.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mod::graph {

// Which metric the two series slots hold: one domain's organic and paid visibility, or two
// domains' organic (or paid) visibility side by side.
enum class Mode { Default, Organic, Paid };
// The scale the value labels describe; None draws no value labels.
enum class Scale { Combined, Organic, Paid, None };

struct Entry {
    QString sortdate; // the date key without "-": 8-digit keys sort by date as text
    QString date;     // as delivered, or "n/a" for a placeholder
    double organic = 0, paid = 0;
    double organicG = 0, paidG = 0;             // heights on the combined scale
    double organicGsingle = 0, paidGsingle = 0; // heights on each series' own scale
};

struct Bounds {
    double max = 0, min = 0;
};

struct Prepared {
    std::vector<Entry> table; // oldest first, weeks + 1 entries
    Bounds combined, organic, paid;
    double graphRatio = 0, graphRatioOrganic = 0, graphRatioPaid = 0; // units per point
    int missing = 0;                                                  // slots that had no value and became 0
};

// The delivered histories: rows with "date" and "organic" (or "paid").
struct Histories {
    std::vector<Row> organic1, paid1; // the first domain
    std::vector<Row> organic2, paid2; // the second domain (comparison)
};

struct PlotSize {
    double width = 0, height = 0, spacing = 0; // spacing: points from one week to the next
};

// The plot of the portrait graph (fixed spacings) or of the landscape graph, which is as wide
// as the screen is high (in content points) less 20, and as high as it is wide less 74. On a
// screen whose corners and edges cut into the picture sideways, the long and short sides are
// those of the part that stays whole.
PlotSize plotSize(bool landscape, int weeks, double longSide, double shortSide = 320);

// Fills the table of weeks + 1 entries, the bounds, ratios and heights.
Prepared prepare(const Histories& h, Mode mode, int weeks, double graphHeight);

// The four value labels, top to bottom; a label that is not drawn is empty. Without a
// combined maximum only the bottom label is drawn, so an all-zero history reads "0".
std::array<std::optional<QString>, 4> valueLabels(const Prepared& p, Scale scale);

// A date label's text: "n/a" for a placeholder, "MM-DD" for an 8-digit key, the last four
// characters of a 5 to 7 character key, any other key as it is.
QString dateLabel(const QString& date);
// The entry positions (from 1) that carry a date label.
std::vector<int> dateLabelPositions(int weeks, bool landscape);
// The date of the detail box: year-month-day for an 8-digit key, else as it is.
QString detailDate(const QString& date);

// Where a series is plotted: x of entry i (from 1) is (i - 1) times the spacing.
inline double entryX(int i, double spacing)
{
    return (i - 1) * spacing;
}

} // namespace mod::graph
