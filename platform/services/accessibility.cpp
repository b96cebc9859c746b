#include "platform/services/accessibility.h"

#include "platform/automation/dump.h"
#include "platform/display/display.h"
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

namespace platform {

namespace {

// Kept on the object itself: a display object is a QObject, and what dies with it needs
// no table.
constexpr const char* RoleKey = "accessibleRole";
constexpr const char* NameKey = "accessibleName";
constexpr const char* SelectedKey = "accessibleSelected";
constexpr const char* DisabledKey = "accessibleDisabled";
constexpr const char* CheckedKey = "accessibleChecked";
constexpr const char* PlaceholderNameKey = "accessibleNameIsPlaceholder";
constexpr const char* HeadersKey = "accessibleHeaders";
constexpr const char* AnnouncedKey = "accessibleAnnouncements";
constexpr int KeptAnnouncements = 8;

// A row of a table set on an object: it lives and dies with that object.
class TableRow : public QObject {
public:
    TableRow(const QStringList& cells, QObject* table)
        : QObject(table)
        , cells(cells)
    {
    }
    QStringList cells;
};

std::vector<TableRow*> tableRows(const QObject* table)
{
    std::vector<TableRow*> out;
    for (QObject* c : table->children())
        if (auto* r = dynamic_cast<TableRow*>(c))
            out.push_back(r);
    return out;
}

AccessibleRole roleOf(const DisplayObject* obj)
{
    const QVariant v = obj->property(RoleKey);
    return v.isValid() ? AccessibleRole(v.toInt()) : AccessibleRole::Automatic;
}

bool isControlRole(AccessibleRole r)
{
    switch (r) {
    case AccessibleRole::Button:
    case AccessibleRole::Tab:
    case AccessibleRole::Link:
    case AccessibleRole::Switch:
    case AccessibleRole::MenuItem:
    case AccessibleRole::Row:
        return true;
    default:
        return false;
    }
}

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
    default:
        return QStringLiteral("text");
    }
}

QString spoken(const QString& s)
{
    return s.simplified();
}

struct Walk {
    const Stage& stage;
    QRectF screen;
    // Flat, in the order met; parent indexes a group entry (-1: the top level).
    struct Entry {
        AccessibleNode node;
        int parent = -1;
        QStringList inner; // words shown inside a control, with where they stand
        std::vector<QRectF> innerAt;
        bool absorbed = false;
        bool named = false;
        bool behind = false;       // under a veil: neither touch nor reader reaches it
        int columns[2] = {-1, -1}; // a Columns group's two halves
        double split = 0;
    };
    std::vector<Entry> entries;

    // A big area that takes touches is a veil, a swipe area or a catcher, not a control.
    bool isCatcher(const QRectF& r) const
    {
        return r.width() >= screen.width() * 0.9 && r.height() >= screen.height() * 0.5;
    }

    void visit(DisplayObject* obj, int parent)
    {
        if (!obj->isVisible())
            return;
        const AccessibleRole role = roleOf(obj);
        if (role == AccessibleRole::Hidden)
            return;
        const bool transparent = obj->effectiveOpacity() <= 0.001;
        const QRectF bounds = shownBounds(obj, stage);
        auto* group = qobject_cast<Group*>(obj);
        const bool hasTouch = bool(obj->onTouch) || qobject_cast<Switch*>(obj);
        const QString name = obj->property(NameKey).toString();

        int inside = parent;
        // A veil that shows (an overlay's dimming) covers all drawn before it.
        if (hasTouch && role == AccessibleRole::Automatic && !transparent && isCatcher(bounds))
            for (Entry& e : entries)
                e.behind = e.node.role != QLatin1String("group") && e.node.role != QLatin1String("half");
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
            e.named = !e.node.name.isEmpty();
            e.node.actions << QStringLiteral("press");
            if (r == AccessibleRole::Switch) {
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
            add(std::move(e), obj, bounds, parent);
            if (qobject_cast<Switch*>(obj))
                return; // its track and knob are the switch
        } else if (role == AccessibleRole::Columns) {
            Entry e;
            e.node.role = roleWord(AccessibleRole::Group);
            e.named = true;
            inside = add(std::move(e), obj, bounds, parent);
            Entry half;
            half.node.role = QStringLiteral("half");
            const int left = add(Entry(half), obj, bounds, inside), right = add(std::move(half), obj, bounds, inside);
            entries[size_t(inside)].columns[0] = left;
            entries[size_t(inside)].columns[1] = right;
            entries[size_t(inside)].split = bounds.center().x();
        } else if (role == AccessibleRole::Table) {
            if (bounds.isNull() || transparent)
                return;
            Entry e;
            e.node.role = roleWord(role);
            e.node.name = spoken(name);
            e.named = true;
            e.node.cells = obj->property(HeadersKey).toStringList();
            for (TableRow* r : tableRows(obj)) {
                AccessibleNode row;
                row.role = QStringLiteral("row");
                row.item = r;
                row.cells = r->cells;
                QStringList said;
                for (int i = 0; i < r->cells.size(); ++i)
                    said << (i > 0 && i < e.node.cells.size() ? e.node.cells[i] + ' ' : QString()) + r->cells[i];
                row.name = said.join(QLatin1String(", "));
                e.node.children.push_back(std::move(row));
            }
            e.node.keepOrder = true;
            add(std::move(e), obj, bounds, parent);
            return; // the table says what the picture shows
        } else if (role == AccessibleRole::Group || role == AccessibleRole::Dialog || role == AccessibleRole::Alert) {
            Entry e;
            e.node.role = roleWord(role);
            e.node.name = spoken(name);
            e.named = true;
            inside = add(std::move(e), obj, bounds, parent);
        } else if (!transparent && !bounds.isNull()) {
            if (auto* t = qobject_cast<Text*>(obj); t && !spoken(t->text()).isEmpty() && !isShadow(t, bounds)) {
                Entry e;
                e.node.role = roleWord(AccessibleRole::Text);
                e.node.name = name.isEmpty() ? spoken(t->text()) : spoken(name);
                e.named = role == AccessibleRole::Text; // said on its own, never inside a control
                add(std::move(e), obj, bounds, parent);
            } else if (role == AccessibleRole::Picture && !name.isEmpty()) {
                Entry e;
                e.node.role = roleWord(role);
                e.node.name = spoken(name);
                e.named = true;
                add(std::move(e), obj, bounds, parent);
            }
        }
        if (group)
            for (int i = 0; i < group->numChildren(); ++i)
                visit(group->child(i), inside);
    }

