/*
 * Tests the platform's text field, which keeps its own name, text, position and keyboard state and
 * shows them through a QLineEdit on the stage's viewport. The fixture's fields write their edit
 * events to a shared log, so a test acts through the field, the widget or Qt's focus and then
 * compares the whole sequence. Which field has the keyboard and the list behind find() and all()
 * are reached through static calls, so they span the fields alive at that moment. For that reason
 * fields are locals of a test and go before the stage they stand on.
 */
#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/scene/stage.h"
#include "platform/input/textinput.h"

#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

struct TextInputTest : ::testing::Test {
    // The stage is given the clock, so the clock has to be declared first.
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    std::vector<QString> log;

    std::unique_ptr<TextField> field(const QString& name)
    {
        auto f = std::make_unique<TextField>(stage, name, 30, 219, 184, 25);
        // The name is copied into the handler because the argument is gone by the time events
        // arrive. Entries read "name phase text", so an empty text leaves a trailing blank, as in
        // "seo began ".
        f->onEditing = [this, name](const EditEvent& e) {
            // Indexed by the number of the phase: the order must match the enumeration, with began
            // at 0 and ended at 3.
            static const char* phases[] = {"began", "edited", "submitted", "ended"};
            log.push_back(name + ' ' + phases[int(e.phase)] + ' ' + e.text);
        };
        return f;
    }

    static void key(QLineEdit* e, Qt::Key k, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        // Sent straight to the widget and handled before the call returns, so the log can be
        // checked at once. QLineEdit inserts the event's text and not the key code, which is why
        // letters pass both.
        QCoreApplication::sendEvent(e, &press);
    }
};

} // namespace

TEST_F(TextInputTest, EditingEventsComeInTheOrderAUserCausesThem)
{
    auto seo = field("seo");
    seo->setText("preset"); // the app's own text is no edit
    EXPECT_TRUE(log.empty());

    // Typing takes the keyboard by itself, so began comes first and still carries "preset"; the
    // typed text then replaces it as a whole.
    seo->simulateTyping("example.com");
    seo->submit();
    TextField::dismissKeyboard();
    TextField::dismissKeyboard(); // nobody has the keyboard any more: no second end
    EXPECT_EQ(log,
              (std::vector<QString>{"seo began preset", "seo edited example.com", "seo submitted example.com",
                                    "seo ended example.com"}));
}

TEST_F(TextInputTest, KeysTypedIntoTheWidgetAreEditsAndReturnSubmits)
{
    auto seo = field("seo");
    seo->setFocus(true);
    key(seo->widget(), Qt::Key_A, "a");
    key(seo->widget(), Qt::Key_B, "b");
    key(seo->widget(), Qt::Key_Return);
    // There is no "ended" entry: at this level Return submits but leaves the keyboard with the
    // field.
    EXPECT_EQ(log, (std::vector<QString>{"seo began ", "seo edited a", "seo edited ab", "seo submitted ab"}));
}

TEST_F(TextInputTest, OneKeyboardAtATime)
{
    auto mail = field("mail");
    auto password = field("password");
    mail->setFocus(true);
    password->setFocus(true);
    EXPECT_FALSE(mail->hasFocus());
    EXPECT_TRUE(password->hasFocus());
    password->setVisible(false); // a hidden field is no longer edited
    EXPECT_FALSE(password->hasFocus());
    // The old field's end is reported before the new field's beginning.
    EXPECT_EQ(log, (std::vector<QString>{"mail began ", "mail ended ", "password began ", "password ended "}));

    mail->setFocus(true);
    log.clear();
    // The field goes while it has the keyboard, so the record of who has it must be cleared too;
    // otherwise the dismissal below would reach a deleted object.
    mail.reset(); // a destroyed field tells nobody
    EXPECT_TRUE(log.empty());
    TextField::dismissKeyboard();
    EXPECT_TRUE(log.empty());
}

