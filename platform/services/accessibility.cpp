/*
 * Turns what the stage draws into a tree that a screen reader can walk, and serves that tree
 * through Qt's accessibility interfaces. The setters leave roles, names and states as properties
 * on display objects, and hang tables, dialog controls and the alert on their holders as child
 * QObjects. accessibleTree() walks the stage afresh at every call, folds loose texts into
 * controls, then nests and orders the nodes; the interface classes ask it again instead of keeping
 * nodes. A press travels back through pressAccessible(), which scrolls the object in and sends a
 * touch through the stage's dispatcher. installAccessibility() has to run before Qt can find these
 * interfaces.
 */
#include "platform/services/accessibility.h"

#include "platform/automation/dump.h"
#include "platform/display/display.h"
#include "platform/input/scrollview.h"
#include "platform/input/switch.h"
#include "platform/input/textinput.h"
#include "platform/input/touch.h"
#include "platform/scene/stage.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGraphicsView>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Kept on the object itself: a display object is a QObject, and what dies with it needs
// no table.
constexpr const char* RoleKey = "accessibleRole";
// When empty, a control is named from the texts drawn on it and a text says its own words.
constexpr const char* NameKey = "accessibleName";
constexpr const char* SelectedKey = "accessibleSelected";
constexpr const char* DisabledKey = "accessibleDisabled";
// Read for toggles, and for objects given the Switch role without being a Switch; a real Switch
// answers with isOn() instead.
constexpr const char* CheckedKey = "accessibleChecked";
// Set on a field's line edit, not on a display object. True while its accessible name is a copy of
// the placeholder, which lets accessibleTree() refresh it; setAccessibleLabel() sets it to false.
constexpr const char* PlaceholderNameKey = "accessibleNameIsPlaceholder";
constexpr const char* AnnouncedKey = "accessibleAnnouncements";
constexpr int KeptAnnouncements = 8;

// A table set on an object lives and dies with it: on a picture (a graph) it is what the
// picture says; in a group it is a drawn list whose rows the reader reaches one by one.
class TableData : public QObject {
public:
    TableData(QObject* holder, bool onPicture)
        : QObject(holder)
        , onPicture(onPicture)
    {
    }
    QString name;
    QStringList headers;
    std::vector<QPointer<DisplayObject>> headings;
    const bool onPicture;
    // The widest of the headings and all rows, so a row may hold fewer texts than this.
    int columns = 0;
};

// A cell of a table row, or a column heading (a child of the table itself): what Qt's table
// interfaces hand out as a child of the table.
class TableCell : public QObject {
public:
    TableCell(int column, QObject* parent)
        : QObject(parent)
        , column(column)
    {
    }
    const int column;
};

// A row holds its texts itself; its TableCell children, one for each column of the table, carry
// only a column number and look their text up here.
class TableRow : public QObject {
public:
    TableRow(const QStringList& cells, TableData* table)
        : QObject(table)
        , cells(cells)
    {
    }
    QStringList cells;
    // The objects that draw the row, held weakly, as a list may be redrawn while the row still
    // stands. Empty for the rows of a picture, which have no objects of their own.
    std::vector<QPointer<DisplayObject>> shown;
    // What a tap on the row is sent to; null when the row does not act on a tap.
    QPointer<DisplayObject> press;
    std::vector<std::pair<QString, std::function<void()>>> actions;
};

// Controls drawn outside a dialog that it holds for the reader.
class DialogControls : public QObject {
public:
    using QObject::QObject;
    std::vector<QPointer<DisplayObject>> controls;
    // Matched each time the tree is built, so a field may be created after its name was added
    // here.
    QStringList fields; // by name
};

// The phone's alert: what stands for it, its message and its buttons (in that order) to Qt.
class AlertData : public QObject {
public:
    using QObject::QObject;
    QString title, message;
    QStringList buttons;
    // Called with the text of the chosen button, not its index.
    std::function<void(const QString&)> press;
};
// One part of the alert. It holds only its index; the words are looked up in the AlertData that
// owns it.
class AlertItem : public QObject {
public:
    AlertItem(int index, AlertData* alert)
        : QObject(alert)
        , index(index)
    {
    }
    const int index; // 0: the message, then the buttons from 1
};

// Direct children only, in the order they were created, which the table code relies on to match
// rows and cells by index. The cast is dynamic_cast because the helper classes here have no
// Q_OBJECT, so qobject_cast could not tell them apart.
template <class T> std::vector<T*> childrenOf(const QObject* obj)
{
    std::vector<T*> out;
    for (QObject* c : obj->children())
        if (auto* t = dynamic_cast<T*>(c))
            out.push_back(t);
    return out;
}

// Builds the table with all its cells as children of holder, which then owns it. Short rows are
// filled up to the full width: two headings and a row of three texts give three columns, so three
// heading cells and three cells in every row. A table already on the holder is left in place.
TableData* newTable(QObject* holder, bool onPicture, const QString& name, const QStringList& headers,
                    const std::vector<QStringList>& rows)
{
    auto* t = new TableData(holder, onPicture);
    t->name = name;
    t->headers = headers;
    t->columns = int(headers.size());
    for (const QStringList& cells : rows)
        t->columns = std::max(t->columns, int(cells.size()));
    for (int c = 0; c < t->columns; ++c)
        new TableCell(c, t);
    for (const QStringList& cells : rows) {
        auto* r = new TableRow(cells, t);
        for (int c = 0; c < t->columns; ++c)
            new TableCell(c, r);
    }
    return t;
}

TableData* pictureTable(const QObject* obj)
{
    for (TableData* t : childrenOf<TableData>(obj))
        if (t->onPicture)
            return t;
    return nullptr;
}

// Where a row stands, also when it is scrolled out of sight.
QRectF rowArea(const TableRow* r)
{
    // Stays null when none of the row's objects is left, which callers test for.
    QRectF area;
    for (const DisplayObject* o : r->shown)
        if (o)
            area |= o->contentBounds().normalized();
    return area;
}

// One visible part is enough. A row without objects counts as not shown, so callers that mark rows
// offscreen first check that it has some.
bool rowShown(const TableRow* r, const Stage& stage)
{
    return std::any_of(r->shown.begin(), r->shown.end(),
                       [&](const DisplayObject* o) { return o && !shownBounds(o, stage).isNull(); });
}

// A row's actions: "press" when it acts on a tap (Qt's own name for it through Qt), then the
// named ones.
QStringList rowActions(const TableRow* r, const QString& press = QStringLiteral("press"))
{
    QStringList out;
    if (r->press)
        out << press;
    for (const auto& [name, fn] : r->actions)
        out << name;
    return out;
}

// A row scrolled out of its list is brought in as a phone's reader does before it acts.
QRectF viewOf(const ScrollView* sv)
{
    // The view's own frame, from its origin to its width and height, mapped to the scene so that
    // it can be compared with contentBounds().
    return sv->mapRectToScene(QRectF(0, 0, sv->width(), sv->height())).normalized();
}

// Where an object scrolled out of its scroll view's sight would stand (a null rectangle for
// any other that does not show, such as content slid out sideways).
QRectF scrolledOut(const DisplayObject* obj)
{
    const ScrollView* sv = ScrollView::enclosing(obj);
    if (!sv || !sv->isVisible())
        return {};
    const QRectF at = obj->contentBounds().normalized();
    const QRectF view = viewOf(sv);
    // The object must still overlap the view sideways. With a view from 0 to 320 across, something
    // at 100 to 200 far below is returned, while something at 400 to 500 gives a null rectangle.
    // An empty area gives none either.
    return at.right() > view.left() && at.left() < view.right() && !at.isEmpty() ? at : QRectF();
}

