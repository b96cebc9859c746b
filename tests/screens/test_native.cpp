#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/services/native.h"
#include "platform/scene/stage.h"

#include <QEventLoop>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct NativeTest : ::testing::Test {
    Clock clock;
    // nativeTestDevice creates the QApplication first, so it exists before the stage and native
    // are built.
    Stage stage{nativeTestDevice(), clock, true};
    Native native{stage, clock, true};
    std::vector<QString> answers; // "title:button"

    void alert(const QString& title, QStringList buttons = {"No", "Yes"})
    {
        // The title is captured by value, since the answer runs only when a button is pressed,
        // after this call has returned.
        native.showAlert(title, "Are you sure?", buttons,
                         [this, title](int b) { answers.push_back(title + ':' + QString::number(b)); });
    }
};

} // namespace

TEST_F(NativeTest, AlertsQueueAndAnswerByButtonText)
{
    alert("Exit App");
    alert("Rate app", {"No, thanks", "Continue"});
    ASSERT_TRUE(native.alertOpen());
    EXPECT_EQ(native.openAlert().title, "Exit App");
    // Counts only the waiting alerts, not the open one.
    EXPECT_EQ(native.queuedAlerts(), 1);

    EXPECT_FALSE(native.pressAlertButton("Continue")); // a button of the waiting alert
    EXPECT_TRUE(answers.empty());

    EXPECT_TRUE(native.pressAlertButton("Yes"));
    // Buttons are numbered from 1, so "Yes", the second of two, answers 2.
    EXPECT_EQ(answers, (std::vector<QString>{"Exit App:2"}));
    EXPECT_EQ(native.openAlert().title, "Rate app");
    EXPECT_EQ(native.openAlert().buttons, (QStringList{"No, thanks", "Continue"}));

    EXPECT_TRUE(native.pressAlertButton("No, thanks"));
    EXPECT_EQ(answers.back(), "Rate app:1");
    EXPECT_FALSE(native.alertOpen());
    EXPECT_FALSE(native.pressAlertButton("Yes"));
}

TEST_F(NativeTest, AnAlertShownFromAnAnswerWaitsBehindTheQueuedOnes)
{
    // The answer runs while "Second" is already queued, so the alert it shows has to line up
    // behind that one.
    native.showAlert("First", "", {"OK"}, [this](int) { alert("From answer"); });
    alert("Second");
    native.pressAlertButton("OK");
    EXPECT_EQ(native.openAlert().title, "Second");
    native.cancelAlert(); // no answer for a cancelled alert
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(native.openAlert().title, "From answer");
    native.pressAlertButton("No");
    EXPECT_EQ(answers, (std::vector<QString>{"From answer:1"}));
}

TEST_F(NativeTest, OpensOnlyUrlsTheSystemHandles)
{
    EXPECT_TRUE(native.openUrl("https://www.quillon.example"));
    EXPECT_FALSE(native.openUrl("fb://profile/163571357018453")); // no such app here
    EXPECT_EQ(native.openedUrls(), QStringList{"https://www.quillon.example"});

    native.setOpenableSchemes({"http", "https", "fb"});
    EXPECT_TRUE(native.openUrl("fb://profile/1"));
    // The refused fb address was not recorded, so only the two accepted ones count.
    EXPECT_EQ(native.openedUrls().size(), 2);
}

TEST_F(NativeTest, RecordsOutwardActionsInOrder)
{
    const QStringList excluded{"UIActivityTypePrint", "UIActivityTypeAirDrop"};
    native.setCanShare(false);
    native.share("Quillon", "https://www.quillon.example/app", excluded, "data/img/shareimage.jpg");
    EXPECT_TRUE(native.shares().empty());

    native.setCanShare(true);
    native.share("Quillon", "https://www.quillon.example/app", excluded, "data/img/shareimage.jpg");
    ASSERT_EQ(native.shares().size(), 1u);
    EXPECT_EQ(native.shares()[0].excluded, excluded);
    EXPECT_EQ(native.shares()[0].image, "data/img/shareimage.jpg");

    native.vibrate();
    native.openStorePage("588201936");
    native.showRatingPrompt("588201936");
    native.openUrl("https://x.example");
    // The list starts with a single share: the one refused while sharing was off left no entry
    // here either.
    EXPECT_EQ(native.actions(),
              (QStringList{"share https://www.quillon.example/app excluded=UIActivityTypePrint,UIActivityTypeAirDrop",
                           "vibrate", "storePage 588201936", "ratingPrompt 588201936", "openUrl https://x.example"}));
}

TEST_F(NativeTest, ExitEndsTheEventLoopOnlyAfterTheCallerReturns)
{
    // No loop is running yet, and Qt ignores an exit asked for at that point, so the exit has to
    // be posted to take effect once exec starts.
    native.exitApp();
    EXPECT_EQ(native.actions(), QStringList{"exit"});
    QEventLoop loop;
    // Posted one round after the exit, so it ends the loop (with 1) only when no exit came.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            // With the loop as context, Qt drops this call if it is still pending when the loop is
            // destroyed, so the captured reference is not used too late.
            QMetaObject::invokeMethod(
                &loop, [&] { loop.exit(1); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    EXPECT_EQ(loop.exec(), 0);
}
