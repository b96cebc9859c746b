#pragma once
// What a screen reader finds in the drawn display list: the stage's view is one accessible
// object whose children are the shown texts, controls and text fields in reading order
// (top to bottom, left to right; a reading group stays together). A control is an object
// that takes touches; a screen names those whose words are not inside them. Pictures are
// decoration unless named.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QObject;

namespace platform {

class DisplayObject;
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
    Table, // data drawn as a picture (a graph): read as its summary and rows, see setAccessibleTable
};

// Describes an object to the reader. An empty name: the words shown inside it.
void setAccessible(DisplayObject* obj, AccessibleRole role, const QString& name = {});
// States a control has beyond its role: selected (a tab), disabled, checked.
void setAccessibleSelected(DisplayObject* obj, bool on);
void setAccessibleDisabled(DisplayObject* obj, bool on);
// The state of a control drawn as a switch of the app's own (role Switch).
void setAccessibleChecked(DisplayObject* obj, bool on);
// A picture of data read as a table: its summary (the table's name), the column headings and
// one row of cell texts per entry. Replaces what was set before.
void setAccessibleTable(DisplayObject* obj, const QString& summary, const QStringList& headers,
                        const std::vector<QStringList>& rows);
// The spoken label of a field (its placeholder otherwise).
void setAccessibleLabel(TextField* field, const QString& label);

struct AccessibleNode {
    QString role; // "text", "button", "tab", "link", "switch", "menu item", "row", "picture", "group", "field", ...
    QString name;
    QString value;       // a field's text (a masked one as dots), a switch's "on"/"off"
    QString description; // a field's placeholder
    QStringList states;  // "checked", "selected", "disabled", "focused", "secure"
    QStringList actions; // "press" for controls
    QStringList cells;   // a table row's cells; a table's column headings
    QRectF bounds;       // content points
    DisplayObject* object = nullptr;
    QObject* item = nullptr; // what stands for a table row
    TextField* field = nullptr;
    std::vector<AccessibleNode> children; // of a group
    bool keepOrder = false;               // children already in reading order (columns)
};

// The reader's view of the stage now, in reading order.
std::vector<AccessibleNode> accessibleTree(const Stage& stage);
// A tap at the centre of the object's shown part, through the touch dispatcher, as a
// reader's double tap does. False when the object is not shown.
bool pressAccessible(Stage& stage, DisplayObject* obj);
// Says a text through the reader (a page loaded, an error shown).
void announce(Stage& stage, const QString& text);
// What was announced on the stage, the latest last (a few are kept).
QStringList announcements(const Stage& stage);

// Makes Qt's accessibility ask this tree for the stage's view; once per process.
void installAccessibility();

} // namespace platform
