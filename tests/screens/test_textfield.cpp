/*
 * Exercises named input fields that pair a native text field with a group and a clear button,
 * together with the registry that creates, shows, hides and destroys them by name. Except for the
 * last test, which needs a whole app, a Fields fixture builds a shell for one device profile and
 * the fields are made through its registry. Input then comes from registry calls, from typing and
 * submits simulated on the native field, or from taps on the stage. Results are read from the
 * field, its button and TextField::all(), a static list not tied to one registry, so fields must
 * be gone before the next test counts them.
 */
#include "screens/shell_harness.h"
#include "screens/test_shell_harness.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/device_predicates.h"
#include "mod/kit/textfield.h"

#include <gtest/gtest.h>

using mod::InputField;
using mod::TextfieldOptions;
using mod::TextFieldRegistry;
using platform::TextField;

namespace {

struct Fields {
    explicit Fields(const QString& profile = QStringLiteral("iphone5"))
        : shell(profile)
        , device(mod::Device::from(shell.rt.stage->device()))
        , fonts(mod::Fonts::forDevice(device))
        , registry(*shell.rt.stage, device, fonts)
        , screen(new platform::Group(shell.rt.stage->root()))
    {
        registry.editingBegan = [] {}; // no app, no Android menu
    }
    // The destructor body runs before the members are destroyed, so the screen leaves the stage
    // while the registry and the shell still exist.
    ~Fields()
    {
        if (screen)
            screen->removeSelf();
    }

    InputField* make(const QString& name, TextfieldOptions o = {})
    {
        // x alone decides: when it tests false, all four values are overwritten, even a y or width
        // the caller gave. With {.x = 152, .y = 219} nothing is filled in, and width and height
        // stay as TextfieldOptions has them.
        if (!o.x)
            o.x = 30, o.y = 219, o.width = 184, o.height = 25;
        InputField* f = registry.create(name, o);
        // The registry does not put the group on this screen, so it is done here; the tests count
        // on it when they look at the screen's children.
        screen->insert(f->group);
        return f;
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& f : registry.fields())
            out << f->name;
        return out;
    }
    // Judged by alpha and not by visibility, because a button at alpha 0 still takes touches while
    // its field is shown.
    static bool clearShows(const InputField* f) { return f->deleteButton->alpha() > 0; }
    static bool anyFocus()
    {
        for (TextField* t : TextField::all())
            if (t->hasFocus())
                return true;
        return false;
    }

    // Members are built in the order declared: the device comes from the shell's stage, the fonts
    // from the device, and the registry needs all three. Reordering them would hand an unbuilt
    // member to the next one. Destruction runs backwards, so the registry goes before the stage it
    // refers to.
    ShellRuntime shell;
    mod::Device device;
    mod::Fonts fonts;
    TextFieldRegistry registry;
    // A QPointer becomes null when the group is deleted elsewhere, which is what the destructor
    // checks for.
    QPointer<platform::Group> screen;
};

} // namespace

TEST(Textfield, NewFieldHasTheDefaultsAndStaysHiddenUntilShown)
{
    Fields h;
    // Made on the registry directly, since make() would fill in a position and size and cover up
    // the defaults.
    InputField* f = h.registry.create(QStringLiteral("seo"));
    EXPECT_EQ(f->width, 100);
    EXPECT_EQ(f->height, 30);
    EXPECT_EQ(f->fontSize, 17);
    EXPECT_EQ(f->inputType, "url");
    EXPECT_EQ(f->font, h.fonts.defaultFont);
    EXPECT_FALSE(f->newTextfield->hasBackground());
    EXPECT_EQ(f->newTextfield->keyboard(), "url");
    EXPECT_FALSE(f->newTextfield->isVisible());
    EXPECT_FALSE(f->group->isVisible());
    ASSERT_TRUE(f->deleteButton);
    EXPECT_EQ(f->deleteButton->path(), "data/img/close.png");
    EXPECT_EQ(f->deleteButton->contentBounds(), QRectF(100, 0, 22, 22)); // right next to the field

    h.registry.onlyVisible(QStringLiteral("seo"));
    EXPECT_TRUE(f->newTextfield->isVisible());
    EXPECT_TRUE(f->group->isVisible());
}

