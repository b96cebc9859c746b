#include "platform/input/textinput.h"

#include "platform/display/fonts.h"
#include "platform/scene/stage.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

std::vector<TextField*>& registry()
{
    static std::vector<TextField*> fields;
    return fields;
}

TextField* s_keyboardOwner = nullptr; // the field the keyboard types into

struct KeyboardKind {
    const char* name;
    Qt::InputMethodHints hints;
};

const KeyboardKind kKinds[] = {
    {"default", Qt::ImhNone},
    {"number", Qt::ImhDigitsOnly},
    {"decimal", Qt::ImhFormattedNumbersOnly},
    {"phone", Qt::ImhDialableCharactersOnly},
    {"url", Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText},
    {"email", Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText},
};

} // namespace

struct TextField::Impl : QObject {
    TextField* self;
    Stage& stage;
    QString name;
    QPointer<QLineEdit> edit;
    bool made = false;         // the widget, once made, is not made again after the view takes it
    QString text, placeholder; // the widget's, while there is none
    double x, y, w, h;
    QString kind = QStringLiteral("default");
    bool secure = false;
    QString family;
    double size = 17;
    QColor color = Qt::black;
    bool background = true;
    bool visible = true;

    Impl(TextField* s, Stage& st, const QString& n, double x_, double y_, double w_, double h_)
        : self(s)
        , stage(st)
        , name(n)
        , x(x_)
        , y(y_)
        , w(w_)
        , h(h_)
    {
    }

    void fire(EditPhase phase)
    {
        // The handler may destroy the field: keep what is needed on the stack.
        auto fn = self->onEditing;
        const QString t = self->text();
        if (fn)
            fn(EditEvent{phase, t});
    }

    // The phone has one keyboard: whoever takes it ends the editing of its last owner.
    void takeKeyboard()
    {
        if (s_keyboardOwner == self)
            return;
        if (TextField* previous = s_keyboardOwner)
            previous->m_impl->loseKeyboard();
        s_keyboardOwner = self;
        fire(EditPhase::Began);
    }

    void loseKeyboard()
    {
        if (s_keyboardOwner != self)
            return;
        s_keyboardOwner = nullptr;
        if (edit && edit->hasFocus())
            edit->clearFocus();
        showStart();
        fire(EditPhase::Ended);
    }

    // A line edit keeps its text scrolled to where the cursor was: a long domain would show
    // its tail, cut, in a field nobody is typing in. Such a field reads from the start.
    void showStart()
    {
        if (edit && s_keyboardOwner != self)
            edit->setCursorPosition(0);
    }

    double viewScale() const { return stage.contentToViewport(QRectF(0, 0, 100, 100)).height() / 100.0; }

    void place()
    {
        if (!edit)
            return;
        edit->setGeometry(stage.contentToViewport(QRectF(x, y, w, h)).toRect());
        edit->setFont(font());
    }

    QFont font() const
    {
        QFont f = family.isEmpty() ? QFont() : QFont(installedFamily(family));
        f.setPixelSize(std::max(1, int(std::lround(size * viewScale()))));
        return f;
    }

    void applyPalette()
    {
        if (!edit)
            return;
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, color);
        if (!background)
            p.setColor(QPalette::Base, Qt::transparent);
        else
            p.setColor(QPalette::Base, edit->style()->standardPalette().color(QPalette::Base));
        edit->setPalette(p);
        edit->setFrame(background);
        edit->setAutoFillBackground(false);
    }

    void applyHints()
    {
        if (!edit)
            return;
        Qt::InputMethodHints hints = Qt::ImhNone;
        for (const auto& k : kKinds)
            if (kind == QLatin1String(k.name))
                hints = k.hints;
        if (secure)
            hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
        edit->setInputMethodHints(hints);
        edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    }

    // A field is given its widget when it is first shown or asked for it: a screen makes its
    // fields hidden and shows the ones it needs, and each line edit made costs its start.
    QLineEdit* widget()
    {
        if (edit || made)
            return edit;
        QWidget* vp = stage.viewport();
        if (!vp)
            return nullptr;
        made = true;
        // A line edit lays out its empty text in its parent's font as it is made: in the
        // field's own font, that is one the field draws in anyway instead of one more to load.
        vp->setFont(font());
        edit = new QLineEdit(vp);
        edit->installEventFilter(this);
        vp->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString&) { fire(EditPhase::Edited); });
        QObject::connect(edit, &QLineEdit::returnPressed, this, [this] { fire(EditPhase::Submitted); });
        applyHints();
        applyPalette();
        place();
        edit->setPlaceholderText(std::exchange(placeholder, QString()));
        edit->setText(std::exchange(text, QString()));
        showStart();
        edit->raise();
        edit->setVisible(visible);
        return edit;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (edit && watched == edit) {
            if (e->type() == QEvent::FocusIn) {
                takeKeyboard();
            } else if (e->type() == QEvent::FocusOut) {
                // Switching windows or opening a menu keeps the keyboard on a phone.
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    loseKeyboard();
            }
        } else if (e->type() == QEvent::Resize) {
            place();
        }
        return false;
    }
};