// Scrolls the scroll view holding obj until area shows, as a phone's reader does before it
// acts on what lies out of sight.
void scrollIntoView(const DisplayObject* obj, const QRectF& area)
{
    ScrollView* sv = obj ? ScrollView::enclosing(obj) : nullptr;
    if (!sv || area.isNull())
        return;
    const QRectF view = viewOf(sv);
    // The shift that just brings the nearer edge in. With a view from 100 to 500, an area at 550
    // to 590 gives 500 - 590 = -90, and one starting at 40 gives 60. For an area that sticks out
    // at both ends the top wins, and one wholly in view moves nothing.
    double dy = 0;
    if (area.top() < view.top())
        dy = view.top() - area.top();
    else if (area.bottom() > view.bottom())
        dy = view.bottom() - area.bottom();
    if (dy != 0)
        sv->scrollTo(sv->scrollY() + dy);
}

void bringIntoView(const TableRow* r)
{
    for (const DisplayObject* o : r->shown)
        if (o) {
            // Any surviving object leads to the scroll view, but the whole row is scrolled in, so
            // a tall row does not stop at its first part.
            scrollIntoView(o, rowArea(r));
            return;
        }
}

// Runs one action of a row and tells whether there was such an action. A null row, a press on a
// row that takes none and an unknown name all give false. Qt's name for a press comes from the
// cell interface, the plain word from the tree's row nodes; both are matched before the named
// actions.
bool rowAct(Stage& stage, TableRow* r, const QString& action)
{
    if (!r)
        return false;
    if (action == QAccessibleActionInterface::pressAction() || action == QLatin1String("press")) {
        if (!r->press)
            return false;
        bringIntoView(r);
        return pressAccessible(stage, r->press);
    }
    for (const auto& [name, fn] : r->actions)
        if (name == action) {
            bringIntoView(r);
            // The action may redraw the list and with it this row: it runs from a copy.
            const std::function<void()> run = fn;
            run();
            return true;
        }
    return false;
}

// An object that no setter has touched has no such property and counts as Automatic, which lets
// Walk::visit() judge it by its type and its touch handler.
AccessibleRole roleOf(const DisplayObject* obj)
{
    const QVariant v = obj->property(RoleKey);
    return v.isValid() ? AccessibleRole(v.toInt()) : AccessibleRole::Automatic;
}

// Objects with these roles become pressable nodes even without a touch handler of their own, while
// an Automatic one needs a handler or has to be a Switch.
bool isControlRole(AccessibleRole r)
{
    switch (r) {
    case AccessibleRole::Button:
    case AccessibleRole::Tab:
    case AccessibleRole::Link:
    case AccessibleRole::Switch:
    case AccessibleRole::MenuItem:
    case AccessibleRole::Row:
    case AccessibleRole::Toggle:
        return true;
    default:
        return false;
    }
}

// These words are more than labels: qtRole(), tableOf(), dialogsIn(), the walk and the state flags
// compare them as strings, so a word changed here has to change there too.
QString roleWord(AccessibleRole r)
{
    switch (r) {
    case AccessibleRole::Button:
        return QStringLiteral("button");
    case AccessibleRole::Tab:
        return QStringLiteral("tab");
    case AccessibleRole::Link:
        return QStringLiteral("link");
    case AccessibleRole::Switch:
        return QStringLiteral("switch");
    case AccessibleRole::MenuItem:
        return QStringLiteral("menu item");
    case AccessibleRole::Row:
        return QStringLiteral("row");
    case AccessibleRole::Picture:
        return QStringLiteral("picture");
    case AccessibleRole::Group:
        return QStringLiteral("group");
    case AccessibleRole::Alert:
        return QStringLiteral("alert");
    case AccessibleRole::Dialog:
        return QStringLiteral("dialog");
    case AccessibleRole::Table:
        return QStringLiteral("table");
    case AccessibleRole::Toggle:
        return QStringLiteral("toggle button");
    default:
        return QStringLiteral("text");
    }
}

// Also turns line breaks and runs of spaces into single spaces, so a text broken over two lines is
// said as one phrase, and a text of blanks alone comes out empty and is skipped by the callers.
QString spoken(const QString& s)
{
    // Soft hyphens only mark where a line may break; a Braille display would show them.
    QString out = s;
    out.remove(QChar(0x00AD));
    return out.simplified();
}

// A table row as the reader finds it: its cells, said with their headings after the first.
AccessibleNode rowNode(TableRow* r, const QStringList& headers, const Stage& stage, const QRectF& table)
{
    AccessibleNode row;
    row.role = QStringLiteral("row");
    row.item = r;
    row.cells = r->cells;
    QStringList said;
    // With the headings Team and Points, the cells North and 12 become "North, Points 12". An
    // empty cell is left out together with its heading.
    for (int i = 0; i < r->cells.size(); ++i)
        if (!spoken(r->cells[i]).isEmpty())
            said << (i > 0 && i < headers.size() ? headers[i] + ' ' : QString()) + spoken(r->cells[i]);
    row.name = said.join(QLatin1String(", "));
    row.actions = rowActions(r);
    // Rows of a picture have no place of their own and take the table's; for the same reason they
    // are not marked offscreen below.
    row.bounds = r->shown.empty() ? table : rowArea(r);
    if (!r->shown.empty() && !rowShown(r, stage))
        row.states << QStringLiteral("offscreen");
    return row;
}

AccessibleNode tableNode(TableData* t, const Stage& stage, const QRectF& bounds)
{
    AccessibleNode n;
    n.role = roleWord(AccessibleRole::Table);
    n.name = spoken(t->name);
    n.cells = t->headers;
    for (TableRow* r : childrenOf<TableRow>(t))
        n.children.push_back(rowNode(r, t->headers, stage, bounds));
    // The rows are already in the order of the data. Sorting by place would gain nothing on a
    // picture, where they all share one rectangle.
    n.keepOrder = true;
    return n;
}

// Collects the readable objects of one stage. visit() goes depth first in the order of the
// children and appends entries, so a parent's index is lower than those of its children, which
// accessibleTree() needs when it nests them. Entries refer to each other by index, because the
// vector moves its contents as it grows. absorbTexts() has to wait until the whole walk is done.
struct Walk {
    const Stage& stage;
    QRectF screen;
    DisplayObject* modal = nullptr; // what lies under it neither touch nor reader reaches
    // Flat, in the order met; parent indexes a group entry (-1: the top level).
    struct Entry {
        AccessibleNode node;
        int parent = -1;
        QStringList inner; // words shown inside a control, with where they stand
        std::vector<QRectF> innerAt;
        bool absorbed = false;
        bool named = false;
        bool behind = false;       // under a veil: neither touch nor reader reaches it
        bool onlyInside = false;   // a text out of sight: read only as a control's words
        int columns[2] = {-1, -1}; // a Columns group's two halves
        double split = 0;
    };
    std::vector<Entry> entries;

    // A big area that takes touches is a veil, a swipe area or a catcher, not a control.
    bool isCatcher(const QRectF& r) const
    {
        // On a screen of 320 by 480 an area counts from 288 wide and 240 high; a full-width button
        // of height 50 stays a control.
        return r.width() >= screen.width() * 0.9 && r.height() >= screen.height() * 0.5;
    }

