/*
 * Runs automation scripts against a small hand-built stage and checks what they touch, see, wait
 * for and write out. The fixture builds the runtime, the runner and the scene afresh for each
 * test; touch handlers on the scene objects log into shared vectors, which the tests compare with
 * the script's commands. Time moves only when a test advances the runtime's clock, so a script is
 * started first and then stepped frame by frame until its callback delivers an exit code. Failures
 * are checked by their full text as well as their code, since the runner keeps the reason of the
 * latest run.
 */
#include "test_native_app.h"

#include "platform/automation/automation.h"
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A tiny screen: two texts "Go" (the upper one on top), an image, a full-screen backdrop
// that records drags, and texts a user cannot see (hidden, transparent, off the screen,
// outside their group's mask).
struct AutomationTest : ::testing::Test {
    // The order of these members matters: the runtime is built on the HTTP fake and the runner on
    // the runtime, so each is declared after what it uses.
    QTemporaryDir dir;
    FakeHttpClient http;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<Automation> runner;
    std::vector<QString> touches;
    std::vector<TouchEvent> drags;
    // Starts hidden; the waitfor test shows it from a timer while the script is polling.
    Text* later = nullptr;
    // The hook in SetUp reads this member when it is called, and the dump test finds it again
    // under "app".
    QJsonObject appState{{"page", "home"}};

    void SetUp() override
    {
        // Both folders lie inside the test's own temporary directory, so no stored state carries
        // over from one test to the next.
        RuntimeOptions o;
        o.device = nativeTestDevice();
        o.documentsDir = dir.filePath("docs");
        o.temporaryDir = dir.filePath("tmp");
        rt = std::make_unique<Runtime>(o, http);
        runner = std::make_unique<Automation>(*rt, AutomationHooks{[this] { return appState; }, {}});

        Group* root = rt->stage->root();
        // Created first, so it is painted below everything else and gets the touches that no other
        // object takes, such as a drag across an empty part of the screen.
        auto* backdrop = new Rect(320, 480, root);
        backdrop->setAnchor(0, 0);
        // Keeps the whole event, not just a name, because the drag test checks phase, position and
        // time.
        backdrop->onTouch = [this](const TouchEvent& e) {
            drags.push_back(e);
            return true;
        };
        auto* screen = new Group(root);
        // The two "Go" texts differ only in position and order of creation. The later one counts
        // as the upper one, so a search by text must pick it, while the lower one can still be
        // reached by its coordinates.
        record(new Text("Go", "Arial", 17, 0, TextAlign::Left, screen), "go-bottom")->setPosition(100, 100);
        auto* top = record(new Text("Go", "Arial", 17, 0, TextAlign::Left, screen), "go-top");
        top->setPosition(200, 100);
        top->tag = "go";
        // In hex 197, 238, 255 is c5, ee, ff, the colour the dump test expects as "#c5eeff".
        top->setFillColor(QColor(197, 238, 255));
        record(new Image("data/img/next.png", 40, 40, screen), "image")->setPosition(160, 300);

        // Only the group is hidden, not the texts in it, so a search has to take the visibility of
        // the parents into account.
        auto* hidden = new Group(screen);
        record(new Text("Go", "Arial", 17, 0, TextAlign::Left, hidden), "go-hidden")->setPosition(50, 50);
        new Text("Secret", "Arial", 17, 0, TextAlign::Left, hidden);
        hidden->setVisible(false);
        (new Text("Ghost", "Arial", 17, 0, TextAlign::Left, screen))->setAlpha(0);
        (new Text("Away", "Arial", 17, 0, TextAlign::Left, screen))->setPosition(1000, 100);
        // The mask covers 10 by 10 units at the group's origin and the text sits at 100, 200, so
        // no part of it shows although it is visible and on the screen.
        auto* masked = new Group(screen);
        masked->setClip(QRectF(0, 0, 10, 10));
        (new Text("Masked", "Arial", 17, 0, TextAlign::Left, masked))->setPosition(100, 200);

        later = new Text("Later", "Arial", 17, 0, TextAlign::Left, screen);
        later->setPosition(160, 400);
        later->setVisible(false);
    }

    void TearDown() override
    {
        // The runner holds a reference to the runtime, so it has to go first.
        runner.reset();
        rt.reset();
    }

