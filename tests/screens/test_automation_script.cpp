/*
 * Checks the script parser on its own, with no stage or clock: text goes in, and either a list of
 * commands with their arguments and line numbers or a single error comes out. Tables of lines
 * cover the quoting, comment and argument rules, and a temporary folder holds the files for the
 * include command. An error leaves no commands behind, so a script is taken whole or not at all.
 */
#include "platform/automation/script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(AutomationScript, LinesParseOrFailWithAReason)
{
    // Rows come in three kinds: a command with its arguments, a good line without a command (no
    // name and no error), and a bad line with a part of its reason. For texts, the words after the
    // fixed arguments are joined, so "a b" and c become one argument "a b c", while an empty pair
    // of quotes stays an empty argument.
    const struct {
        const char* line;
        const char* name; // nullptr: no command on the line
        QStringList args;
        const char* error; // a part of the reason, nullptr when the line is good
    } cases[] = {
        {"tap 10 20", "tap", {"10", "20"}, nullptr},
        {"  # a note", nullptr, {}, nullptr},
        {"", nullptr, {}, nullptr},
        {"tap 10 20 # a note", "tap", {"10", "20"}, nullptr},
        {"type seo#2 \"a b\"  c", "type", {"seo#2", "a b c"}, nullptr},
        {"type seo \"\"", "type", {"seo", ""}, nullptr},
        {"expect \"say \\\"hi\\\"\"", "expect", {"say \"hi\""}, nullptr},
        {"tapon @data/img/next.png", "tapon", {"@data/img/next.png"}, nullptr},
        {"drag 0 0 -10 5", "drag", {"0", "0", "-10", "5"}, nullptr},
        {"waitfor \"Links 1/3\" 20000", "waitfor", {"Links 1/3", "20000"}, nullptr},
        {"expect \"open", nullptr, {}, "unterminated quote"},
        {"tap 10", nullptr, {}, "tap: expected 2 arguments, got 1"},
        {"tap ten 20", nullptr, {}, "\"ten\" is not a number"},
        {"wait -5", nullptr, {}, "\"-5\" is negative"},
        {"drag 0 0 1 1 -5", nullptr, {}, "\"-5\" is negative"},
        {"key home", nullptr, {}, "\"home\" is not one of back, menu"},
        {"orient sideways", nullptr, {}, "is not one of portrait"},
        {"jump 1", nullptr, {}, "unknown command \"jump\""},
        {"type seo#0 x", nullptr, {}, "not a field"},
        {"submit \"#2\"", nullptr, {}, "not a field"},
        {"submit #2", nullptr, {}, "submit: expected 1 argument, got 0"}, // # begins a comment
        {"type seo", nullptr, {}, "at least 2 arguments"},
        {"alert No, thanks", nullptr, {}, "quote texts with blanks"},
        {"quit now", nullptr, {}, "quit: expected 0 arguments"},
        {"shot --frame x.png", "shot", {"--frame", "x.png"}, nullptr},
        {"shot --framed x.png", nullptr, {}, "\"--framed\" is not an option (--frame)"},
        {"share cancel", "share", {"cancel"}, nullptr},
    };
    for (const auto& c : cases) {
        const ParsedScript p = parseScript(QString::fromUtf8(c.line));
        // Tested before the name, because bad rows have no name either and would otherwise pass
        // for blank lines.
        if (c.error) {
            EXPECT_FALSE(p.ok) << c.line;
            EXPECT_EQ(p.error.line, 1) << c.line;
            // Only a part is compared, so the rest of the wording can change without touching the
            // table.
            EXPECT_TRUE(p.error.message.contains(QString::fromUtf8(c.error)))
                << c.line << " -> " << p.error.message.toStdString();
            continue;
        }
        EXPECT_TRUE(p.ok) << c.line << " -> " << p.error.message.toStdString();
        if (!c.name) {
            EXPECT_TRUE(p.commands.empty()) << c.line;
            continue;
        }
        // Stops here on a wrong count, since the next checks index the first command.
        ASSERT_EQ(p.commands.size(), 1u) << c.line;
        EXPECT_EQ(p.commands[0].name, c.name) << c.line;
        EXPECT_EQ(p.commands[0].args, c.args) << c.line;
    }
}

TEST(AutomationScript, TheFirstBadLineIsReportedWithItsNumber)
{
    const ParsedScript p = parseScript("tap 1 2\r\n\n# note\nexpect Go\nwait x\ntap\n");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error.line, 5);

    const ParsedScript good = parseScript("tap 1 2\r\n\n# note\nexpect Go\n");
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[1].line, 4);
}

TEST(AutomationScript, IncludedFilesStandForTheirLines)
{
    QTemporaryDir dir;
    // The ASSERT is allowed here because the lambda returns nothing; it leaves only the lambda.
    // The file is closed at the end of each call, so its text is on disk before anything is
    // parsed.
    const auto write = [&dir](const char* name, const char* text) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Opening a file for writing does not create its folder.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    write("sub/inner.inc", "tap 3 4\n");
    write("outer.inc", "expect Go\ninclude sub/inner.inc\n");
    // Includes itself, so only a limit on the depth can end the parsing.
    write("self.inc", "include self.inc\n");
    write("bad.inc", "tap\ntap 1 2\nwait x\n");

    // The second argument is the folder in which includes are looked up. The include line is no
    // command itself: tap, the two commands from the nested files and quit make four.
    const ParsedScript p = parseScript("tap 1 2\ninclude outer.inc\nquit\n", dir.path());
    ASSERT_TRUE(p.ok) << p.error.message.toStdString();
    ASSERT_EQ(p.commands.size(), 4u);
    EXPECT_EQ(p.commands[1].name, "expect");
    EXPECT_EQ(p.commands[2].name, "tap");
    EXPECT_EQ(p.commands[2].args, (QStringList{"3", "4"}));
    // This tap is two files deep and still carries the number of the outermost include.
    EXPECT_EQ(p.commands[2].line, 2); // the including line
    EXPECT_EQ(p.commands[3].line, 3);

    // The line is always the one in the outer script; where the fault is inside an included file,
    // the message adds that file's name and its own line, as in "bad.inc:1:".
    const struct {
        const char* script;
        int line;
        const char* error;
    } failures[] = {
        {"tap 1 2\ninclude missing.inc\n", 2, "include \"missing.inc\": cannot read"},
        {"include self.inc\n", 1, "nested too deep"},
        {"include bad.inc\n", 1, "bad.inc:1: tap: expected 2 arguments"},
        {"include a.inc b.inc\n", 1, "include: expected 1 argument, got 2"},
    };
    for (const auto& f : failures) {
        const ParsedScript bad = parseScript(QString::fromUtf8(f.script), dir.path());
        EXPECT_FALSE(bad.ok) << f.script;
        // The good tap ahead of the missing include is dropped too.
        EXPECT_TRUE(bad.commands.empty()) << f.script;
        EXPECT_EQ(bad.error.line, f.line) << f.script;
        EXPECT_TRUE(bad.error.message.contains(QString::fromUtf8(f.error))) << bad.error.message.toStdString();
    }
    // A script given as text, with no folder, includes nothing.
    EXPECT_FALSE(parseScript("include outer.inc\n").ok);
}