TextField::TextField(Stage& stage, const QString& name, double x, double y, double w, double h, bool visible)
    : m_impl(std::make_unique<Impl>(this, stage, name, x, y, w, h))
{
    m_impl->visible = visible;
    if (visible)
        m_impl->widget();
    registry().push_back(this);
}

TextField::~TextField()
{
    // No Ended event: the owner is destroying the field and must not hear from it.
    if (s_keyboardOwner == this)
        s_keyboardOwner = nullptr;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (QLineEdit* e = m_impl->edit) {
        e->removeEventFilter(m_impl.get());
        delete e;
    }
}

QString TextField::name() const
{
    return m_impl->name;
}
void TextField::setName(const QString& name)
{
    m_impl->name = name;
}

void TextField::setPosition(double x, double y)
{
    m_impl->x = x;
    m_impl->y = y;
    m_impl->place();
}

void TextField::setSize(double w, double h)
{
    m_impl->w = w;
    m_impl->h = h;
    m_impl->place();
}

double TextField::x() const
{
    return m_impl->x;
}
double TextField::y() const
{
    return m_impl->y;
}
double TextField::width() const
{
    return m_impl->w;
}
double TextField::height() const
{
    return m_impl->h;
}

void TextField::setKeyboard(const QString& kind)
{
    m_impl->kind = QStringLiteral("default");
    for (const auto& k : kKinds)
        if (kind == QLatin1String(k.name))
            m_impl->kind = kind;
    m_impl->applyHints();
}

QString TextField::keyboard() const
{
    return m_impl->kind;
}

void TextField::setSecure(bool on)
{
    m_impl->secure = on;
    m_impl->applyHints();
}

bool TextField::isSecure() const
{
    return m_impl->secure;
}

void TextField::setPlaceholder(const QString& hint)
{
    if (m_impl->edit)
        m_impl->edit->setPlaceholderText(hint);
    else if (!m_impl->made)
        m_impl->placeholder = hint;
}

QString TextField::placeholder() const
{
    return m_impl->edit ? m_impl->edit->placeholderText() : m_impl->placeholder;
}

void TextField::setFont(const QString& family, double size)
{
    m_impl->family = family;
    m_impl->size = size;
    m_impl->place();
}

QString TextField::fontFamily() const
{
    return m_impl->family;
}
double TextField::fontSize() const
{
    return m_impl->size;
}

void TextField::setTextColor(const QColor& c)
{
    m_impl->color = c;
    m_impl->applyPalette();
}

QColor TextField::textColor() const
{
    return m_impl->color;
}

void TextField::setHasBackground(bool on)
{
    m_impl->background = on;
    m_impl->applyPalette();
}

bool TextField::hasBackground() const
{
    return m_impl->background;
}

void TextField::setVisible(bool on)
{
    m_impl->visible = on;
    if (QLineEdit* edit = on ? m_impl->widget() : m_impl->edit.data())
        edit->setVisible(on);
    if (!on)
        m_impl->loseKeyboard(); // a hidden widget has no focus in a window either
}

bool TextField::isVisible() const
{
    return m_impl->visible;
}

QString TextField::text() const
{
    return m_impl->edit ? m_impl->edit->text() : m_impl->text;
}

void TextField::setText(const QString& t)
{
    if (m_impl->edit) {
        m_impl->edit->setText(t); // setText does not emit textEdited
        m_impl->showStart();
    } else if (!m_impl->made) {
        m_impl->text = t;
    }
}

void TextField::setFocus(bool on)
{
    if (on) {
        if (QLineEdit* edit = m_impl->widget())
            edit->setFocus(Qt::OtherFocusReason);
        m_impl->takeKeyboard(); // without a window the widget gets no focus event
    } else {
        m_impl->loseKeyboard();
    }
}

bool TextField::hasFocus() const
{
    return s_keyboardOwner == this;
}

void TextField::dismissKeyboard()
{
    if (TextField* f = s_keyboardOwner)
        f->setFocus(false);
}

void TextField::simulateTyping(const QString& t)
{
    setFocus(true);
    if (m_impl->edit)
        m_impl->edit->setText(t);
    else if (!m_impl->made)
        m_impl->text = t;
    m_impl->fire(EditPhase::Edited);
}

void TextField::submit()
{
    m_impl->fire(EditPhase::Submitted);
}

std::vector<TextField*> TextField::all()
{
    return registry();
}

TextField* TextField::find(const QString& name, int k)
{
    int seen = 0;
    for (TextField* f : registry()) {
        if (f->name() != name)
            continue;
        if (k == 0 ? f->isVisible() : ++seen == k)
            return f;
    }
    return nullptr;
}

QLineEdit* TextField::widget() const
{
    return m_impl->widget();
}

} // namespace platform