    // Adds an entry for obj if a reader should meet it, then visits its children. Only groups,
    // dialogs, alerts and columns become the parent of what lies in them. The children of a
    // control go to the control's own parent, and their texts find their way to it by position in
    // absorbTexts().
    void visit(DisplayObject* obj, int parent)
    {
        if (!obj->isVisible())
            return;
        const AccessibleRole role = roleOf(obj);
        if (role == AccessibleRole::Hidden)
            return;
        // Not a reason to leave yet: a fully transparent object may still be a touch area, and its
        // children are visited in either case.
        const bool transparent = obj->effectiveOpacity() <= 0.001;
        // A control or text scrolled out of sight is still read, as a phone's reader
        // scrolls to it; a text only inside such a control.
        QRectF bounds = shownBounds(obj, stage);
        // The assignment inside the condition is meant: when the object does not show but has a
        // place in its scroll view, bounds takes that place for all that follows.
        const bool out = bounds.isNull() && !transparent && !(bounds = scrolledOut(obj)).isNull();
        auto* group = qobject_cast<Group*>(obj);
        const bool hasTouch = bool(obj->onTouch) || qobject_cast<Switch*>(obj);
        const QString name = obj->property(NameKey).toString();
        // Everything met so far was visited before the modal layer and cannot be reached; what
        // comes after it, its own content included, stays.
        if (obj == modal)
            coverAll(parent);

        int inside = parent;
        // A veil that shows (an overlay's dimming) covers all drawn before it.
        if (hasTouch && role == AccessibleRole::Automatic && !transparent && !out && isCatcher(bounds))
            coverAll(parent);
        // A control needs a place and either a role that makes it one or, when Automatic, a touch
        // handler on an area too small to be a catcher. A transparent one counts only while it can
        // be hit, as with an unseen touch area laid over a picture.
        if (!bounds.isNull()
            && (isControlRole(role) || (role == AccessibleRole::Automatic && hasTouch && !isCatcher(bounds)))
            && (!transparent || obj->isHitTestable())) {
            AccessibleRole r = role;
            if (r == AccessibleRole::Automatic)
                r = qobject_cast<Switch*>(obj) ? AccessibleRole::Switch : AccessibleRole::Button;
            Entry e;
            e.node.role = roleWord(r);
            e.node.name = spoken(name);
            // A text that takes touches (a link) says its own words.
            if (auto* t = qobject_cast<Text*>(obj); t && e.node.name.isEmpty())
                e.node.name = spoken(t->text());
            // A name set from outside, or a text's own words, keeps absorbTexts() from replacing
            // it with the words found on the control.
            e.named = !e.node.name.isEmpty();
            e.node.actions << QStringLiteral("press");
            if (r == AccessibleRole::Toggle && obj->property(CheckedKey).toBool())
                e.node.states << QStringLiteral("checked");
            if (r == AccessibleRole::Switch) {
                // Null when the Switch role was given to some other object, whose state then comes
                // from the checked property.
                auto* sw = qobject_cast<Switch*>(obj);
                const bool on = sw ? sw->isOn() : obj->property(CheckedKey).toBool();
                e.node.value = on ? QStringLiteral("on") : QStringLiteral("off");
                if (on)
                    e.node.states << QStringLiteral("checked");
            }
            if (obj->property(SelectedKey).toBool())
                e.node.states << QStringLiteral("selected");
            if (obj->property(DisabledKey).toBool())
                e.node.states << QStringLiteral("disabled");
            if (out)
                e.node.states << QStringLiteral("offscreen");
            add(std::move(e), obj, bounds, parent);
            if (qobject_cast<Switch*>(obj))
                return; // its track and knob are the switch
        } else if (role == AccessibleRole::Columns) {
            Entry e;
            e.node.role = roleWord(AccessibleRole::Group);
            e.named = true;
            inside = add(std::move(e), obj, bounds, parent);
            Entry half;
            // A role used only inside the walk: accessibleTree() dissolves both halves into the
            // columns group, so no reader meets them.
            half.node.role = QStringLiteral("half");
            const int left = add(Entry(half), obj, bounds, inside), right = add(std::move(half), obj, bounds, inside);
            // Set only after both halves are in. Once columns is filled, add() sends every child
            // of this group to one of the halves, and the halves themselves would be sent there
            // too.
            entries[size_t(inside)].columns[0] = left;
            entries[size_t(inside)].columns[1] = right;
            entries[size_t(inside)].split = bounds.center().x();
        } else if (role == AccessibleRole::Table) {
            // Out of sight in its scroll view is no reason to stop here, since bounds then holds
            // the place it would have.
            if (bounds.isNull() || transparent)
                return;
            TableData* t = pictureTable(obj);
            if (!t)
                return;
            Entry e;
            e.node = tableNode(t, stage, bounds);
            e.named = true;
            add(std::move(e), obj, bounds, parent);
            return; // the table says what the picture shows
        } else if (role == AccessibleRole::Group || role == AccessibleRole::Dialog || role == AccessibleRole::Alert) {
            // Added even when it has no bounds of its own: accessibleTree() gives a plain group
            // the area of its children and leaves out an empty one.
            Entry e;
            e.node.role = roleWord(role);
            e.node.name = spoken(name);
            e.named = true;
            inside = add(std::move(e), obj, bounds, parent);
        } else if (!transparent && !bounds.isNull()) {
            if (auto* t = qobject_cast<Text*>(obj);
                t && !spoken(t->text()).isEmpty() && !isShadow(t, bounds) && !(out && role == AccessibleRole::Text)) {
                // The entry may end in three ways: standing alone, folded into a control, or, when
                // scrolled out and on no control, dropped through onlyInside. An explicit Text
                // role rules out the folding, which is why such a text is not added at all while
                // it is out of sight.
                Entry e;
                e.node.role = roleWord(AccessibleRole::Text);
                e.node.name = name.isEmpty() ? spoken(t->text()) : spoken(name);
                e.named = role == AccessibleRole::Text; // said on its own, never inside a control
                e.onlyInside = out;
                add(std::move(e), obj, bounds, parent);
            } else if (role == AccessibleRole::Picture && !name.isEmpty() && !out) {
                Entry e;
                e.node.role = roleWord(role);
                e.node.name = spoken(name);
                e.named = true;
                add(std::move(e), obj, bounds, parent);
            }
        }
        // Lists come before the group's children, and under the group's own entry when it has one.
        // The objects that draw their rows are marked Hidden, so the visit below does not read
        // them a second time.
        if (group && !transparent)
            addLists(group, inside);
        if (group)
            for (int i = 0; i < group->numChildren(); ++i)
                visit(group->child(i), inside);
    }

    // What was met so far lies under a veil or a modal layer, but for what holds it (a dialog
    // and its own veil).
    void coverAll(int holder)
    {
        // Groups and halves are mere shells and stay uncovered, since later objects may still join
        // them; those left empty are dropped when the tree is built.
        for (Entry& e : entries)
            e.behind = e.node.role != QLatin1String("group") && e.node.role != QLatin1String("half");
        // Goes up from the holder, so that a dialog whose own veil has just covered everything
        // remains, together with whatever holds the dialog. Had it stayed covered, its later
        // children would be lost with it.
        for (int i = holder; i >= 0; i = entries[size_t(i)].parent)
            entries[size_t(i)].behind = false;
    }

    void addLists(Group* group, int parent)
    {
        for (TableData* t : childrenOf<TableData>(group)) {
            if (t->onPicture)
                continue;
            // It stands where its shown rows are; all scrolled out, where they would be.
            QRectF shown, all;
            for (TableRow* r : childrenOf<TableRow>(t)) {
                for (const DisplayObject* o : r->shown)
                    if (o)
                        shown |= shownBounds(o, stage);
                all |= rowArea(r);
            }
            const QRectF at = shown.isNull() ? all : shown;
            // No object of any row is left or has a place, so there is nothing to point a reader
            // to.
            if (at.isNull())
                continue;
            Entry e;
            e.node = tableNode(t, stage, at);
            e.named = true;
            // Added without a display object, so that findNode() and interfaceOf() go by the item
            // set on the next line, the table itself.
            const int i = add(std::move(e), nullptr, at, parent);
            entries[size_t(i)].node.item = t;
        }
    }

