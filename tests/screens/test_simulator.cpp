// The simulator's window as a phone: alerts and the share sheet drawn over the screen and
// answered by mouse and keyboard, the keys that turn and suspend the phone, and the
// screen as the user sees it (framed, turned).
#include "test_native_app.h"

#include "platform/desktop/deviceframe.h"
#include "platform/desktop/phonedialog.h"
#include "platform/desktop/simulator.h"
#include "platform/display/display.h"
#include "platform/scene/runtime.h"

#include <QClipboard>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Phone {
    QTemporaryDir dir;
    FakeHttpClient http;
    std::unique_ptr<Runtime> rt;
    QStringList touches; // what reached the app's screen
    QStringList keys;    // what reached the app's key listeners

    explicit Phone(const char* profile, bool headless = false)
    {
        nativeTestApp();
        RuntimeOptions o;
        o.device = *deviceProfile(QString::fromLatin1(profile));
        o.headless = headless;
        o.documentsDir = dir.filePath("docs");
        o.temporaryDir = dir.filePath("tmp");
        rt = std::make_unique<Runtime>(o, http);
        const Stage& stage = *rt->stage;
        auto* screen = new Rect(stage.actualContentWidth(), stage.actualContentHeight(), stage.root());
        screen->setAnchor(0, 0);
        screen->setPosition(stage.screenOriginX(), stage.screenOriginY());
        screen->setFillColor(QColor(20, 60, 90));
        screen->onTouch = [this](const TouchEvent& e) {
            touches << QString::number(int(e.phase));
            return true;
        };
        rt->events.addKeyListener([this](const QString& k) {
            keys << k;
            return true;
        });
    }

    QWidget& viewport() const { return *rt->stage->viewport(); }
    // A device pixel of the portrait screen in the window, as the phone stands upright.
    QPointF inWindow(QPointF devicePixel) const { return devicePixel * rt->stage->windowScale(); }

    // A click where the system would deliver it: to the topmost widget under the point.
    void click(QPointF at)
    {
        QWidget* target = viewport().childAt(at.toPoint());
        if (!target)
            target = &viewport();
        const QPointF local = target->mapFrom(&viewport(), at.toPoint());
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, local, target->mapToGlobal(local), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        }
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, key, modifiers);
            QApplication::sendEvent(rt->stage->view(), &e);
        }
    }
};

} // namespace

TEST(Simulator, AlertsAreDrawnInThePlatformsStyleModalAndAnsweredByMouseAndKeyboard)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        Phone phone(profile);
        const DeviceInfo& device = phone.rt->stage->device();
        QStringList answers;
        auto ask = [&](const QString& title) {
            phone.rt->native->showAlert(title, "Are you sure?", {"No", "Yes"},
                                        [&answers, title](int b) { answers << title + ':' + QString::number(b); });
        };
        ask("Exit App");
        const PhoneDialog drawn = PhoneDialog::alert(device, phone.rt->native->openAlert());
        const QRectF no = drawn.buttonRect(0), yes = drawn.buttonRect(1), card = drawn.card();
        if (isAndroid(device)) {
            // Text buttons at the right of the card, the preferred one rightmost.
            EXPECT_LT(no.right(), yes.left());
            EXPECT_GT(no.left(), card.left() + card.width() / 3);
            EXPECT_NEAR(card.right() - yes.right(), card.width() * 0.03, card.width() * 0.02);
        } else {
            // Side by side, halving the centred card's width.
            EXPECT_DOUBLE_EQ(no.right(), yes.left());
            EXPECT_DOUBLE_EQ(no.width(), card.width() / 2);
            EXPECT_NEAR(card.center().x(), device.pixelWidth / 2.0, 1);
            EXPECT_NEAR(card.center().y(), device.pixelHeight / 2.0, 1);
        }

        // Modal: a click beside the card, and the keys of the app, reach nothing.
        phone.click(phone.inWindow({20, 20}));
        phone.key(Qt::Key_Escape);
        phone.key(Qt::Key_M);
        EXPECT_TRUE(phone.touches.isEmpty());
        EXPECT_TRUE(phone.keys.isEmpty());
        EXPECT_TRUE(answers.isEmpty());

        phone.click(phone.inWindow(yes.center()));
        EXPECT_EQ(answers, QStringList{"Exit App:2"});
        EXPECT_FALSE(phone.rt->native->alertOpen());

        // Tab reaches each button in turn; Return presses the one reached, or the last.
        ask("Second");
        phone.key(Qt::Key_Tab);
        phone.key(Qt::Key_Return);
        ask("Third");
        phone.key(Qt::Key_Return);
        EXPECT_EQ(answers, (QStringList{"Exit App:2", "Second:1", "Third:2"}));

        // With the alert gone the screen takes touches again.
        phone.click(phone.inWindow({20, 200}));
        EXPECT_FALSE(phone.touches.isEmpty());
    }
}

