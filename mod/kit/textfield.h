#pragma once
// The text field registry `textfield` and its fields `InputField`: a native input field
// with a clear button beside it, found, shown and hidden by name. Native fields float above
// everything drawn, so screens hide them whenever something covers them; every registry
// operation that shows or hides fields also dismisses the keyboard.
#include "mod/app/device_predicates.h"
#include "platform/display/display.h"
#include "platform/core/hook.h"
#include "platform/input/textinput.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mod {

class TextFieldRegistry;

// What a field is made with (TextFieldRegistry::create); what is left out takes its default.
struct TextfieldOptions {
    std::optional<double> x, y, width, height;
    std::optional<QString> font;
    std::optional<double> fontSize;
    std::optional<QString> inputType; // "url", "default", "email", ...
    std::optional<bool> hasBackground;
    std::optional<QString> placeholder;
    std::optional<QString> spokenName;      // what a screen reader calls the field ("e-mail")
    std::function<void()> listenerOnSubmit; // runs on submit of a non-empty text
};

class InputField {
public:
    InputField(TextFieldRegistry& parent, int i, const QString& name, const TextfieldOptions& options);
    ~InputField();
    InputField(const InputField&) = delete;
    InputField& operator=(const InputField&) = delete;

    // Sets the text; the clear button shows exactly when it is not empty.
    void text(const QString& value);
    QString text() const;
    // Shows or hides the native field and the clear button's group together.
    void isVisible(bool on);
    bool visible() const;
    void focus();
    void isSecure(bool on);
    // Removes the native field and the clear button's group.
    void destroy();

    int i;
    TextFieldRegistry* parent;
    QString name;
    double x = 0, y = 0, width = 100, height = 30;
    double xField = 0, yField = 0, widthField = 100, heightField = 30;
    QString font;
    double fontSize = 17;
    QString inputType = QStringLiteral("url");
    bool hasBackground = false;
    QString placeholder;
    std::function<void()> listenerOnSubmit;

    std::unique_ptr<platform::TextField> newTextfield;
    QPointer<platform::Image> deleteButton; // the clear button (`delete` is a keyword)
    QPointer<platform::Group> group;        // holds the clear button; screens insert it

private:
    void onEditing(const platform::EditEvent& e);
    bool onClearTouch(const platform::TouchEvent& e);
    void showClear(bool on);

    std::shared_ptr<bool> m_alive; // false once the field is gone, for actions that remove it
    bool m_inEvent = false;        // inside the submit action of its own native field
};

class TextFieldRegistry {
public:
    TextFieldRegistry(platform::Stage& stage, const Device& device, const Fonts& fonts);
    ~TextFieldRegistry();
    TextFieldRegistry(const TextFieldRegistry&) = delete;
    TextFieldRegistry& operator=(const TextFieldRegistry&) = delete;

    // A field got the keyboard; mod/app/wiring.cpp subscribes.
    platform::Hook<void()> editingBegan{"editingBegan"};

    // Makes a hidden field and appends it to the registry.
    InputField* create(const QString& name, const TextfieldOptions& options = {});
    // The first field of that name in registry order.
    InputField* field(const QString& name) const;
    void hideAll();
    void hide(const QString& name);
    // Shows every field of that name and hides all others.
    void onlyVisible(const QString& name);
    // Destroys every field of that name and drops it from the registry.
    void destroy(const QString& name);

    const std::vector<std::unique_ptr<InputField>>& fields() const { return m_fields; }

    platform::Stage& stage() const { return m_stage; }
    const Device& device() const { return m_device; }
    const Fonts& fonts() const { return m_fonts; }

private:
    platform::Stage& m_stage;
    const Device& m_device;
    const Fonts& m_fonts;
    std::vector<std::unique_ptr<InputField>> m_fields;
};

} // namespace mod
