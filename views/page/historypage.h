#pragma once
// The visibility history page `seo3`: legend rows with the current figures, the portrait
// graph on its plot background and the sign-up row; once the history has arrived, the graph
// follows the phone's orientation and fills the screen in landscape. One domain, or two with
// a switch between their organic and paid histories.
#include "views/page/analysispage.h"

#include "mod/graph/graph.h"

namespace views {

class HistoryPage : public AnalysisPage {
public:
    HistoryPage(mod::App& app, bool comparison);

    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

    // The platform's orientation, as the screen answers it.
    void onOrientationChange(const QString& orientation);
    bool graphMade() const { return m_graphMade; }
    // The page's two faces: the dark backdrop of the landscape graph and the portrait content.
    platform::DisplayObject* landscapeBackdrop() const { return m_backdrop; }
    platform::DisplayObject* portraitContent() const { return m_portrait; }

protected:
    void build() override;
    void fill() override;

private:
    struct Row {
        platform::DisplayObject* marker = nullptr; // square or switch icon
        platform::Text* label = nullptr;
        platform::Text* figure = nullptr;
    };
    Row legendRow(int index, const QColor& square, const QString& label, const QString& figure);
    void placeLegend();
    // The invisible touch rectangle over legend row i, made, or placed again once the legend moved.
    void addRowArea(size_t i);
    double rowTop(size_t i) const;
    // The switch row as a tap will leave it: the organic or the paid icon and its text.
    void showSwitchLeadingTo(bool organic);
    void subscribe();
    void unsubscribe();
    void notAvailable();
    double rowSpacing() const;
    double plotMiddle() const;

    QPointer<platform::Rect> m_backdrop;  // under the landscape graph
    QPointer<platform::Group> m_portrait; // what shows in portrait
    QPointer<platform::Group> m_legend;
    std::vector<Row> m_rows;
    std::vector<QPointer<platform::Rect>> m_rowAreas;
    int m_orientationListener = 0;
    bool m_graphMade = false;
    bool m_switchWanted = false; // tapped before the graph was made
};

} // namespace views