    // A shadowed text is drawn twice, a point or two apart: it is read once.
    bool isShadow(const Text* t, const QRectF& bounds) const
    {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
            auto* other = qobject_cast<const Text*>(e.node.object);
            const QPointF d = e.node.bounds.center() - bounds.center();
            return other && other->text() == t->text() && std::abs(d.x()) <= 2.5 && std::abs(d.y()) <= 2.5;
        });
    }

    int add(Entry e, DisplayObject* obj, const QRectF& bounds, int parent)
    {
        if (parent >= 0 && entries[size_t(parent)].columns[0] >= 0) {
            const Entry& c = entries[size_t(parent)];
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
            if (t.node.role != QLatin1String("text") || t.named || t.behind)
                continue;
            const QPointF c = t.node.bounds.center();
            Entry* best = nullptr;
            for (Entry& k : entries) {
                if (k.behind || k.node.actions.isEmpty() || !k.node.bounds.contains(c))
                    continue;
                if (!best
                    || k.node.bounds.width() * k.node.bounds.height()
                        < best->node.bounds.width() * best->node.bounds.height())
                    best = &k;
            }
            if (!best)
                continue;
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
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const AccessibleNode& a, const AccessibleNode& b) { return a.bounds.top() < b.bounds.top(); });
    std::vector<AccessibleNode> out;
    out.reserve(nodes.size());
    size_t i = 0;
    while (i < nodes.size()) {
        size_t j = i + 1;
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
    for (AccessibleNode& n : nodes)
        if (!n.keepOrder)
            readingOrder(n.children);
}

Stage* theStage(QObject* obj)
{
    Stage* s = Stage::current();
    return s && (!obj || obj == s->view()) ? s : nullptr;
}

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

QAccessible::Role qtRole(const QString& role)
{
    static const QHash<QString, QAccessible::Role> roles{
        {QStringLiteral("text"), QAccessible::StaticText}, {QStringLiteral("button"), QAccessible::Button},
        {QStringLiteral("tab"), QAccessible::PageTab},     {QStringLiteral("link"), QAccessible::Link},
        {QStringLiteral("switch"), QAccessible::CheckBox}, {QStringLiteral("menu item"), QAccessible::MenuItem},
        {QStringLiteral("row"), QAccessible::ListItem},    {QStringLiteral("picture"), QAccessible::Graphic},
        {QStringLiteral("group"), QAccessible::Grouping},  {QStringLiteral("alert"), QAccessible::AlertMessage},
        {QStringLiteral("dialog"), QAccessible::Dialog},   {QStringLiteral("field"), QAccessible::EditableText},
        {QStringLiteral("table"), QAccessible::Table},
    };
    return roles.value(role, QAccessible::StaticText);
}

QAccessibleInterface* interfaceOf(const AccessibleNode& n)
{
    if (n.field)
        return n.field->widget() ? QAccessible::queryAccessibleInterface(n.field->widget()) : nullptr;
    return QAccessible::queryAccessibleInterface(n.item ? n.item : n.object);
}