    // A shadowed text is drawn twice, a point or two apart: it is read once.
    bool isShadow(const Text* t, const QRectF& bounds) const
    {
        // The first one met is kept. The same word on two buttons further apart is read twice, as
        // either centre distance above 2.5 tells them apart.
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
            auto* other = qobject_cast<const Text*>(e.node.object);
            const QPointF d = e.node.bounds.center() - bounds.center();
            return other && other->text() == t->text() && std::abs(d.x()) <= 2.5 && std::abs(d.y()) <= 2.5;
        });
    }

    // Appends the entry and returns its index, which stays good while the vector grows; a
    // reference to an entry does not.
    int add(Entry e, DisplayObject* obj, const QRectF& bounds, int parent)
    {
        if (parent >= 0 && entries[size_t(parent)].columns[0] >= 0) {
            const Entry& c = entries[size_t(parent)];
            // Chosen by the centre: with the split at 160, an object centred at 100 goes left and
            // one centred at 160 or beyond goes right. An object wider than a half still lands in
            // just one of them.
            parent = c.columns[bounds.center().x() < c.split ? 0 : 1];
        }
        e.node.object = obj;
        e.node.bounds = bounds;
        e.parent = parent;
        entries.push_back(std::move(e));
        return int(entries.size()) - 1;
    }

    // A text read inside the smallest control it stands on.
    void absorbTexts()
    {
        for (Entry& t : entries) {
            // Texts with an explicit Text role are marked named and stay on their own; those under
            // a veil must not lend their words to a control above it.
            if (t.node.role != QLatin1String("text") || t.named || t.behind)
                continue;
            const QPointF c = t.node.bounds.center();
            Entry* best = nullptr;
            for (Entry& k : entries) {
                if (k.behind || k.node.actions.isEmpty() || !k.node.bounds.contains(c))
                    continue;
                // Controls may lie on one another. A text on a small button inside a tappable row
                // goes to the button, not to the row.
                if (!best
                    || k.node.bounds.width() * k.node.bounds.height()
                        < best->node.bounds.width() * best->node.bounds.height())
                    best = &k;
            }
            if (!best)
                continue;
            // Also when the control has a name of its own: that name speaks for the words drawn on
            // it, which are then not read separately.
            t.absorbed = true;
            best->inner << t.node.name;
            best->innerAt.push_back(t.node.bounds);
        }
        for (Entry& k : entries) {
            if (k.named || k.inner.isEmpty())
                continue;
            std::vector<int> order(k.inner.size());
            for (int i = 0; i < int(order.size()); ++i)
                order[i] = i;
            // Words wholly above others come first, and words that overlap in height go left to
            // right. A label at 10 to 30 down and a value to its right at 12 to 28 are read as
            // label, then value.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const QRectF &ra = k.innerAt[a], &rb = k.innerAt[b];
                return ra.bottom() <= rb.top() || (!(rb.bottom() <= ra.top()) && ra.left() < rb.left());
            });
            QStringList words;
            for (int i : order)
                words << k.inner[i];
            k.node.name = words.join(' ');
        }
    }
};

// Reading order: lines top to bottom (objects that overlap vertically share a line), left
// to right within a line.
void readingOrder(std::vector<AccessibleNode>& nodes)
{
    // Sorting by the top edge first puts the members of a line next to each other, so the loop
    // below can cut lines as runs.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const AccessibleNode& a, const AccessibleNode& b) { return a.bounds.top() < b.bounds.top(); });
    std::vector<AccessibleNode> out;
    out.reserve(nodes.size());
    size_t i = 0;
    while (i < nodes.size()) {
        size_t j = i + 1;
        // The line's lower edge grows with what joins it, and its middle with it. A first node
        // from 100 to 140 has its middle at 120: one starting at 115 joins, one starting at 125
        // opens the next line.
        double bottom = nodes[i].bounds.bottom();
        // An object starting above the line's middle joins it.
        while (j < nodes.size() && nodes[j].bounds.top() < (nodes[i].bounds.top() + bottom) / 2) {
            bottom = std::max(bottom, nodes[j].bounds.bottom());
            ++j;
        }
        std::stable_sort(
            nodes.begin() + long(i), nodes.begin() + long(j),
            [](const AccessibleNode& a, const AccessibleNode& b) { return a.bounds.left() < b.bounds.left(); });
        for (size_t k = i; k < j; ++k)
            out.push_back(std::move(nodes[k]));
        i = j;
    }
    nodes = std::move(out);
    // Children are ordered within their own parent only. A node with keepOrder stops the descent,
    // so nothing below it is sorted here.
    for (AccessibleNode& n : nodes)
        if (!n.keepOrder)
            readingOrder(n.children);
}

// Moves the first match, with everything under it, into out. A node is tested before its children,
// and erasing makes the iterator useless, so the search ends at once; a caller that wants all
// matches calls again until it gets false.
bool takeNode(std::vector<AccessibleNode>& nodes, const std::function<bool(const AccessibleNode&)>& match,
              AccessibleNode& out)
{
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (match(*it)) {
            out = std::move(*it);
            nodes.erase(it);
            return true;
        }
        if (takeNode(it->children, match, out))
            return true;
    }
    return false;
}

// The pointer leads into the vectors searched, so it holds only until one of them changes.
AccessibleNode* nodeOf(std::vector<AccessibleNode>& nodes, const DisplayObject* obj)
{
    for (AccessibleNode& n : nodes) {
        if (n.object == obj)
            return &n;
        if (AccessibleNode* c = nodeOf(n.children, obj))
            return c;
    }
    return nullptr;
}

// Gathers the objects rather than the nodes, because adoptControls() moves nodes about while it
// works through the result.
void dialogsIn(const std::vector<AccessibleNode>& nodes, std::vector<DisplayObject*>& out)
{
    for (const AccessibleNode& n : nodes) {
        if (n.object && n.role == QLatin1String("dialog"))
            out.push_back(n.object);
        dialogsIn(n.children, out);
    }
}

// A dialog takes in the controls it holds that are drawn elsewhere.
void adoptControls(std::vector<AccessibleNode>& nodes)
{
    std::vector<DisplayObject*> dialogs;
    dialogsIn(nodes, dialogs);
    const auto adopt = [&nodes](DisplayObject* dialog, const std::function<bool(const AccessibleNode&)>& match) {
        // All taken out first: once in the dialog, a node would be found again.
        std::vector<AccessibleNode> taken;
        for (AccessibleNode n; takeNode(nodes, match, n);)
            taken.push_back(std::move(n));
        if (AccessibleNode* at = nodeOf(nodes, dialog))
            for (AccessibleNode& n : taken)
                at->children.push_back(std::move(n));
    };
    for (DisplayObject* dialog : dialogs)
        for (DialogControls* d : childrenOf<DialogControls>(dialog)) {
            // A control that is not in the tree at the moment, being hidden or covered, matches
            // nothing and is passed over.
            for (const DisplayObject* c : d->controls)
                if (c)
                    adopt(dialog, [c](const AccessibleNode& n) { return n.object == c; });
            // Every field with that name is taken in, should there be several.
            for (const QString& name : d->fields)
                adopt(dialog, [&name](const AccessibleNode& n) { return n.field && n.field->name() == name; });
        }
}

// The alert hangs on the view as a child object. setAccessibleAlert() deletes the old one before
// it makes another, so the first found is the one that counts.
AlertData* alertOf(const Stage& stage)
{
    if (!stage.view())
        return nullptr;
    const auto alerts = childrenOf<AlertData>(stage.view());
    return alerts.empty() ? nullptr : alerts.front();
}

