#pragma once
// The list pages: one or more tables of a call's extra rows under section titles, for one
// domain or, in comparison, one block per domain. A page is its column table (listcolumns.h:
// page, record, sections with their columns), registered as ListPage(app, links2Table(),
// comparison) in views/registry.cpp.
//
// The page waits for its record with the indicator in the middle (AnalysisPage), then
// draws every section into the scroll view and marks itself built. Cells are read when
// drawn; a missing list shows one placeholder row of the columns' fallbacks.
#include "views/page/analysispage.h"
#include "views/page/listtable.h"

#include <functional>

namespace mod {
class CallRecord;
}

namespace views {

struct ListPageTable {
    QString page;   // "seo4", "links2", ...
    QString record; // the page record the screen loads
    std::vector<ListSection> sections;
};

// What drawing a list block needs, and nothing more of the app.
struct ListServices {
    mod::Gui& gui;
    const mod::Device& device;
    const mod::Layout& layout;
    QString font;                                       // the default font
    bool registered;                                    // decides the row limit and the sign-up text
    QString page;                                       // the links are registered under it
    platform::ScrollView* scroller;                     // takes a touch over from a link the finger drags
    std::function<void(const QString& domain)> analyse; // ListColumn::Tap::Analyse
};

// Draws the column headings at headingsY, the rows of `record` (none when null) and the
// sign-up row of one block into content, which a screen reader reads as a table named
// spokenName; returns the y of the block's end.
double drawListBlock(const ListServices& services, platform::Group* content, const ListSection& section,
                     const mod::CallRecord* record, double headingsY, const QString& spokenName);
// A list's title as a reader says it ("RANKINGS": "Rankings").
QString spokenTitle(const QString& title);

class ListPage : public AnalysisPage {
public:
    ListPage(mod::App& app, const ListPageTable& table, bool comparison);

    const ListPageTable& table() const { return m_table; }

    // Vertical distances of the arrangement.
    static constexpr double SectionGap = 47;      // a later title under the end of the content
    static constexpr double BlockGap = 50;        // the second domain's block under the first's end
    static constexpr double LabelBelowTitle = 27; // a comparison block's domain label

protected:
    void build() override { }
    void fill() override;

    ListServices services() const;

private:
    const ListPageTable& m_table;
};

} // namespace views