int indexIn(const std::vector<AccessibleNode>& nodes, QAccessibleInterface* child)
{
    for (int i = 0; i < int(nodes.size()); ++i)
        if (child && interfaceOf(nodes[size_t(i)]) == child)
            return i;
    return -1;
}

QRect screenRect(const Stage& stage, const QRectF& content)
{
    const QRect r = stage.sceneToDevice().mapRect(content).toAlignedRect();
    QWidget* w = stage.view() ? stage.view()->viewport() : nullptr;
    return w ? QRect(w->mapToGlobal(r.topLeft()), r.size()) : r;
}

// One shown display object as the reader sees it; what it is comes from the stage's tree
// at the time of asking, so it never goes stale.
class DisplayObjectAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit DisplayObjectAccessible(QObject* obj)
        : QAccessibleObject(obj)
    {
    }

    bool isValid() const override { return QAccessibleObject::isValid() && Stage::current(); }
    QAccessibleInterface* parent() const override
    {
        Stage* s = Stage::current();
        if (!s)
            return nullptr;
        const auto tree = accessibleTree(*s);
        const AccessibleNode* p = nullptr;
        findNode(tree, object(), &p);
        return p ? interfaceOf(*p) : QAccessible::queryAccessibleInterface(s->view());
    }
    int childCount() const override
    {
        return withNode([](const AccessibleNode& n) { return int(n.children.size()); }, 0);
    }
    QAccessibleInterface* child(int index) const override
    {
        return withNode(
            [index](const AccessibleNode& n) -> QAccessibleInterface* {
                return index >= 0 && index < int(n.children.size()) ? interfaceOf(n.children[size_t(index)]) : nullptr;
            },
            static_cast<QAccessibleInterface*>(nullptr));
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        return withNode(
            [c](const AccessibleNode& n) { return indexIn(n.children, const_cast<QAccessibleInterface*>(c)); }, -1);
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
                st.checkable = n.role == QLatin1String("switch");
                st.checked = n.states.contains(QLatin1String("checked"));
                st.selected = n.states.contains(QLatin1String("selected"));
                st.selectable = n.role == QLatin1String("tab");
                st.disabled = n.states.contains(QLatin1String("disabled"));
                st.focusable = !n.actions.isEmpty();
                return true;
            },
            false);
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
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return withNode(
            [](const AccessibleNode& n) { return n.actions.isEmpty() ? QStringList() : QStringList{pressAction()}; },
            QStringList());
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && Stage::current())
            pressAccessible(*Stage::current(), qobject_cast<DisplayObject*>(object()));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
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
        if (t == QAccessible::Description)
            return m_announcement;
        return QAccessibleWidget::text(t);
    }
    QString m_announcement;

private:
    template <class F, class R> R withTree(F f, R otherwise) const
    {
        Stage* s = theStage(object());
        return s ? f(accessibleTree(*s)) : otherwise;
    }
};

QAccessibleInterface* factory(const QString&, QObject* obj)
{
    if (Stage* s = Stage::current(); s && obj == s->view())
        return new StageAccessible(s->view());
    if (qobject_cast<DisplayObject*>(obj) || dynamic_cast<TableRow*>(obj))
        return new DisplayObjectAccessible(obj);
    return nullptr;
}

} // namespace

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
    obj->setProperty(HeadersKey, headers);
    for (TableRow* r : tableRows(obj))
        delete r;
    for (const QStringList& cells : rows)
        new TableRow(cells, obj);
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
        field->widget()->setProperty(PlaceholderNameKey, false);
    }
}

std::vector<AccessibleNode> accessibleTree(const Stage& stage)
{
    Walk w{
        stage,
        QRectF(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(), stage.actualContentHeight()),
        {}};
    // Behind a modal layer nothing can be reached, by touch or by a reader.
    DisplayObject* top = stage.touch().modal();
    if (top && top->isVisible())
        w.visit(top, -1);
    else if (stage.root())
        w.visit(stage.root(), -1);
    w.absorbTexts();

    std::vector<AccessibleNode> nodes;
    // Children before their groups: a later entry never holds an earlier one.
    std::vector<std::vector<AccessibleNode>> children(w.entries.size());
    for (int i = int(w.entries.size()) - 1; i >= 0; --i) {
        Walk::Entry& e = w.entries[size_t(i)];
        if (e.absorbed || e.behind)
            continue;
        if (!children[size_t(i)].empty()) {
            e.node.children = std::move(children[size_t(i)]);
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
            e.node.keepOrder = true;
        }
        if (e.node.role == QLatin1String("group") || e.node.role == QLatin1String("half")) {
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

    if (!top) {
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
    readingOrder(nodes);
    return nodes;
}

bool pressAccessible(Stage& stage, DisplayObject* obj)
{
    const QRectF r = shownBounds(obj, stage);
    if (!obj || r.isNull() || !obj->isVisible())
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
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace platform