std::optional<AccessibleNode> alertNode(const Stage& stage)
{
    AlertData* a = alertOf(stage);
    if (!a)
        return std::nullopt;
    // The phone draws it in the middle of the screen, its buttons under the message.
    const QRectF screen(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                        stage.actualContentHeight());
    AccessibleNode n;
    n.role = roleWord(AccessibleRole::Alert);
    n.name = spoken(a->title);
    n.item = a;
    // An estimate, as the stage does not draw the alert. On a screen of 320 by 480 with its origin
    // at 0, 0 it spans 20 to 300 across and 160 to 320 down.
    n.bounds = QRectF(screen.left() + 20, screen.center().y() - 80, screen.width() - 40, 160);
    n.keepOrder = true;
    const auto items = childrenOf<AlertItem>(a);
    for (AlertItem* i : items) {
        AccessibleNode c;
        c.item = i;
        c.role = i->index == 0 ? roleWord(AccessibleRole::Text) : roleWord(AccessibleRole::Button);
        c.name = spoken(i->index == 0 ? a->message : a->buttons.value(i->index - 1));
        if (i->index > 0)
            c.actions << QStringLiteral("press");
        // Equal slices by index, the message included: with two buttons there are three slices of
        // about 53.3, and the second button starts at twice that. An empty message gets no node,
        // but its slice stays reserved.
        const double h = n.bounds.height() / double(items.size());
        c.bounds = QRectF(n.bounds.left(), n.bounds.top() + h * i->index, n.bounds.width(), h);
        if (i->index > 0 || !c.name.isEmpty())
            n.children.push_back(std::move(c));
    }
    return n;
}

// Gives the current stage only when obj is its view, so an interface made for another view gets no
// tree. A null obj accepts whichever stage is current.
Stage* theStage(QObject* obj)
{
    Stage* s = Stage::current();
    return s && (!obj || obj == s->view()) ? s : nullptr;
}

// Finds the node for a display object or a helper item. Coming back from the recursion, the
// innermost holder sets *parent first and outer ones leave it alone, so the caller has to start it
// at null, and null it stays for a top-level node. Both pointers lead into nodes and last no
// longer than that tree.
const AccessibleNode* findNode(const std::vector<AccessibleNode>& nodes, const QObject* obj,
                               const AccessibleNode** parent = nullptr)
{
    for (const AccessibleNode& n : nodes) {
        if (n.object == obj || (n.item && n.item == obj))
            return &n;
        if (const AccessibleNode* c = findNode(n.children, obj, parent)) {
            if (parent && !*parent)
                *parent = &n;
            return c;
        }
    }
    return nullptr;
}

// A word without an entry is treated as plain text. Toggles are buttons to Qt, and state() marks
// them as checkable.
QAccessible::Role qtRole(const QString& role)
{
    static const QHash<QString, QAccessible::Role> roles{
        {QStringLiteral("text"), QAccessible::StaticText}, {QStringLiteral("button"), QAccessible::Button},
        {QStringLiteral("tab"), QAccessible::PageTab},     {QStringLiteral("link"), QAccessible::Link},
        {QStringLiteral("switch"), QAccessible::CheckBox}, {QStringLiteral("menu item"), QAccessible::MenuItem},
        {QStringLiteral("row"), QAccessible::ListItem},    {QStringLiteral("picture"), QAccessible::Graphic},
        {QStringLiteral("group"), QAccessible::Grouping},  {QStringLiteral("alert"), QAccessible::AlertMessage},
        {QStringLiteral("dialog"), QAccessible::Dialog},   {QStringLiteral("field"), QAccessible::EditableText},
        {QStringLiteral("table"), QAccessible::Table},     {QStringLiteral("toggle button"), QAccessible::Button},
    };
    return roles.value(role, QAccessible::StaticText);
}

// A field answers with the interface of its own line edit, since typing and the cursor belong to
// that widget. For the rest the item goes before the object: lists, rows and alert parts have one,
// and for them the object may be null.
QAccessibleInterface* interfaceOf(const AccessibleNode& n)
{
    if (n.field)
        return n.field->widget() ? QAccessible::queryAccessibleInterface(n.field->widget()) : nullptr;
    return QAccessible::queryAccessibleInterface(n.item ? n.item : n.object);
}

// Compares pointers, which works because Qt keeps one interface for each object and hands out the
// same one when asked again.
int indexIn(const std::vector<AccessibleNode>& nodes, QAccessibleInterface* child)
{
    for (int i = 0; i < int(nodes.size()); ++i)
        if (child && interfaceOf(nodes[size_t(i)]) == child)
            return i;
    return -1;
}

// From stage content to device pixels, rounded outwards so that nothing is cut off, then to the
// global position of the view's viewport. Without a view the device rectangle is returned as it
// is.
QRect screenRect(const Stage& stage, const QRectF& content)
{
    const QRect r = stage.sceneToDevice().mapRect(content).toAlignedRect();
    QWidget* w = stage.view() ? stage.view()->viewport() : nullptr;
    return w ? QRect(w->mapToGlobal(r.topLeft()), r.size()) : r;
}

// A list carries its table as the node's item; on a picture the table is a child of the display
// object.
TableData* tableOf(const AccessibleNode& n)
{
    if (n.role != QLatin1String("table"))
        return nullptr;
    if (auto* t = dynamic_cast<TableData*>(n.item))
        return t;
    return n.object ? pictureTable(n.object) : nullptr;
}

// Qt's interfaces see a table as Qt's own item views show one: its children are the column
// headings, then every row's cells row by row, each a QAccessibleTableCellInterface; Qt 6.4's
// bridges read tables that way (cellAt, a cell's row and column), while a row object of its
// own is read by none. Every row is there, also those scrolled out of sight (marked
// offscreen), so a reader needs no scrolling of its own: a cell's press scrolls its row in
// and taps it.
QObject* cellObject(const TableData* t, int index)
{
    if (index < 0)
        return nullptr;
    // At least 1, so that a table without any column does not lead to a division by zero below.
    const int columns = std::max(1, t->columns);
    const std::vector<TableRow*> rows = childrenOf<TableRow>(t);
    const std::vector<TableCell*> heads = childrenOf<TableCell>(t);
    if (index < int(heads.size()))
        return heads[size_t(index)];
    // With three headings and three columns, index 7 becomes 4 once the headings are taken off,
    // which is row 1, column 1, both counted from 0.
    index -= int(heads.size());
    const int row = index / columns;
    if (row >= int(rows.size()))
        return nullptr;
    const std::vector<TableCell*> cells = childrenOf<TableCell>(rows[size_t(row)]);
    return index % columns < int(cells.size()) ? cells[size_t(index % columns)] : nullptr;
}

// Has to match the numbering in cellObject(): three columns and two rows give 3 + 3 * 2 = 9
// children.
int cellCount(const TableData* t)
{
    return int(childrenOf<TableCell>(t).size()) + std::max(1, t->columns) * int(childrenOf<TableRow>(t).size());
}

// What stands for a table to Qt: the picture it is set on, or the table itself.
QObject* tableObject(TableData* t)
{
    return t->onPicture ? t->parent() : t;
}

