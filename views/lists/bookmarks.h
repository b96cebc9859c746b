#pragma once
// The screen `bookmarks`: the saved domains from the favourites file, a tap analysing one,
// a swipe to the left revealing "Delete", and the add bar under the plus. Built afresh on
// every visit; rows and entries share one order, so a row's number is always its entry's.
#include "mod/kit/swipedelete.h"
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "platform/input/scrollview.h"
#include "platform/core/timerset.h"
#include "platform/scene/tween.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

namespace mod {
class App;
class InputField;
} // namespace mod

namespace views {

class Bookmarks : public platform::Scene {
public:
    static constexpr double BarHeight = 46;
    static constexpr double BarMs = 200;

    using ButtonState = mod::SwipeDeleteRows::ButtonState;

    explicit Bookmarks(mod::App& app);
    ~Bookmarks() override;

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

    // The back arrow (and the back key): home slides in from the right.
    void goHome();
    // The plus: opens or closes the add bar (nothing while it moves).
    void toggleBar();
    // Adds the typed domain in its tidy form, or shakes the field.
    void addTyped();
    // "Delete" on the row it is open on.
    void deleteOpenRow();

    // --- what tests and the dump reach
    const QStringList& entries() const { return m_entries; }
    int rowCount() const { return int(m_labels.size()); }
    platform::Rect* rowArea(int row) const; // from 1
    platform::Text* rowText(int row) const;
    ButtonState buttonState() const { return m_rows->buttonState(); }
    int buttonRow() const { return m_rows->buttonRow() + 1; } // 0: attached to none
    double revealed() const { return m_rows->revealed(); }
    bool barOpen() const { return m_barOpen; }
    bool barMoving() const { return m_barMoving; }
    mod::InputField* field() const { return m_field; }
    platform::Group* deleteButton() const { return m_rows->button(); }
    platform::ScrollView* list() const { return m_list; }

private:
    void buildHeader();
    void buildList();
    void buildBar();
    void addRow(const QString& domain);
    // The rows for a screen reader: a table whose rows pick or delete their bookmark.
    void describeRows();
    void closeBar();
    void shake();
    void analyse(const QString& domain);
    void save();

    mod::App& m_app;
    platform::Tweens& m_tweens;
    platform::TimerSet m_timers;
    QStringList m_entries;
    QPointer<platform::Group> m_header;
    QPointer<platform::ScrollView> m_list;
    std::unique_ptr<mod::SwipeDeleteRows> m_rows;
    std::vector<QPointer<platform::Text>> m_labels; // of the rows, in their order
    QPointer<platform::Group> m_bar;
    mod::InputField* m_field = nullptr; // owned by the registry
    double m_listY = 0;

    bool m_barOpen = false;
    bool m_barMoving = false;
    double m_menuRestY = 0;
};

} // namespace views
