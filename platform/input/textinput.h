#pragma once
// A native single-line text field floating above the drawn content, as on a phone: a
// widget over the stage's view, placed where its content points map to. Every live field
// is listed in a process-wide registry in creation order, so the automation runner can
// find "the K-th field named NAME".
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace platform {

class Stage;

enum class EditPhase { Began, Edited, Submitted, Ended };

struct EditEvent {
    EditPhase phase;
    QString text; // the field's text after the event
};

class TextField {
public:
    // x, y: top left corner; w, h: size; all in content points. A field made hidden gets
    // its widget once it is shown.
    TextField(Stage& stage, const QString& name, double x = 0, double y = 0, double w = 100, double h = 30,
              bool visible = true);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    QString name() const;
    void setName(const QString& name);

    void setPosition(double x, double y);
    void setSize(double w, double h);
    double x() const;
    double y() const;
    double width() const;
    double height() const;

    // "default", "number", "decimal", "phone", "url" or "email"; anything else is "default".
    void setKeyboard(const QString& kind);
    QString keyboard() const;
    void setSecure(bool on); // masked entry
    bool isSecure() const;
    void setPlaceholder(const QString& hint);
    QString placeholder() const;
    // font: a family of the font table; size in content points, scaled with the view.
    void setFont(const QString& family, double size);
    QString fontFamily() const;
    double fontSize() const;
    void setTextColor(const QColor& c);
    QColor textColor() const;
    void setHasBackground(bool on);
    bool hasBackground() const;

    void setVisible(bool on); // hiding a field that is being edited ends its editing
    bool isVisible() const;

    QString text() const;
    void setText(const QString& t); // no editing event

    // Editing events in the order a user causes them: Began when the field gets the
    // keyboard, Edited on every change by the user, Submitted on Return, Ended when the
    // field loses the keyboard.
    std::function<void(const EditEvent&)> onEditing;

    // Gives the field the keyboard (ending the editing of any other field) or takes it away.
    void setFocus(bool on);
    bool hasFocus() const;
    // Takes the keyboard away from every field.
    static void dismissKeyboard();

    // As if the user focused the field and typed: the text becomes t, firing Began (when the
    // field had no keyboard yet) and Edited.
    void simulateTyping(const QString& t);
    // As if the user pressed Return.
    void submit();

    // Live fields in creation order.
    static std::vector<TextField*> all();
    // The k-th (1-based) field of that name in creation order; with k = 0 the first visible
    // one. nullptr when there is none.
    static TextField* find(const QString& name, int k = 0);

    // Made when the field is first shown, focused or asked for it; null once the stage's
    // view is gone.
    QLineEdit* widget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