TEST(Simulator, TheShareSheetClosesByATapBesideItByTheBackKeyOrByATarget)
{
    for (const char* profile : {"iphonex", "android-hdpi"}) {
        SCOPED_TRACE(profile);
        Phone phone(profile);
        Native& native = *phone.rt->native;
        auto share = [&] { native.share({}, "http://quillon.example", {}, {}); };

        share();
        ASSERT_TRUE(native.shareSheetOpen());
        phone.click(phone.inWindow({40, 40})); // above the sheet
        EXPECT_FALSE(native.shareSheetOpen());
        EXPECT_TRUE(phone.touches.isEmpty());

        share();
        phone.key(Qt::Key_M); // the menu key waits behind the sheet
        EXPECT_TRUE(native.shareSheetOpen());
        phone.key(Qt::Key_Escape); // the back key
        EXPECT_FALSE(native.shareSheetOpen());
        EXPECT_TRUE(phone.keys.isEmpty()) << "the sheet took the back key, not the app";

        share();
        const PhoneDialog drawn = PhoneDialog::shareSheet(phone.rt->stage->device(), native.shares().back(), QImage());
        int copy = -1;
        for (int i = 0; i < drawn.buttonCount(); ++i)
            copy = drawn.buttonText(i) == "Copy" ? i : copy;
        ASSERT_GE(copy, 0);
        phone.click(phone.inWindow(drawn.buttonRect(copy).center()));
        EXPECT_FALSE(native.shareSheetOpen());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://quillon.example");

        share();
        share(); // a second share closes the first sheet
        ASSERT_EQ(native.shares().size(), 5u);
        EXPECT_EQ(native.shares()[0].answer, "Cancel");
        EXPECT_EQ(native.shares()[2].answer, "Copy");
        EXPECT_EQ(native.shares()[3].answer, "Cancel");
        EXPECT_EQ(native.shares()[4].answer, "");
        EXPECT_FALSE(native.answerShareSheet("Print"));
        EXPECT_TRUE(native.answerShareSheet("mail"));
        EXPECT_EQ(native.shares()[4].answer, "Mail");
    }
}

TEST(Simulator, ControlArrowsTurnThePhoneAsAScriptsOrientAndControlSSuspends)
{
    Phone phone("iphone5");
    QStringList turns;
    phone.rt->events.addOrientationListener([&](const QString& o) { turns << o; });
    QStringList app;
    phone.rt->events.addAppListener([&](SystemEvents::AppEvent e) { app << QString::number(int(e)); });
    QGraphicsView& view = *phone.rt->stage->view();
    const QSize upright = view.size();
    EXPECT_TRUE(view.windowTitle().contains(QStringLiteral("Ctrl+→"))) << view.windowTitle().toStdString();

    phone.key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(turns, QStringList{"landscapeLeft"});
    EXPECT_EQ(phone.rt->stage->orientation(), "landscapeLeft");
    EXPECT_EQ(view.size(), upright.transposed());
    // The screen's top now lies at the window's right: the content is turned with the phone.
    EXPECT_GT(view.mapFromScene(QPointF(160, 0)).x(), view.mapFromScene(QPointF(160, 480)).x());
    phone.key(Qt::Key_Left, Qt::ControlModifier);
    phone.key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(turns, (QStringList{"landscapeLeft", "portrait", "landscapeRight"}));
    EXPECT_EQ(view.size(), upright.transposed());
    phone.rt->events.sendOrientation("portrait"); // a script's turn turns the window too
    EXPECT_EQ(view.size(), upright);
    EXPECT_TRUE(phone.keys.isEmpty());

    phone.key(Qt::Key_S, Qt::ControlModifier);
    // In the background the app gets neither touches nor keys.
    phone.click(phone.inWindow({100, 300}));
    phone.key(Qt::Key_Escape);
    EXPECT_TRUE(phone.touches.isEmpty());
    EXPECT_TRUE(phone.keys.isEmpty());
    phone.key(Qt::Key_S, Qt::ControlModifier);
    phone.click(phone.inWindow({100, 300}));
    EXPECT_FALSE(phone.touches.isEmpty());
    EXPECT_EQ(app,
              (QStringList{QString::number(int(SystemEvents::AppEvent::Suspend)),
                           QString::number(int(SystemEvents::AppEvent::Resume))}));
}

TEST(Simulator, TheScreenAsSeenIsFramedOnlyWhenAskedAndTurnedWithThePhone)
{
    Phone phone("iphonex", true);
    Runtime& rt = *phone.rt;
    const QImage plain = screenAsSeen(rt, false);
    EXPECT_EQ(plain, rt.stage->grab());
    const QImage framed = screenAsSeen(rt, true);
    ASSERT_EQ(framed.size(), plain.size());
    // The rounded corner and the housing are black glass; the status bar is drawn over the
    // screen; the middle of the screen is the app's.
    EXPECT_EQ(framed.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(framed.width() / 2, 10), QColor(Qt::black));
    EXPECT_NE(plain.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(framed.pixelColor(framed.width() / 2, framed.height() / 2),
              plain.pixelColor(plain.width() / 2, plain.height() / 2));
    const QRect bar(0, 0, framed.width() / 3, rt.stage->device().statusBarPixels);
    EXPECT_NE(framed.copy(bar), plain.copy(bar));

    rt.native->showAlert("Exit App", "Are you sure?", {"No", "Yes"}, {});
    EXPECT_EQ(screenAsSeen(rt, false), plain) << "a plain shot keeps the app's screen alone";
    EXPECT_NE(screenAsSeen(rt, true), framed);
    rt.native->cancelAlert();

    rt.events.sendOrientation("landscapeLeft");
    const QImage turned = screenAsSeen(rt, false);
    EXPECT_EQ(turned.size(), plain.size().transposed());
    // Turned a quarter clockwise: the screen's top left corner is now at the top right.
    EXPECT_EQ(turned.pixelColor(turned.width() - 1, 0), plain.pixelColor(0, 0));
}