// One shown display object as the reader sees it; what it is comes from the stage's tree
// at the time of asking, so it never goes stale.
class DisplayObjectAccessible : public QAccessibleObject,
                                public QAccessibleActionInterface,
                                public QAccessibleTableInterface {
public:
    explicit DisplayObjectAccessible(QObject* obj)
        : QAccessibleObject(obj)
    {
    }

    // Every answer is read from the current stage, so without one the interface counts as invalid
    // even while its object lives.
    bool isValid() const override { return QAccessibleObject::isValid() && Stage::current(); }
    QAccessibleInterface* parent() const override
    {
        Stage* s = Stage::current();
        if (!s)
            return nullptr;
        const auto tree = accessibleTree(*s);
        const AccessibleNode* p = nullptr;
        findNode(tree, object(), &p);
        // Must be asked while tree is still in scope, since p points into it. An object at the top
        // level, or one no longer in the tree, gets the view as its parent.
        return p ? interfaceOf(*p) : QAccessible::queryAccessibleInterface(s->view());
    }
    int childCount() const override
    {
        return withNode(
            [](const AccessibleNode& n) {
                TableData* t = tableOf(n);
                return t ? cellCount(t) : int(n.children.size());
            },
            0);
    }
    QAccessibleInterface* child(int index) const override
    {
        return withNode(
            [index](const AccessibleNode& n) -> QAccessibleInterface* {
                if (TableData* t = tableOf(n)) {
                    QObject* c = cellObject(t, index);
                    return c ? QAccessible::queryAccessibleInterface(c) : nullptr;
                }
                return index >= 0 && index < int(n.children.size()) ? interfaceOf(n.children[size_t(index)]) : nullptr;
            },
            static_cast<QAccessibleInterface*>(nullptr));
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return withNode(
            [c](const AccessibleNode& n) {
                // Cells are not nodes of the tree, so for a table they are looked for by object in
                // the same numbering that child() uses.
                if (TableData* t = tableOf(n)) {
                    for (int i = 0, count = cellCount(t); c && i < count; ++i)
                        if (cellObject(t, i) == c->object())
                            return i;
                    return -1;
                }
                return indexIn(n.children, const_cast<QAccessibleInterface*>(c));
            },
            -1);
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return withNode(
            [t](const AccessibleNode& n) {
                switch (t) {
                case QAccessible::Name:
                    return n.name;
                case QAccessible::Value:
                    return n.value;
                default:
                    return QString();
                }
            },
            QString());
    }
    QAccessible::Role role() const override
    {
        return withNode([](const AccessibleNode& n) { return qtRole(n.role); }, QAccessible::NoRole);
    }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        const bool found = withNode(
            [&st](const AccessibleNode& n) {
                st.checkable = n.role == QLatin1String("switch") || n.role == QLatin1String("toggle button");
                st.checked = n.states.contains(QLatin1String("checked"));
                st.selected = n.states.contains(QLatin1String("selected"));
                st.selectable = n.role == QLatin1String("tab");
                st.disabled = n.states.contains(QLatin1String("disabled"));
                // Whatever can be pressed can take the reader's focus; plain texts cannot.
                st.focusable = !n.actions.isEmpty();
                st.modal = n.role == QLatin1String("dialog") || n.role == QLatin1String("alert");
                st.offscreen = n.states.contains(QLatin1String("offscreen"));
                return true;
            },
            false);
        // An object that is in no node, such as one under a modal layer or a veil, exists for Qt
        // but is reported as invisible.
        st.invisible = !found;
        return st;
    }
    QRect rect() const override
    {
        Stage* s = Stage::current();
        return s ? withNode([s](const AccessibleNode& n) { return screenRect(*s, n.bounds); }, QRect()) : QRect();
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::TableInterface && table())
            return static_cast<QAccessibleTableInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        // Only the press is offered here, under Qt's own name. The named actions of a table row
        // are offered by its cells.
        return withNode(
            [](const AccessibleNode& n) { return n.actions.isEmpty() ? QStringList() : QStringList{pressAction()}; },
            QStringList());
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !Stage::current())
            return;
        if (auto* item = dynamic_cast<AlertItem*>(object())) {
            auto* alert = static_cast<AlertData*>(item->parent());
            // Answering the alert takes it, and this, away: the answer runs from copies.
            const std::function<void(const QString&)> press = alert->press;
            const QString button = alert->buttons.value(item->index - 1);
            // Item 0 is the message and presses nothing; item 2 stands for the second button,
            // hence the index less one above.
            if (press && item->index > 0)
                press(button);
            return;
        }
        // A table or an alert is no display object: the cast gives null, and pressAccessible()
        // turns that down.
        pressAccessible(*Stage::current(), qobject_cast<DisplayObject*>(object()));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The table, read from the table set on the object.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        TableData* t = table();
        // The column has to be checked here, because in the flat index below one too large would
        // slip into the next row. A row past the end is caught by cellObject().
        if (!t || row < 0 || column < 0 || column >= t->columns)
            return nullptr;
        // With three headings and three columns, row 1 and column 2 become 3 + 1 * 3 + 2 = 8.
        QObject* c = cellObject(t, int(childrenOf<TableCell>(t).size()) + row * std::max(1, t->columns) + column);
        return c ? QAccessible::queryAccessibleInterface(c) : nullptr;
    }
    // Tables are for reading: the selection queries here and below report nothing selected, and
    // requests to select or unselect are refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        TableData* t = table();
        return t ? t->headers.value(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override
    {
        TableData* t = table();
        return t ? t->columns : 0;
    }
    int rowCount() const override
    {
        TableData* t = table();
        return t ? int(childrenOf<TableRow>(t).size()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    TableData* table() const
    {
        if (auto* t = dynamic_cast<TableData*>(object()))
            return t;
        return object() && roleOf(qobject_cast<DisplayObject*>(object())) == AccessibleRole::Table
            ? pictureTable(object())
            : nullptr;
    }

    // Builds a whole tree for one question, finds this object's node and runs f on it. The node
    // dies with the tree on return, so f must hand back values or interfaces, not references into
    // the node. Without a stage, an object or a node the caller gets otherwise, whose type also
    // fixes the result type; that is why callers cast their nullptr.
    template <class F, class R> R withNode(F f, R otherwise) const
    {
        Stage* s = Stage::current();
        if (!s || !object())
            return otherwise;
        const auto tree = accessibleTree(*s);
        const AccessibleNode* n = findNode(tree, object());
        return n ? f(*n) : otherwise;
    }
};

// A cell of a table (or a column heading): its text as shown; a row that acts on a tap
// has that as every cell's press, beside its named actions.
class TableCellAccessible : public QAccessibleObject,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    explicit TableCellAccessible(TableCell* cell)
        : QAccessibleObject(cell)
    {
    }

    bool isValid() const override { return QAccessibleObject::isValid() && Stage::current() && data(); }
    QAccessibleInterface* parent() const override { return table(); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const TableData* d = data();
        if (!d)
            return {};
        // Short rows have no text for their last columns, so value() is used, which gives an empty
        // string for a missing index.
        if (const TableRow* r = row())
            return spoken(r->cells.value(cell()->column));
        return spoken(d->headers.value(cell()->column));
    }
    // Told apart by the parent: a cell under a row is data, a cell directly under the table is a
    // column heading.
    QAccessible::Role role() const override { return row() ? QAccessible::Cell : QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        const TableRow* r = row();
        Stage* s = Stage::current();
        st.focusable = r && r->press;
        // A row without objects, as on a picture, has nothing to scroll in and is not called
        // offscreen.
        st.offscreen = r && s && !r->shown.empty() && !rowShown(r, *s);
        st.invisible = !data();
        return st;
    }
    QRect rect() const override
    {
        Stage* s = Stage::current();
        const TableRow* r = row();
        if (!s || !data())
            return {};
        // All cells of a row share the row's area, as it is not known which object draws which
        // cell. On a picture, where rows have no area, the picture's own shown bounds stand in.
        QRectF at = r ? rowArea(r) : QRectF();
        if (at.isNull() && data()->onPicture)
            at = shownBounds(qobject_cast<DisplayObject*>(data()->parent()), *s);
        return screenRect(*s, at);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        const TableData* d = data();
        const auto heads = d ? childrenOf<TableCell>(d) : std::vector<TableCell*>();
        const int c = cell()->column;
        // A heading has no heading above it, so it answers with an empty list.
        if (!row() || c >= int(heads.size()))
            return {};
        return {QAccessible::queryAccessibleInterface(heads[size_t(c)])};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell()->column; }
    int rowIndex() const override
    {
        const TableRow* r = row();
        // A heading belongs to no row and answers -1; data rows count from 0 without the headings.
        if (!r || !data())
            return -1;
        const auto rows = childrenOf<TableRow>(data());
        return int(std::find(rows.begin(), rows.end(), r) - rows.begin());
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        // Answers with the object the tree knows the table by: the picture for a table set on one,
        // the table itself for a list.
        TableData* d = data();
        return d ? QAccessible::queryAccessibleInterface(tableObject(d)) : nullptr;
    }

    QStringList actionNames() const override
    {
        const TableRow* r = row();
        return r ? rowActions(r, pressAction()) : QStringList();
    }
    // A heading has no row, so rowAct() gets null and does nothing.
    void doAction(const QString& name) override
    {
        if (Stage* s = Stage::current())
            rowAct(*s, row(), name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TableCell* cell() const { return static_cast<TableCell*>(object()); }
    // Null for a heading, whose parent is the table, and null once the cell is deleted along with
    // its table.
    TableRow* row() const { return object() ? dynamic_cast<TableRow*>(object()->parent()) : nullptr; }
    // From a data cell the table is two steps up, from a heading one.
    TableData* data() const
    {
        if (!object())
            return nullptr;
        if (TableRow* r = row())
            return dynamic_cast<TableData*>(r->parent());
        return dynamic_cast<TableData*>(object()->parent());
    }
};

// The stage's view: the window's one widget, whose children are the tree's top level.
class StageAccessible : public QAccessibleWidget {
public:
    explicit StageAccessible(QWidget* view)
        : QAccessibleWidget(view, QAccessible::Client)
    {
    }
    int childCount() const override
    {
        return withTree([](const auto& t) { return int(t.size()); }, 0);
    }
    QAccessibleInterface* child(int index) const override
    {
        return withTree(
            [index](const auto& t) -> QAccessibleInterface* {
                return index >= 0 && index < int(t.size()) ? interfaceOf(t[size_t(index)]) : nullptr;
            },
            static_cast<QAccessibleInterface*>(nullptr));
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return withTree([c](const auto& t) { return indexIn(t, const_cast<QAccessibleInterface*>(c)); }, -1);
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // announce() leaves its text here, so a reader that asks for the description after the
        // event hears the announcement.
        if (t == QAccessible::Description)
            return m_announcement;
        return QAccessibleWidget::text(t);
    }
    // Held by the interface for speaking; the history that announcements() returns is a property
    // on the view.
    QString m_announcement;

private:
    // The tree is a temporary that ends with the call, so f must not return anything that points
    // into it.
    template <class F, class R> R withTree(F f, R otherwise) const
    {
        Stage* s = theStage(object());
        return s ? f(accessibleTree(*s)) : otherwise;
    }
};

// Chooses the interface for an object. The stage's view has to get a StageAccessible, as
// announce() casts to that type. Null for any other kind of object, such as a field's line edit,
// leaves it to Qt's own interfaces.
QAccessibleInterface* factory(const QString&, QObject* obj)
{
    if (Stage* s = Stage::current(); s && obj == s->view())
        return new StageAccessible(s->view());
    if (auto* cell = dynamic_cast<TableCell*>(obj))
        return new TableCellAccessible(cell);
    if (qobject_cast<DisplayObject*>(obj) || dynamic_cast<TableData*>(obj) || dynamic_cast<AlertData*>(obj)
        || dynamic_cast<AlertItem*>(obj))
        return new DisplayObjectAccessible(obj);
    return nullptr;
}

} // namespace

// Role and name are stored together, so a later call with only a new role also replaces the name
// given before.
void setAccessible(DisplayObject* obj, AccessibleRole role, const QString& name)
{
    if (!obj)
        return;
    obj->setProperty(RoleKey, int(role));
    obj->setProperty(NameKey, name);
}

void setAccessibleSelected(DisplayObject* obj, bool on)
{
    if (obj)
        obj->setProperty(SelectedKey, on);
}

void setAccessibleDisabled(DisplayObject* obj, bool on)
{
    if (obj)
        obj->setProperty(DisabledKey, on);
}

void setAccessibleTable(DisplayObject* obj, const QString& summary, const QStringList& headers,
                        const std::vector<QStringList>& rows)
{
    if (!obj)
        return;
    setAccessible(obj, AccessibleRole::Table, summary);
    // The old table goes first: pictureTable() returns the first it finds, so a leftover would
    // hide the new one.
    delete pictureTable(obj);
    newTable(obj, true, summary, headers, rows);
}

// Adds a list to what the holder already has and replaces nothing; a redraw calls
// clearAccessibleLists() first, or the rows would be read twice. The row objects are only referred
// to and stay with their owners.
void addAccessibleList(Group* holder, const AccessibleList& list)
{
    if (!holder)
        return;
    std::vector<QStringList> cells;
    for (const AccessibleRow& r : list.rows)
        cells.push_back(r.cells);
    TableData* t = newTable(holder, false, list.name, list.headers, cells);
    for (DisplayObject* h : list.headings) {
        // The headings and row objects are read through the table from now on; left visible to the
        // walk, their texts would turn up a second time.
        setAccessible(h, AccessibleRole::Hidden);
        t->headings.emplace_back(h);
    }
    const std::vector<TableRow*> rows = childrenOf<TableRow>(t);
    // newTable() made the rows in the order of list.rows and childrenOf() keeps that order, so the
    // same index fits both.
    for (size_t i = 0; i < rows.size(); ++i) {
        const AccessibleRow& from = list.rows[i];
        for (DisplayObject* o : from.shown) {
            setAccessible(o, AccessibleRole::Hidden);
            rows[i]->shown.emplace_back(o);
        }
        rows[i]->press = from.press;
        rows[i]->actions = from.actions;
    }
}

void clearAccessibleLists(Group* holder)
{
    if (!holder)
        return;
    // Works on a copied list of children, so deleting a table does not upset the loop. A table
    // that belongs to a picture stays.
    for (TableData* t : childrenOf<TableData>(holder))
        if (!t->onPicture)
            delete t;
}

namespace {

// One holder object for each dialog, made at first need and owned by the dialog, so that the
// controls and the field names end up in the same place.
DialogControls* dialogControls(DisplayObject* dialog)
{
    const auto held = childrenOf<DialogControls>(dialog);
    return held.empty() ? new DialogControls(dialog) : held.front();
}

} // namespace

void addAccessibleControl(DisplayObject* dialog, DisplayObject* control)
{
    if (dialog && control)
        dialogControls(dialog)->controls.emplace_back(control);
}

void addAccessibleFields(DisplayObject* dialog, const QString& fieldName)
{
    if (dialog)
        dialogControls(dialog)->fields << fieldName;
}

// Puts up, refreshes or removes the alert the reader meets. An empty list of buttons takes it
// away. While one stands, accessibleTree() returns it alone.
void setAccessibleAlert(Stage& stage, const QString& title, const QString& message, const QStringList& buttons,
                        std::function<void(const QString& button)> press)
{
    if (!stage.view())
        return;
    AlertData* a = alertOf(stage);
    // The same alert set again only gets the new callback. Its objects stay, so the reader keeps
    // its place and no second alert event is sent.
    if (a && !buttons.isEmpty() && a->title == title && a->message == message && a->buttons == buttons) {
        a->press = std::move(press);
        return;
    }
    delete a;
    if (buttons.isEmpty())
        return;
    a = new AlertData(stage.view());
    a->title = title;
    a->message = message;
    a->buttons = buttons;
    a->press = std::move(press);
    // One more than there are buttons: two buttons give items 0, 1 and 2, with 0 for the message.
    for (int i = 0; i <= buttons.size(); ++i)
        new AlertItem(i, a);
    // Sent last, when title, buttons and items are all in place, because a reader may ask for them
    // as soon as the event arrives.
    if (QAccessible::isActive())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(a)) {
            QAccessibleEvent e(iface, QAccessible::Alert);
            QAccessible::updateAccessibility(&e);
        }
}

// Works for row nodes alone; the item of any other node is no TableRow and gives false. The node
// refers to the row itself, so it must not be used after its list has been cleared.
bool actAccessible(Stage& stage, const AccessibleNode& row, const QString& action)
{
    return rowAct(stage, dynamic_cast<TableRow*>(row.item), action);
}

void setAccessibleChecked(DisplayObject* obj, bool on)
{
    if (obj)
        obj->setProperty(CheckedKey, on);
}

void setAccessibleLabel(TextField* field, const QString& label)
{
    if (field && field->widget()) {
        field->widget()->setAccessibleName(label);
        // Keeps accessibleTree() from writing the placeholder over the label. An empty label
        // brings the placeholder back, as an empty name is filled there again.
        field->widget()->setProperty(PlaceholderNameKey, false);
    }
}

// Builds the reader's view of the stage anew. The steps depend on their order: the walk has to end
// before texts are folded into controls, folding comes before nesting, as folded texts get no
// node, and fields join before dialogs adopt and before the final sort. The result holds plain
// pointers to live objects, so it should be used at once.
std::vector<AccessibleNode> accessibleTree(const Stage& stage)
{
    Walk w{
        stage,
        QRectF(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(), stage.actualContentHeight()),
        nullptr,
        {}};
    // Under a modal layer nothing can be reached, by touch or by a reader; what is drawn
    // above it (the header over the help layer) can.
    DisplayObject* top = stage.touch().modal();
    if (top && top->isVisible())
        w.modal = top;
    if (stage.root())
        w.visit(stage.root(), -1);
    w.absorbTexts();

    std::vector<AccessibleNode> nodes;
    // Children before their groups: a later entry never holds an earlier one.
    std::vector<std::vector<AccessibleNode>> children(w.entries.size());
    for (int i = int(w.entries.size()) - 1; i >= 0; --i) {
        Walk::Entry& e = w.entries[size_t(i)];
        // Whatever was nested under a skipped entry goes with it, because its list of children is
        // not passed on.
        if (e.absorbed || e.behind || e.onlyInside)
            continue;
        if (!children[size_t(i)].empty()) {
            e.node.children = std::move(children[size_t(i)]);
            // The loop runs backwards and appends, so the children arrive last one first; this
            // puts them back in the order they were met. The same is done for the top level after
            // the loop.
            std::reverse(e.node.children.begin(), e.node.children.end());
        }
        if (e.columns[0] >= 0) {
            // The halves of a Columns group: each in its reading order, the left one first.
            std::vector<AccessibleNode> read;
            for (AccessibleNode& half : e.node.children) {
                readingOrder(half.children);
                for (AccessibleNode& c : half.children)
                    read.push_back(std::move(c));
            }
            e.node.children = std::move(read);
            // The final sort goes by lines and would mix left and right again, so it is kept off
            // this group.
            e.node.keepOrder = true;
        }
        if (e.node.role == QLatin1String("group") || e.node.role == QLatin1String("half")) {
            // An empty shell is of no use to a reader. Its parent has a lower index and is handled
            // later, so a group that held nothing but empty groups vanishes as well.
            if (e.node.children.empty())
                continue;
            // A group stands where what it holds stands.
            QRectF around;
            for (const AccessibleNode& c : e.node.children)
                around = around.isNull() ? c.bounds : around.united(c.bounds);
            e.node.bounds = around;
        }
        (e.parent < 0 ? nodes : children[size_t(e.parent)]).push_back(std::move(e.node));
    }
    std::reverse(nodes.begin(), nodes.end());

    {
        // Fields do not come from the walk but from their own list, and enter at the top level,
        // where adoptControls() can move them into a dialog by name.
        for (TextField* f : TextField::all()) {
            if (!f->isVisible())
                continue;
            AccessibleNode n;
            n.role = QStringLiteral("field");
            n.field = f;
            QLineEdit* le = f->widget();
            // Qt's own interface of the field reads the widget's name: a field without a
            // label of its own is called by its placeholder, kept up to date here.
            if (le && (le->accessibleName().isEmpty() || le->property(PlaceholderNameKey).toBool())) {
                le->setAccessibleName(f->placeholder());
                le->setProperty(PlaceholderNameKey, true);
            }
            n.name = le ? le->accessibleName() : f->placeholder();
            n.description = f->placeholder();
            // A secure field gives one bullet for each character, so a text of four characters
            // reads as four bullets: its length is told, its content is not.
            n.value = f->isSecure() ? QString(f->text().size(), QChar(0x2022)) : f->text();
            if (f->hasFocus())
                n.states << QStringLiteral("focused");
            if (f->isSecure())
                n.states << QStringLiteral("secure");
            n.actions << QStringLiteral("press");
            n.bounds = QRectF(f->x(), f->y(), f->width(), f->height());
            nodes.push_back(std::move(n));
        }
    }
    // Before the sort, so that adopted controls take their place among the dialog's own by
    // position.
    adoptControls(nodes);
    readingOrder(nodes);
    if (std::optional<AccessibleNode> alert = alertNode(stage))
        return {std::move(*alert)}; // the phone keeps all else from the user while it shows
    return nodes;
}

// Presses an object the way a finger would, with a touch at the centre of its visible part. The
// dispatcher decides who receives it, so the object's handler is not called from here. True means
// that a touch was sent, not that something answered it; a hidden object, or one that cannot be
// brought into view, gives false.
bool pressAccessible(Stage& stage, DisplayObject* obj)
{
    if (!obj || !obj->isVisible())
        return false;
    if (shownBounds(obj, stage).isNull())
        scrollIntoView(obj, scrolledOut(obj));
    // Measured again, since scrolling has moved the object. With a partly visible one the centre
    // of what shows is used, so the touch does not land outside the view.
    const QRectF r = shownBounds(obj, stage);
    if (r.isNull())
        return false;
    const QPointF c = r.center();
    TouchDispatcher& touch = stage.touch();
    touch.dispatch(TouchPhase::Began, c.x(), c.y());
    touch.dispatch(TouchPhase::Ended, c.x(), c.y());
    return true;
}

void announce(Stage& stage, const QString& text)
{
    if (!stage.view())
        return;
    // The history is kept whether or not a reader is active. At the ninth announcement the oldest
    // of the eight goes.
    QStringList said = announcements(stage);
    said << text;
    while (said.size() > KeptAnnouncements)
        said.removeFirst();
    stage.view()->setProperty(AnnouncedKey, said);
    if (!QAccessible::isActive())
        return;
    auto* iface = static_cast<StageAccessible*>(QAccessible::queryAccessibleInterface(stage.view()));
    if (!iface)
        return;
    // Set before the events go out, because a reader answers them by asking for the description.
    iface->m_announcement = text;
    QAccessibleEvent e(iface, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
    QAccessibleEvent alert(iface, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QStringList announcements(const Stage& stage)
{
    return stage.view() ? stage.view()->property(AnnouncedKey).toStringList() : QStringList();
}

void installAccessibility()
{
    // A static local is set up once in the process, so repeated calls do not add the factory to
    // Qt's list again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace platform