TEST(Textfield, RegistryOperationsByNameAlwaysDismissTheKeyboard)
{
    Fields h;
    InputField* seo = h.make(QStringLiteral("seo"));
    InputField* first = h.make(QStringLiteral("comparison"));
    // Shares its name with the field before it: a lookup by name gives the one made first, while
    // onlyVisible and destroy act on both.
    InputField* second = h.make(QStringLiteral("comparison"), {.x = 152, .y = 219});
    InputField* login = h.make(QStringLiteral("login"));
    EXPECT_EQ(h.registry.field(QStringLiteral("comparison")), first);
    EXPECT_EQ(h.registry.field(QStringLiteral("nobody")), nullptr);

    const auto visible = [&] {
        QStringList out;
        // A field counts as "on" when both the field and its group are visible; one of the two is
        // not enough.
        for (InputField* f : {seo, first, second, login})
            out << (f->visible() && f->group->isVisible() ? "on" : "off");
        return out.join(' ');
    };
    // Each step runs with a field holding the keyboard, which the step must take away.
    struct Step {
        std::function<void()> op;
        const char* expected;
    } steps[] = {
        {[&] { h.registry.onlyVisible(QStringLiteral("comparison")); }, "off on on off"},
        {[&] { h.registry.onlyVisible(QStringLiteral("nobody")); }, "off off off off"},
        {[&] { h.registry.onlyVisible(QStringLiteral("seo")); }, "on off off off"},
        {[&] { h.registry.hide(QStringLiteral("nobody")); }, "on off off off"},
        {[&] { h.registry.hide(QStringLiteral("seo")); }, "off off off off"},
        {[&] {
             seo->isVisible(true), login->isVisible(true);
             h.registry.hideAll();
         },
         "off off off off"},
        {[&] { h.registry.destroy(QStringLiteral("nobody")); }, "on off off off"},
    };
    // Visibility carries over from one step to the next, except that seo is switched on again
    // before each. That is why hiding or destroying the unknown "nobody" leaves "on off off off",
    // and why onlyVisible with an unknown name has something to hide.
    for (const Step& s : steps) {
        seo->isVisible(true);
        seo->focus();
        ASSERT_TRUE(Fields::anyFocus());
        s.op();
        EXPECT_EQ(visible(), s.expected);
        EXPECT_FALSE(Fields::anyFocus());
    }

    login->focus();
    // The field given the keyboard is not one of those destroyed, so the keyboard goes whichever
    // field holds it. Both fields of this name leave, 4 - 2 = 2, and the visible helper, which
    // still holds them, is not called after this.
    h.registry.destroy(QStringLiteral("comparison"));
    EXPECT_FALSE(Fields::anyFocus());
    EXPECT_EQ(h.names(), (QStringList{"seo", "login"}));
    EXPECT_EQ(TextField::all().size(), 2u);
    EXPECT_EQ(h.screen->numChildren(), 2); // their clear buttons went with them
    h.registry.onlyVisible(QStringLiteral("login"));
    EXPECT_TRUE(login->visible());
    EXPECT_FALSE(seo->visible());
    EXPECT_EQ(h.registry.field(QStringLiteral("comparison")), nullptr);
    h.registry.destroy(QStringLiteral("seo"));
    h.registry.destroy(QStringLiteral("login"));
    EXPECT_TRUE(h.registry.fields().empty());
    // Nothing is expected afterwards: the call just has to cope with an empty registry.
    h.registry.hideAll();
}

TEST(Textfield, ClearButtonFollowsTheText)
{
    Fields h;
    InputField* f = h.make(QStringLiteral("seo"));
    f->text(QStringLiteral("example.com")); // set while the field is hidden
    EXPECT_TRUE(Fields::clearShows(f));
    EXPECT_FALSE(f->group->isVisible());
    f->isVisible(true);
    EXPECT_TRUE(f->group->isVisible());
    f->text(QString());
    EXPECT_FALSE(Fields::clearShows(f));

    // The user's editing: the button shows with the first character and goes with the last.
    f->newTextfield->simulateTyping(QStringLiteral("a"));
    EXPECT_TRUE(Fields::clearShows(f));
    f->newTextfield->simulateTyping(QString());
    EXPECT_FALSE(Fields::clearShows(f));

    // Getting the keyboard with text already in the field shows the button too.
    TextField::dismissKeyboard();
    f->newTextfield->setText(QStringLiteral("kept")); // the platform's own set: no event
    EXPECT_FALSE(Fields::clearShows(f));
    // The keyboard was dismissed above because typing had left the field focused; without that,
    // this would not be a fresh gain of focus.
    f->focus();
    EXPECT_TRUE(Fields::clearShows(f));
}

TEST(Textfield, TouchOnTheClearButtonEmptiesOrOnlyFocuses)
{
    Fields h;
    InputField* f = h.make(QStringLiteral("seo"));
    f->isVisible(true);
    int beneath = 0;
    auto* under = new platform::Rect(320, 480);
    // Index 0 puts the rectangle beneath the field's group, so it hears a touch when the button
    // lets it through.
    h.screen->insert(0, under);
    under->setAnchor(0, 0);
    under->onTouch = [&beneath](const platform::TouchEvent& e) {
        // Adds 1 for Began and 0 for other phases, so one tap counts once.
        beneath += e.phase == platform::TouchPhase::Began;
        return true;
    };
    // The field ends at x 30 + 184 = 214 and the button is 22 square, so the centre is (225, 230).
    const QPointF button = f->deleteButton->contentBounds().center();

    // Hidden: the place still takes the touch and only focuses the field.
    f->newTextfield->setText(QStringLiteral("typed"));
    h.shell.tap(button.x(), button.y());
    EXPECT_EQ(f->text(), "typed");
    EXPECT_TRUE(f->newTextfield->hasFocus());

    f->text(QStringLiteral("example.com"));
    // Without the keyboard beforehand, having it after the tap shows that the tap brought it.
    TextField::dismissKeyboard();
    h.shell.tap(button.x(), button.y());
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(Fields::clearShows(f));
    EXPECT_TRUE(f->newTextfield->hasFocus());
    EXPECT_EQ(beneath, 0); // consumed

    // A hidden field's button takes nothing.
    f->isVisible(false);
    h.shell.tap(button.x(), button.y());
    // The same tap now reaches the rectangle, which also shows that its count of 0 above was not
    // for want of a working handler.
    EXPECT_EQ(beneath, 1);
}