    // Makes an object log its name when touched and hands it back, so that the position can be set
    // in the same expression. T keeps the concrete type, which the Text-only setters need.
    template <class T> T* record(T* obj, const QString& name)
    {
        obj->onTouch = [this, name](const TouchEvent& e) {
            // A tap also sends an end event; logging the start alone gives one entry for one tap.
            if (e.phase == TouchPhase::Began)
                touches.push_back(name);
            return true;
        };
        return obj;
    }

    // Plays a script on the stepped clock; the exit code, or -1 when it never finished.
    int run(const QString& script, double limitMs = 60000)
    {
        int code = -1;
        runner->startText(script, "t.script", [&](int c) { code = c; });
        // t counts clock time, not real time, so the default limit of a minute costs only the
        // frames it steps through. The loop stops at the first frame after which the callback has
        // set the code.
        for (double t = 0; code < 0 && t < limitMs; t += Clock::FrameMs)
            rt->clock.advance(Clock::FrameMs);
        return code;
    }
};

} // namespace

TEST_F(AutomationTest, TaponTouchesTheTopmostShownMatch)
{
    // The four lines cover an exact text, an image path, a part of a text and plain coordinates.
    // "~G" matches both "Go" texts and again takes the upper one; the tap at 100 100 goes by
    // position and so reaches the lower one.
    EXPECT_EQ(run("tapon Go\ntapon @data/img/next.png\ntapon ~G\ntap 100 100"), Automation::Passed);
    EXPECT_EQ(touches, (std::vector<QString>{"go-top", "image", "go-top", "go-bottom"}));
    // The only "Secret" is in the hidden group, so the text exists but cannot be tapped.
    EXPECT_EQ(run("tapon Secret"), Automation::Failed);
    EXPECT_EQ(runner->failure(), "t.script:1: tapon \"Secret\": not visible");
}

TEST_F(AutomationTest, ExpectSeesOnlyWhatAUserSees)
{
    // A plain word must equal the whole text, "~" accepts a part of it, "@" looks at image paths
    // and "@~" at a part of a path. Thus "G" fails where "~o" passes, although both occur in "Go".
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"expect Go", Automation::Passed},
        {"expect ~o", Automation::Passed},
        {"expect G", Automation::Failed},
        {"expect @data/img/next.png", Automation::Passed},
        {"expect @data/img/prev.png", Automation::Failed},
        {"expect @~img/next", Automation::Passed},
        {"expect @~img/prev", Automation::Failed},
        {"expect @img/next.png", Automation::Failed}, // a whole path, not a part
        {"expectnot Go", Automation::Failed},
        {"expectnot Secret", Automation::Passed}, // in a hidden group
        {"expectnot Ghost", Automation::Passed},  // transparent
        {"expectnot Away", Automation::Passed},   // off the screen
        {"expectnot Masked", Automation::Passed}, // outside its group's mask
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.line), c.code) << c.line;
    // The last row of the table passed, so a failing line is run again to have a reason to read.
    run("expect G");
    EXPECT_EQ(runner->failure(), "t.script:1: expect \"G\": not visible");
}

TEST_F(AutomationTest, WaitforPollsTheClockUntilTheTextShowsOrTimeRunsOut)
{
    // The timer is set before the script starts and fires while waitfor is polling. The text may
    // be noticed up to one poll interval late, and the frame steps add a little more, hence the
    // upper bound.
    rt->clock.timer(1500, [this] { later->setVisible(true); });
    EXPECT_EQ(run("waitfor Later 3000\nexpect Later"), Automation::Passed);
    EXPECT_GE(rt->clock.now(), 1500);
    EXPECT_LT(rt->clock.now(), 1500 + Automation::PollMs + 2 * Clock::FrameMs);

    // The clock has already moved on, so the 500 ms are measured from here and not from zero.
    const double started = rt->clock.now();
    EXPECT_EQ(run("waitfor Never 500\nexpect Go"), Automation::Failed);
    EXPECT_EQ(runner->failure(), "t.script:1: waitfor \"Never\": not visible after 500 ms");
    EXPECT_GE(rt->clock.now() - started, 500);
    EXPECT_LT(rt->clock.now() - started, 500 + Automation::PollMs + 2 * Clock::FrameMs);
}

