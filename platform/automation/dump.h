#pragma once
// What the automation runner sees of the running app: the display objects a user would
// see, found by text or image path, and a JSON dump of them and of the platform's state.
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class DisplayObject;
class Runtime;
class Stage;

// A shown object is visible with all its groups, not fully transparent, and at least in
// part on the screen and inside its groups' masks.
bool isShown(const DisplayObject* obj, const Stage& stage);
// The part of the object's content bounds that is inside its masks and on the screen.
QRectF shownBounds(const DisplayObject* obj, const Stage& stage);
// Shown objects (groups excluded) in paint order, bottom first.
std::vector<DisplayObject*> shownObjects(const Stage& stage);

// pattern: "TEXT" equals a text object's text, "~TEXT" is a part of one, "@PATH" is the
// path of an image or sprite as the screen named it.
bool matchesPattern(const DisplayObject* obj, const QString& pattern);
// The topmost shown object matching the pattern, or nullptr.
DisplayObject* findShown(const Stage& stage, const QString& pattern);

// The shown display tree from the root.
QJsonObject dumpDisplay(const Stage& stage);
// The same tree as text, one line per object indented by depth: kind, text with its font
// and size, image path, sprite sequence, colour of texts and shapes (of pictures only a
// tint), rounded bounds "x,y wxh", opacity where not 1 and the tag. For golden files: it
// leaves out what moves while a screen stands still (a sprite's frame).
QString displayText(const Stage& stage);
// What a user sees of the running app as text: a line with the scene and overlay, the
// display tree as displayText, a line per visible text field (name, text, hint, bounds)
// and the open alert.
QString shownText(Runtime& rt);
// The display tree plus scene, overlay, orientation, text fields, open alert, opened URLs,
// outward actions, the share sheets shown, the accessible tree a screen reader finds and
// what it was told to announce;
// appState (when set) is added under "app".
QJsonObject dumpRuntime(Runtime& rt, const std::function<QJsonObject()>& appState = {});

} // namespace platform