TEST(Textfield, SubmitRunsTheActionOnlyForText)
{
    Fields h;
    int submitted = 0, menuClosed = 0;
    h.registry.editingBegan = [&menuClosed] { ++menuClosed; };
    InputField* f = h.make(QStringLiteral("seo"), {.listenerOnSubmit = [&submitted] { ++submitted; }});
    f->isVisible(true);

    f->focus();
    EXPECT_EQ(menuClosed, 1); // getting the keyboard closes the Android menu
    // With no text the action is skipped, yet the keyboard is still given up.
    f->newTextfield->submit();
    EXPECT_EQ(submitted, 0);
    EXPECT_FALSE(f->newTextfield->hasFocus());

    f->newTextfield->simulateTyping(QStringLiteral("example.com"));
    f->newTextfield->submit();
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(f->newTextfield->hasFocus());
}

TEST(Textfield, SubmitActionMayDestroyItsOwnField)
{
    Fields h;
    InputField* other = h.make(QStringLiteral("other"));
    InputField* f
        = h.make(QStringLiteral("login"), {.listenerOnSubmit = [&h] { h.registry.destroy(QStringLiteral("login")); }});
    f->isVisible(true);
    f->newTextfield->simulateTyping(QStringLiteral("me@example.com"));
    // The action runs inside this call, so the field is destroyed while its own submit is still in
    // progress. The registry has forgotten it by the time the call returns; f must not be used
    // from here on.
    f->newTextfield->submit();
    EXPECT_EQ(h.names(), QStringList{"other"});
    EXPECT_EQ(h.registry.field(QStringLiteral("other")), other);
    h.shell.rt.clock.advance(100); // the native field is let go a frame later
    EXPECT_EQ(TextField::all().size(), 1u);
}

TEST(Textfield, PlatformCorrections)
{
    // Field at y 219, 184 by 25, font size 17.
    struct Case {
        const char* profile;
        // On Android the height doubles from 25 to 50 and y rises by half the gain, 219 - 12.5 =
        // 206.5, which keeps the middle of the row at 231.5. The first three iPhones move up by
        // one point instead.
        double yField, heightField, typedSize;
    } cases[] = {
        {"iphone3", 218, 25, 17},
        {"iphone4", 218, 25, 17},
        {"iphone5", 218, 25, 17},
        {"iphonex", 219, 25, 17},
        {"android-hdpi", 219 - 12.5, 50, 15},
        {"android-xxhdpi", 219 - 12.5, 50, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Fields h(QString::fromLatin1(c.profile));
        InputField* f = h.make(QStringLiteral("seo"));
        EXPECT_EQ(f->xField, 30);
        EXPECT_EQ(f->yField, c.yField);
        EXPECT_EQ(f->heightField, c.heightField);
        EXPECT_EQ(f->newTextfield->y(), c.yField);
        EXPECT_EQ(f->newTextfield->height(), c.heightField);
        EXPECT_EQ(f->newTextfield->width(), 184);
        EXPECT_EQ(f->newTextfield->fontSize(), c.typedSize);
        // The requested size stays on the field even where the native one is smaller, as with 15
        // on android-hdpi.
        EXPECT_EQ(f->fontSize, 17);
        // The clear button keeps to the given row.
        EXPECT_EQ(f->deleteButton->contentBounds().topLeft(), QPointF(214, 219));
    }
}

TEST(Textfield, GettingTheKeyboardClosesTheOpenAndroidMenuOfTheApp)
{
    // A whole app is used because Fields replaces editingBegan with an empty function, and here
    // the app's own link from registry to menu is under test.
    ShellApp app({}, QStringLiteral("android-hdpi"), QStringLiteral("device"));
    mod::AndroidMenu& menu = *app.shell().view().androidMenu;
    InputField* f = app.app.textfields->create(QStringLiteral("probe"), {.x = 30, .y = 219});
    f->isVisible(true);
    menu.show();
    ASSERT_TRUE(menu.isOpen());
    f->focus();
    EXPECT_FALSE(menu.isOpen());
    app.app.textfields->destroy(QStringLiteral("probe"));
}