TEST_F(AutomationTest, SettleWaitsForTheLastFrameListenerOrItsLimit)
{
    // A listener that runs 700 ms, as a tween does.
    const double t0 = rt->clock.now();
    // Declared ahead of the listener because the lambda captures it by reference: the value is
    // assigned after registration and read only when the listener removes itself.
    Clock::ListenerId id = 0;
    id = rt->clock.addFrameListener([this, t0, &id](double now) {
        if (now - t0 >= 700)
            rt->clock.removeFrameListener(id);
    });
    // The limit is 3000 ms, but settle must return within a few frames of the listener's end at
    // 700 ms.
    EXPECT_EQ(run("settle 3000\nexpect Go"), Automation::Passed);
    EXPECT_GE(rt->clock.now() - t0, 700);
    EXPECT_LT(rt->clock.now() - t0, 700 + 3 * Clock::FrameMs);

    // Nothing running: at once; something that never stops: the limit.
    const double t1 = rt->clock.now();
    EXPECT_EQ(run("settle"), Automation::Passed);
    EXPECT_LT(rt->clock.now() - t1, 2 * Clock::FrameMs);
    // This listener never removes itself, so settle runs into its limit. That still counts as
    // passed, unlike a waitfor that runs out of time.
    const Clock::ListenerId endless = rt->clock.addFrameListener([](double) {});
    const double t2 = rt->clock.now();
    EXPECT_EQ(run("settle 400"), Automation::Passed);
    EXPECT_GE(rt->clock.now() - t2, 400);
    EXPECT_LT(rt->clock.now() - t2, 400 + 3 * Clock::FrameMs);
    rt->clock.removeFrameListener(endless);
}

