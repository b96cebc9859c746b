#pragma once
// What a screen reader finds in the drawn display list: the stage's view is one accessible
// object whose children are the shown texts, controls and text fields in reading order
// (top to bottom, left to right; a reading group stays together). A control is an object
// that takes touches; a screen names those whose words are not inside them. Pictures are
// decoration unless named.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QObject;

namespace platform {

class DisplayObject;
class Group;
class Stage;
class TextField;

enum class AccessibleRole {
    Automatic, // a text reads as itself, an object that takes touches as a button (a switch as a switch)
    Hidden,    // not read, and nothing inside it either (veils, touch catchers, decoration)
    Text,
    Button,
    Tab,
    Link,
    Switch,
    MenuItem,
    Row,
    Picture,
    Group,   // a reading group: what lies in it is read together, before what follows it
    Columns, // a group read as two columns side by side, the left one first (a comparison)
    Alert,
    Dialog,
    Table,  // data drawn as a picture (a graph): read as its summary and rows, see setAccessibleTable
    Toggle, // a button that stays pressed or not (a graph's legend row), see setAccessibleChecked
};

// Describes an object to the reader. An empty name: the words shown inside it.
void setAccessible(DisplayObject* obj, AccessibleRole role, const QString& name = {});
// States a control has beyond its role: selected (a tab), disabled, checked.
void setAccessibleSelected(DisplayObject* obj, bool on);
void setAccessibleDisabled(DisplayObject* obj, bool on);
// The state of a control drawn as a switch of the app's own (role Switch) or of a toggle.
void setAccessibleChecked(DisplayObject* obj, bool on);
// A picture of data read as a table: its summary (the table's name), the column headings and
// one row of cell texts per entry. Replaces what was set before.
void setAccessibleTable(DisplayObject* obj, const QString& summary, const QStringList& headers,
                        const std::vector<QStringList>& rows);
// One row of a drawn list read as a table.
struct AccessibleRow {
    QStringList cells;                 // each cell's text as shown
    std::vector<DisplayObject*> shown; // what draws the row: read through the table only; where the row stands
    DisplayObject* press = nullptr;    // what a tap on the row taps (none: a tap does nothing)
    std::vector<std::pair<QString, std::function<void()>>> actions; // further actions, by their spoken names
};
struct AccessibleList {
    QString name;
    QStringList headers;                  // the column headings as shown
    std::vector<DisplayObject*> headings; // what shows them: read through the table only
    std::vector<AccessibleRow> rows;      // every row, also those scrolled out of sight
};
// A list drawn into holder read as a table, after those added before; they go with it.
// Pressing a row scrolls its list until the row shows, then taps it as a finger does.
void addAccessibleList(Group* holder, const AccessibleList& list);
void clearAccessibleLists(Group* holder);
// Objects drawn elsewhere that a dialog holds for the reader (the help layer's close
// button stands in the header).
void addAccessibleControl(DisplayObject* dialog, DisplayObject* control);
// The native text fields of that name, which stand outside the display list, likewise.
void addAccessibleFields(DisplayObject* dialog, const QString& fieldName);

// The system alert open over the stage, which the phone draws outside the display list: the
// reader finds only it, its message and its buttons; press gets a button's text. No buttons:
// none is open.
void setAccessibleAlert(Stage& stage, const QString& title, const QString& message, const QStringList& buttons,
                        std::function<void(const QString& button)> press);

// The spoken label of a field (its placeholder otherwise).
void setAccessibleLabel(TextField* field, const QString& label);

struct AccessibleNode {
    QString role; // "text", "button", "tab", "link", "switch", "menu item", "row", "picture", "group", "field", ...
    QString name;
    QString value;       // a field's text (a masked one as dots), a switch's "on"/"off"
    QString description; // a field's placeholder
    QStringList states;  // "checked", "selected", "disabled", "focused", "secure", "offscreen" (a table row)
    QStringList actions; // "press" for controls, then a table row's named actions
    QStringList cells;   // a table row's cells; a table's column headings
    QRectF bounds;       // content points
    DisplayObject* object = nullptr;
    QObject* item = nullptr; // what stands for a table or a table row
    TextField* field = nullptr;
    std::vector<AccessibleNode> children; // of a group
    bool keepOrder = false;               // children already in reading order (columns)
};

// The reader's view of the stage now, in reading order.
std::vector<AccessibleNode> accessibleTree(const Stage& stage);
// A tap at the centre of the object's shown part, through the touch dispatcher, as a
// reader's double tap does. False when the object is not shown.
bool pressAccessible(Stage& stage, DisplayObject* obj);
// A row's action by name ("press" or a named one): false when the node has none.
bool actAccessible(Stage& stage, const AccessibleNode& row, const QString& action);
// Says a text through the reader (a page loaded, an error shown).
void announce(Stage& stage, const QString& text);
// What was announced on the stage, the latest last (a few are kept).
QStringList announcements(const Stage& stage);

// Makes Qt's accessibility ask this tree for the stage's view; once per process.
void installAccessibility();

} // namespace platform
