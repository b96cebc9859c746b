#include "mod/kit/textfield.h"

#include "platform/core/clock.h"
#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"

#include <algorithm>
#include <iterator>

namespace mod {

namespace {

const QString ClearImage = QStringLiteral("data/img/close.png");
constexpr double ClearSize = 22;

} // namespace

InputField::InputField(TextFieldRegistry& registry, int index, const QString& fieldName, const TextfieldOptions& o)
    : i(index)
    , parent(&registry)
    , name(fieldName)
    , x(o.x.value_or(0))
    , y(o.y.value_or(0))
    , width(o.width.value_or(100))
    , height(o.height.value_or(30))
    , font(o.font.value_or(registry.fonts().defaultFont))
    , fontSize(o.fontSize.value_or(17))
    , inputType(o.inputType.value_or(QStringLiteral("url")))
    , hasBackground(o.hasBackground.value_or(false))
    , placeholder(o.placeholder.value_or(QString()))
    , listenerOnSubmit(o.listenerOnSubmit)
    , m_alive(std::make_shared<bool>(true))
{
    const Device& device = registry.device();
    xField = x;
    yField = y;
    widthField = width;
    heightField = height;
    double typedSize = fontSize;
    if (device.android) {
        // Android draws the text smaller and lower in a field of the same height: a taller
        // field lifted by a quarter of its height keeps the text on the given row.
        if (!device.xxhdpi)
            typedSize -= 2;
        heightField = height * 2;
        yField = y - heightField / 4;
    } else if (device.iphone3 || device.iphone4 || device.iphone5) {
        yField = y - 1;
    }

    // Made hidden: its widget is made once the screen shows it, where it then stands.
    newTextfield
        = std::make_unique<platform::TextField>(registry.stage(), name, xField, yField, widthField, heightField, false);
    newTextfield->setFont(font, typedSize);
    newTextfield->setKeyboard(inputType);
    newTextfield->setHasBackground(hasBackground);
    newTextfield->setPlaceholder(placeholder);
    newTextfield->onEditing = [this](const platform::EditEvent& e) { onEditing(e); };

    group = new platform::Group();
    deleteButton = new platform::Image(ClearImage, ClearSize, ClearSize, group);
    deleteButton->setAnchor(0, 0);
    deleteButton->setPosition(x + width, y);
    // Hidden but touchable: a touch where the button would be still focuses the field.
    deleteButton->setAlpha(0);
    deleteButton->setHitTestable(true);
    // A screen with two fields has two of these: each says whose text it clears.
    platform::setAccessible(deleteButton, platform::AccessibleRole::Button,
                            o.spokenName ? "Clear " + *o.spokenName : QStringLiteral("Clear text"));
    deleteButton->onTouch = [this](const platform::TouchEvent& e) { return onClearTouch(e); };
    group->setVisible(false);
}

InputField::~InputField()
{
    *m_alive = false;
    destroy();
}

void InputField::text(const QString& value)
{
    if (newTextfield)
        newTextfield->setText(value);
    showClear(!value.isEmpty());
}

QString InputField::text() const
{
    return newTextfield ? newTextfield->text() : QString();
}

void InputField::isVisible(bool on)
{
    if (newTextfield)
        newTextfield->setVisible(on);
    if (group)
        group->setVisible(on);
}

bool InputField::visible() const
{
    return newTextfield && newTextfield->isVisible();
}

void InputField::focus()
{
    if (newTextfield)
        newTextfield->setFocus(true);
}

void InputField::isSecure(bool on)
{
    if (newTextfield)
        newTextfield->setSecure(on);
}

void InputField::destroy()
{
    if (newTextfield) {
        newTextfield->onEditing = nullptr;
        if (m_inEvent) {
            // The native widget is still delivering the event that led here (a submit
            // that closes the screen); it is let go on the next frame instead of under
            // its own feet.
            newTextfield->setVisible(false);
            std::shared_ptr<platform::TextField> held(newTextfield.release());
            parent->stage().clock().timer(0, [held] {});
        }
        newTextfield.reset();
    }
    if (group)
        group->removeSelf();
}

void InputField::showClear(bool on)
{
    if (deleteButton)
        deleteButton->setAlpha(on ? 1 : 0);
}

void InputField::onEditing(const platform::EditEvent& e)
{
    switch (e.phase) {
    case platform::EditPhase::Began:
        parent->editingBegan();
        if (!e.text.isEmpty())
            showClear(true);
        break;
    case platform::EditPhase::Edited:
        showClear(!e.text.isEmpty());
        break;
    case platform::EditPhase::Submitted: {
        platform::TextField::dismissKeyboard();
        if (e.text.isEmpty() || !listenerOnSubmit)
            break;
        // The action may destroy this field (and the screen it sits on).
        const std::function<void()> action = listenerOnSubmit;
        const std::shared_ptr<bool> alive = m_alive;
        m_inEvent = true;
        action();
        if (*alive)
            m_inEvent = false;
        break;
    }
    case platform::EditPhase::Ended:
        break;
    }
}

bool InputField::onClearTouch(const platform::TouchEvent& e)
{
    if (e.phase == platform::TouchPhase::Began) {
        if (deleteButton && deleteButton->alpha() > 0) {
            if (newTextfield)
                newTextfield->setText(QString());
            showClear(false);
        }
        focus();
    }
    return true;
}

TextFieldRegistry::TextFieldRegistry(platform::Stage& stage, const Device& device, const Fonts& fonts)
    : m_stage(stage)
    , m_device(device)
    , m_fonts(fonts)
{
}

TextFieldRegistry::~TextFieldRegistry() = default;

InputField* TextFieldRegistry::create(const QString& name, const TextfieldOptions& options)
{
    const int index = int(m_fields.size());
    m_fields.push_back(std::make_unique<InputField>(*this, index, name, options));
    return m_fields.back().get();
}

InputField* TextFieldRegistry::field(const QString& name) const
{
    for (const auto& f : m_fields)
        if (f->name == name)
            return f.get();
    return nullptr;
}

void TextFieldRegistry::hideAll()
{
    for (const auto& f : m_fields)
        f->isVisible(false);
    platform::TextField::dismissKeyboard();
}

void TextFieldRegistry::hide(const QString& name)
{
    for (const auto& f : m_fields)
        if (f->name == name)
            f->isVisible(false);
    platform::TextField::dismissKeyboard();
}

void TextFieldRegistry::onlyVisible(const QString& name)
{
    for (const auto& f : m_fields)
        f->isVisible(f->name == name);
    platform::TextField::dismissKeyboard();
}

void TextFieldRegistry::destroy(const QString& name)
{
    // Taken out of the registry first, so a field's own teardown never sees it half-erased.
    std::vector<std::unique_ptr<InputField>> gone;
    auto keep
        = std::stable_partition(m_fields.begin(), m_fields.end(), [&name](const auto& f) { return f->name != name; });
    std::move(keep, m_fields.end(), std::back_inserter(gone));
    m_fields.erase(keep, m_fields.end());
    gone.clear();
    platform::TextField::dismissKeyboard();
}

} // namespace mod