TEST_F(AutomationTest, DragMovesTheFingerOverItsDuration)
{
    const double started = rt->clock.now();
    EXPECT_EQ(run("drag 10 20 110 20 300"), Automation::Passed);
    // At least a start, two moves and an end; a finger that jumped straight to its target would
    // give fewer.
    ASSERT_GE(drags.size(), 4u);
    EXPECT_EQ(drags.front().phase, TouchPhase::Began);
    EXPECT_EQ(drags.back().phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(drags.back().x, 110);
    EXPECT_GE(drags.back().time - started, 300);
    // Looks only at the events between the first and the last. x may stay the same from one frame
    // to the next but must not go back on its way from 10 to 110.
    for (size_t i = 1; i + 1 < drags.size(); ++i) {
        EXPECT_EQ(drags[i].phase, TouchPhase::Moved);
        EXPECT_GE(drags[i].x, drags[i - 1].x);
    }
    // Emptied so that the three single commands below can be counted exactly.
    drags.clear();
    EXPECT_EQ(run("press 5 5\nmove 9 9\nrelease 9 9\nwait 100"), Automation::Passed);
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_EQ(drags[1].phase, TouchPhase::Moved);
}

TEST_F(AutomationTest, CommandsReachFieldsAlertsKeysAndAppEvents)
{
    // The fields share one name on purpose: "comparison#2" has to pick the second. As locals they
    // are destroyed before TearDown takes the stage away.
    TextField first(*rt->stage, "comparison");
    TextField second(*rt->stage, "comparison");
    std::vector<int> phases;
    second.onEditing = [&](const EditEvent& e) { phases.push_back(int(e.phase)); };
    int answer = 0;
    // The answer counts buttons from 1, so "Yes" gives 2 and a 0 means that nobody answered.
    rt->native->showAlert("Exit App", "Are you sure?", {"No", "Yes"}, [&](int b) { answer = b; });
    QStringList events;
    rt->events.addKeyListener([&](const QString& k) {
        events << "key " + k;
        return true;
    });
    rt->events.addOrientationListener([&](const QString& o) { events << "orient " + o; });
    rt->events.addAppListener(
        [&](SystemEvents::AppEvent e) { events << (e == SystemEvents::AppEvent::Suspend ? "suspend" : "resume"); });

    // type joins everything after the field's name with single blanks, so the quoted "two words"
    // and the bare more become "two words more". It reports a start and one edit however long the
    // text is; the third phase comes from submit.
    EXPECT_EQ(run("type comparison#2 \"two words\" more\nsubmit comparison#2\nalert Yes\n"
                  "key back\norient landscapeLeft\norient faceUp\nsuspend\nresume\n"),
              Automation::Passed)
        << runner->failure().toStdString();
    EXPECT_EQ(first.text(), "");
    EXPECT_EQ(second.text(), "two words more");
    EXPECT_EQ(phases, (std::vector<int>{int(EditPhase::Began), int(EditPhase::Edited), int(EditPhase::Submitted)}));
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(rt->stage->orientation(), "landscapeLeft"); // lying flat turns no screen
    // Listeners still hear about faceUp, although the stage kept its orientation.
    EXPECT_EQ(events, (QStringList{"key back", "orient landscapeLeft", "orient faceUp", "suspend", "resume"}));

    first.setVisible(false);
    // The new text replaces the old one rather than being added to it.
    EXPECT_EQ(run("type comparison x"), Automation::Passed); // the first visible one
    EXPECT_EQ(second.text(), "x");
}

TEST_F(AutomationTest, FailuresEndTheRunWithAReason)
{
    const struct {
        const char* script;
        int code;
        const char* reason;
    } cases[] = {
        {"alert Yes", Automation::Failed, "t.script:1: alert \"Yes\": no alert open"},
        {"share cancel", Automation::Failed, "t.script:1: share \"cancel\": no share sheet open"},
        {"type nofield x", Automation::Failed, "t.script:1: type \"nofield\": no such field visible"},
        {"submit nofield#2", Automation::Failed, "t.script:1: submit \"nofield#2\": no such field"},
        {"tapon Go\n\ntap 1", Automation::BadScript,
         "t.script:3: tap: expected 2 arguments, got 1 (quote texts with blanks)"},
        {"quit\nexpect Nope", Automation::Passed, ""},
        {"wait 100\nexpect Nope", Automation::Failed, "t.script:2: expect \"Nope\": not visible"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_EQ(runner->failure(), c.reason) << c.script;
    }
    EXPECT_TRUE(touches.empty()); // a bad script runs none of its lines

    // With an alert open, a wrong label gives a different reason, which lists the buttons. They
    // are quoted because a label may itself hold a comma.
    rt->native->showAlert("Rate app", "", {"No, thanks", "Continue"}, {});
    EXPECT_EQ(run("alert Later"), Automation::Failed);
    EXPECT_EQ(runner->failure(), "t.script:1: alert \"Later\": no such button in \"No, thanks\", \"Continue\"");

    rt->native->share({}, "http://quillon.example", {}, {});
    EXPECT_EQ(run("share Print"), Automation::Failed);
    EXPECT_EQ(runner->failure(),
              "t.script:1: share \"Print\": no such choice in \"Message\", \"Mail\", \"Copy\", \"Cancel\"");

    // start takes a file's path where startText takes the script itself. A file that cannot be
    // read is reported through the same callback, within one frame.
    int code = -1;
    runner->start(dir.filePath("missing.script"), [&](int c) { code = c; });
    rt->clock.advance(Clock::FrameMs);
    EXPECT_EQ(code, Automation::BadScript);
}

TEST_F(AutomationTest, DumpHoldsTheShownTreeAndThePlatformState)
{
    // The secure field is given seven characters, which the dump must show as seven asterisks.
    TextField password(*rt->stage, "login");
    password.setSecure(true);
    password.setText("hunter2");
    rt->native->openUrl("https://www.quillon.example");
    rt->native->showAlert("Exit App", "Are you sure?", {"No", "Yes"}, {});
    (new Image("data/img/no-such-picture.png", 20, 20, rt->stage->root()))->setPosition(20, 20);

    const QString file = dir.filePath("state.json");
    ASSERT_EQ(run("dump " + file), Automation::Passed) << runner->failure().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject d = QJsonDocument::fromJson(f.readAll()).object();

    // The shown leaves, in paint order.
    std::vector<QJsonObject> leaves;
    // A std::function, because the lambda has to call itself. It descends into groups and keeps
    // the order of the children, so the indices used below follow the painting order.
    std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& o) {
        if (o["kind"] == "group")
            for (const auto& c : o["children"].toArray())
                walk(c.toObject());
        else
            leaves.push_back(o);
    };
    walk(d["display"].toObject());
    QStringList shown;
    // Labels a leaf by its text, else its path, else its kind; the backdrop has neither of the
    // first two and becomes "rect".
    for (const auto& o : leaves)
        shown << (o.contains("text")       ? o["text"].toString()
                      : o.contains("path") ? o["path"].toString()
                                           : o["kind"].toString());
    // The hidden, transparent, off-screen and masked texts are all absent. That fixes the places
    // used here: 2 is the upper "Go", 3 the good image and 4 the one without a file.
    EXPECT_EQ(shown, (QStringList{"rect", "Go", "Go", "data/img/next.png", "data/img/no-such-picture.png"}));
    EXPECT_FALSE(leaves[3].contains("missing"));
    EXPECT_EQ(leaves[4]["missing"], true) << "a picture the build did not make shows in the dump";

    const QJsonObject top = leaves[2];
    EXPECT_EQ(top["font"], "Arial");
    EXPECT_EQ(top["size"], 17);
    EXPECT_EQ(top["tag"], "go");
    EXPECT_EQ(top["color"], "#c5eeff");
    EXPECT_EQ(top["opacity"], 1);
    // The array holds x, y, width and height, so x plus half the width is the centre.
    const QJsonArray b = top["bounds"].toArray();
    ASSERT_EQ(b.size(), 4);
    EXPECT_NEAR(b[0].toDouble() + b[2].toDouble() / 2, 200, 0.5); // centred on its position
    EXPECT_GT(b[2].toDouble(), 0);

    EXPECT_TRUE(d.contains("scene"));
    EXPECT_TRUE(d.contains("overlay"));
    EXPECT_EQ(d["orientation"], "portrait");
    const QJsonObject field = d["textFields"].toArray().at(0).toObject();
    EXPECT_EQ(field["name"], "login");
    EXPECT_EQ(field["text"], "*******"); // a password stays out of the file
    EXPECT_EQ(field["visible"], true);
    EXPECT_EQ(d["alert"].toObject()["title"], "Exit App");
    EXPECT_EQ(d["alert"].toObject()["buttons"].toArray().size(), 2);
    EXPECT_EQ(d["openedUrls"].toArray().at(0), "https://www.quillon.example");
    EXPECT_EQ(d["app"].toObject()["page"], "home");
    // A key that was absent would be undefined, not null, so this also proves that the dump names
    // the sheet when none is open.
    EXPECT_TRUE(d["shareSheet"].isNull());
}

TEST_F(AutomationTest, TheShareSheetIsDumpedAndAnsweredLikeAnAlert)
{
    rt->native->share({}, "http://quillon.example", {}, dir.filePath("tmp/share-seo1.png"));
    const QString open = dir.filePath("open.json"), closed = dir.filePath("closed.json");
    // One script writes both files, so the back key is all that happens between the two states.
    ASSERT_EQ(run("dump " + open + "\nkey back\ndump " + closed), Automation::Passed)
        << runner->failure().toStdString();
    // An unreadable file gives an empty object, and the checks below then fail on missing values.
    auto read = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    };
    const QJsonObject sheet = read(open)["shareSheet"].toObject();
    EXPECT_EQ(sheet["url"], "http://quillon.example");
    // Cancel is a valid answer but is not listed among the targets.
    EXPECT_EQ(sheet["targets"].toArray().size(), 3);
    // The back key closed the sheet as the phone's does; the share stays recorded.
    const QJsonObject after = read(closed);
    EXPECT_TRUE(after["shareSheet"].isNull());
    EXPECT_EQ(after["shares"].toArray().at(0).toObject()["answer"], "Cancel");

    rt->native->share({}, "http://quillon.example", {}, {});
    // The script's "mail" matches without regard to case, and the share is recorded with the
    // label's own spelling.
    ASSERT_EQ(run("share mail"), Automation::Passed) << runner->failure().toStdString();
    EXPECT_EQ(rt->native->shares().back().answer, "Mail");

    // A framed shot is the screen with the phone's own frame over it.
    const QString plain = dir.filePath("plain.png"), framed = dir.filePath("framed.png");
    ASSERT_EQ(run("shot " + plain + "\nshot --frame " + framed), Automation::Passed) << runner->failure().toStdString();
    // Two files that failed to load would be null images of equal size; the comparison of their
    // pixels below rules that out.
    EXPECT_EQ(QImage(plain).size(), QImage(framed).size());
    EXPECT_NE(QImage(plain), QImage(framed));
}