TEST_F(TextInputTest, RegistryFindsFieldsByNameInCreationOrder)
{
    auto seo = field("seo");
    auto first = field("comparison");
    auto second = field("comparison");
    // Numbers count from 1 among fields of the same name. Without a number, the first visible one
    // is returned.
    EXPECT_EQ(TextField::find("comparison", 1), first.get());
    EXPECT_EQ(TextField::find("comparison", 2), second.get());
    EXPECT_EQ(TextField::find("comparison", 3), nullptr);
    EXPECT_EQ(TextField::find("comparison"), first.get()); // first visible
    first->setVisible(false);
    EXPECT_EQ(TextField::find("comparison"), second.get());
    second->setVisible(false);
    EXPECT_EQ(TextField::find("comparison"), nullptr);
    EXPECT_EQ(TextField::find("comparison", 2), second.get()); // #K ignores visibility

    first.reset();
    EXPECT_EQ(TextField::all(), (std::vector<TextField*>{seo.get(), second.get()}));
    // Numbers are not fixed to a field: with the first gone, the second moves up from 2 to 1.
    EXPECT_EQ(TextField::find("comparison", 1), second.get());
}

TEST_F(TextInputTest, TheWidgetFollowsTheFieldOnTheView)
{
    auto f = field("login");
    QLineEdit* e = f->widget();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->parentWidget(), stage.viewport());
    EXPECT_EQ(e->geometry(), stage.contentToViewport(QRectF(30, 219, 184, 25)).toRect());
    f->setPosition(152, 100);
    f->setSize(62, 30);
    EXPECT_EQ(e->geometry(), stage.contentToViewport(QRectF(152, 100, 62, 30)).toRect());

    f->setFont("Arial", 17);
    // Viewport pixels per content point, measured on a 100 point square. At two pixels a point the
    // font of 17 becomes 34 pixels.
    const double scale = stage.contentToViewport(QRectF(0, 0, 100, 100)).height() / 100;
    EXPECT_EQ(e->font().pixelSize(), qRound(17 * scale));

    f->setSecure(true);
    f->setPlaceholder("password");
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(e->inputMethodHints() & Qt::ImhSensitiveData);
    EXPECT_EQ(e->placeholderText(), "password");
    f->setVisible(false);
    EXPECT_TRUE(e->isHidden());
}

// A screen makes its fields hidden and shows those it needs: a hidden one has no widget yet,
// answers with what it was given, and its widget, made when it is shown, carries all of it.
TEST_F(TextInputTest, AFieldMadeHiddenGetsItsWidgetWhenShown)
{
    TextField hidden(stage, "comparison", 152, 100, 62, 30, false);
    hidden.setPlaceholder("url2");
    hidden.setText("example.org");
    hidden.setFont("Arial", 17);
    hidden.setSecure(true);
    // Looks on the viewport itself, which is empty at the start because the stage is new for each
    // test.
    EXPECT_TRUE(stage.viewport()->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(hidden.text(), "example.org");
    EXPECT_EQ(hidden.placeholder(), "url2");
    EXPECT_FALSE(hidden.isVisible());

    hidden.setVisible(true);
    const QList<QLineEdit*> made = stage.viewport()->findChildren<QLineEdit*>();
    ASSERT_EQ(made.size(), 1);
    QLineEdit* e = made.first();
    EXPECT_EQ(hidden.widget(), e);
    EXPECT_FALSE(e->isHidden());
    EXPECT_EQ(e->text(), "example.org");
    EXPECT_EQ(e->placeholderText(), "url2");
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    EXPECT_EQ(e->geometry(), stage.contentToViewport(QRectF(152, 100, 62, 30)).toRect());
    const double scale = stage.contentToViewport(QRectF(0, 0, 100, 100)).height() / 100;
    EXPECT_EQ(e->font().pixelSize(), qRound(17 * scale));

    // Focused while hidden, a field is given its widget too; typing reaches it.
    TextField other(stage, "mail", 30, 219, 184, 25, false);
    // Nobody calls setVisible here; taking the keyboard is enough to have the widget made.
    other.simulateTyping("a@b.example");
    ASSERT_TRUE(other.widget());
    EXPECT_EQ(other.widget()->text(), "a@b.example");
    EXPECT_TRUE(other.hasFocus());
}

TEST_F(TextInputTest, KeyboardKindsBecomeInputHints)
{
    const struct {
        const char* kind;
        Qt::InputMethodHints hint;
    } cases[] = {
        {"default", Qt::ImhNone},
        {"number", Qt::ImhDigitsOnly},
        {"decimal", Qt::ImhFormattedNumbersOnly},
        {"phone", Qt::ImhDialableCharactersOnly},
        {"url", Qt::ImhUrlCharactersOnly},
        {"email", Qt::ImhEmailCharactersOnly},
        {"emoji", Qt::ImhNone}, // unknown kinds fall back to the default keyboard
    };
    // One field goes through the whole table, so each kind must also clear the hints of the one
    // before: "emoji" has to wipe what "email" set.
    auto f = field("x");
    for (const auto& c : cases) {
        f->setKeyboard(c.kind);
        const auto hints = f->widget()->inputMethodHints();
        // ImhNone is zero and a bit test against it would fail for any hints, so this case needs
        // equality.
        if (c.hint == Qt::ImhNone)
            EXPECT_EQ(hints, Qt::ImhNone) << c.kind;
        else
            EXPECT_TRUE(hints & c.hint) << c.kind;
    }
    // After the unknown "emoji" the field reports the kind it fell back to, not the one it was
    // given.
    EXPECT_EQ(f->keyboard(), "default");
}

TEST(TextInputWindow, QtFocusAndOurOwnBookkeepingGiveEachEventOnce)
{
    Clock clock;
    Stage stage(nativeTestDevice(), clock, false);
    QApplication::setActiveWindow(stage.view()); // offscreen windows are not activated by themselves
    std::vector<QString> log;
    TextField a(stage, "a"), b(stage, "b");
    // Entries are the name and the phase number: "a0" is a began, "a3" is a ended.
    for (TextField* f : {&a, &b})
        f->onEditing = [&log, f](const EditEvent& e) { log.push_back(f->name() + QString::number(int(e.phase))); };
    a.setFocus(true);
    b.setFocus(true);
    EXPECT_EQ(QApplication::focusWidget(), b.widget());
    TextField::dismissKeyboard();
    EXPECT_NE(QApplication::focusWidget(), b.widget());
    a.setFocus(true);
    // Focus moves through Qt and not through the field's own calls, and the field must still
    // notice and end its editing.
    stage.view()->setFocus(Qt::MouseFocusReason); // a click beside the field
    EXPECT_FALSE(a.hasFocus());
    // A focus change can be noticed both by the field's own call and by Qt's focus event, yet each
    // beginning and end appears once.
    EXPECT_EQ(log, (std::vector<QString>{"a0", "a3", "b0", "b3", "a0", "a3"}));
}

// A long text in a narrow field shows its start whenever nobody types into it: set by the app,
// or left by the user; while typing, the cursor (at the end) stays in view.
TEST_F(TextInputTest, AFieldWithoutTheKeyboardShowsItsTextFromTheStart)
{
    auto url1 = field("comparison");
    const QString longDomain = QStringLiteral("en.wikipedia-example-domain.org");
    url1->setText(longDomain);
    // QLineEdit::setText leaves the cursor at the end, so 0 means the field moved it back.
    EXPECT_EQ(url1->widget()->cursorPosition(), 0) << "set by the app";
    url1->simulateTyping(longDomain + "x");
    // The domain has 31 characters, and with the added "x" the cursor stands at 32.
    EXPECT_EQ(url1->widget()->cursorPosition(), longDomain.size() + 1) << "typing";
    TextField::dismissKeyboard();
    EXPECT_EQ(url1->widget()->cursorPosition(), 0) << "left by the user";

    auto hidden = std::make_unique<TextField>(stage, QStringLiteral("comparison"), 152, 219, 62, 25, false);
    hidden->setText(longDomain);
    hidden->setVisible(true);
    EXPECT_EQ(hidden->widget()->cursorPosition(), 0) << "given its widget when shown";
}
