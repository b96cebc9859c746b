/*
 * Turns the text of a script into a list of checked commands, or into one error with its line.
 * Each line is split into words, an include is replaced by the commands of its file through
 * recursion, and every other command is checked against a table before it is added. Parsing stops
 * at the first fault and then hands out no commands, so a script with a bad last line does not run
 * halfway. The checks cover form only, not whether a field or text exists in the app.
 */
#include "platform/automation/script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace platform {

namespace {

// One row describes the arguments of one command, the name itself not counted. A command without a
// row is refused as unknown; include has none because parseInto() deals with it first.
struct Syntax {
    const char* name;
    int minArgs;
    int maxArgs;         // -1: the rest of the line
    // waitfor has 0b10: argument 0 is a pattern and may be any text, argument 1 must be a number.
    // Bits for optional arguments that were not given have no effect.
    unsigned numbers;    // bit i: argument i is a number
    bool nonNegative;    // the numbers are durations
    // check() compares args[0] with these, so a row with choices needs minArgs of at least 1.
    const char* choices; // allowed values of the only argument, comma separated
};

const Syntax kSyntax[] = {
    {"tap", 2, 2, 0b11, false, nullptr},
    {"tapon", 1, 1, 0, false, nullptr},
    {"drag", 4, 5, 0b11111, false, nullptr},
    {"press", 2, 2, 0b11, false, nullptr},
    {"move", 2, 2, 0b11, false, nullptr},
    {"release", 2, 2, 0b11, false, nullptr},
    {"type", 2, -1, 0, false, nullptr},
    {"submit", 1, 1, 0, false, nullptr},
    {"key", 1, 1, 0, false, "back,menu"},
    {"orient", 1, 1, 0, false, "portrait,portraitUpsideDown,landscapeLeft,landscapeRight,faceUp"},
    {"suspend", 0, 0, 0, false, nullptr},
    {"resume", 0, 0, 0, false, nullptr},
    {"alert", 1, 1, 0, false, nullptr},
    {"share", 1, 1, 0, false, nullptr},
    {"wait", 1, 1, 0b1, true, nullptr},
    {"settle", 0, 1, 0b1, true, nullptr},
    {"waitfor", 1, 2, 0b10, true, nullptr},
    {"expect", 1, 1, 0, false, nullptr},
    {"expectnot", 1, 1, 0, false, nullptr},
    {"shot", 1, 2, 0, false, nullptr},
    {"dump", 1, 1, 0, false, nullptr},
    {"quit", 0, 0, 0, false, nullptr},
};

QString arguments(int n)
{
    return n == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(n);
}

// Empty when the command is well formed, otherwise why not.
QString check(ScriptCommand& c)
{
    const Syntax* s = nullptr;
    for (const auto& candidate : kSyntax)
        if (c.name == QLatin1String(candidate.name))
            s = &candidate;
    if (!s)
        return QStringLiteral("unknown command \"%1\"").arg(c.name);

    // The count comes first because the checks below index args without testing. An unquoted
    // "tapon Sign in" has two arguments and stops here, hence the hint about quotes.
    const int n = int(c.args.size());
    if (n < s->minArgs || (s->maxArgs >= 0 && n > s->maxArgs)) {
        QString expected = s->maxArgs < 0 ? QStringLiteral("at least ") + arguments(s->minArgs)
            : s->minArgs == s->maxArgs    ? arguments(s->minArgs)
                                          : QStringLiteral("%1 to %2").arg(s->minArgs).arg(arguments(s->maxArgs));
        return QStringLiteral("%1: expected %2, got %3 (quote texts with blanks)").arg(c.name, expected).arg(n);
    }
    for (int i = 0; i < n; ++i) {
        if (!(s->numbers & (1u << i)))
            continue;
        bool ok = false;
        const double v = c.args[i].toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return QStringLiteral("%1: \"%2\" is not a number").arg(c.name, c.args[i]);
        if (s->nonNegative && v < 0)
            return QStringLiteral("%1: \"%2\" is negative").arg(c.name, c.args[i]);
        // The row for drag cannot set nonNegative, since its coordinates may be negative; only the
        // fifth argument is a duration.
        if (c.name == QLatin1String("drag") && i == 4 && v < 0)
            return QStringLiteral("drag: \"%1\" is negative").arg(c.args[i]);
    }
    if (s->choices) {
        const QStringList choices = QString::fromLatin1(s->choices).split(',');
        if (!choices.contains(c.args[0]))
            return QStringLiteral("%1: \"%2\" is not one of %3")
                .arg(c.name, c.args[0], choices.join(QStringLiteral(", ")));
    }
    if (c.name == QLatin1String("type") || c.name == QLatin1String("submit")) {
        QString field;
        int k = 0;
        if (!parseFieldRef(c.args[0], field, k))
            return QStringLiteral("%1: \"%2\" is not a field (NAME or NAME#K)").arg(c.name, c.args[0]);
    }
    if (c.name == QLatin1String("shot") && n == 2 && c.args[0] != QLatin1String("--frame"))
        return QStringLiteral("shot: \"%1\" is not an option (--frame)").arg(c.args[0]);
    // Leaves type with exactly two arguments, field and text. Words are joined by single blanks,
    // so only a quoted text keeps runs of blanks.
    if (c.name == QLatin1String("type") && n > 2)
        c.args = QStringList{c.args[0], c.args.mid(1).join(' ')};
    return {};
}

} // namespace

bool splitScriptLine(const QString& line, QStringList& words)
{
    words.clear();
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        // Tested only where a word begins, so the # in "email#2" stays part of the word, and so
        // does one after an opening quote.
        if (line[i] == '#')
            break; // a comment runs to the end of the line
        QString word;
        bool quoted = false;
        while (i < n && (quoted || !line[i].isSpace())) {
            const QChar ch = line[i];
            // Quotes may open and close inside a word: a"b c"d gives "ab cd". A pair with nothing
            // in it still yields an empty word, which is how a script passes an empty text.
            if (ch == '"') {
                quoted = !quoted;
            } else if (quoted && ch == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += ch;
            }
            ++i;
        }
        if (quoted)
            return false;
        words << word;
    }
    return true;
}

namespace {

// Included files nest at most this deep, which also ends a file that includes itself.
constexpr int MostNested = 8;

bool parseInto(const QString& text, const QString& folder, int depth, ParsedScript& out)
{
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        QStringList words;
        if (!splitScriptLine(line, words)) {
            out.error = {i + 1, QStringLiteral("unterminated quote")};
            return false;
        }
        if (words.isEmpty())
            continue;
        if (words.first() == QLatin1String("include")) {
            if (words.size() != 2) {
                out.error = {i + 1, QStringLiteral("include: expected 1 argument, got %1").arg(words.size() - 1)};
                return false;
            }
            // Relative paths start from the folder of the including file, not the working
            // directory, and the recursion passes on the included file's own folder.
            const QString path = QDir(folder).filePath(words[1]);
            QFile file(path);
            // An empty folder rules out includes. The order also keeps the file unopened when the
            // nesting is too deep.
            if (folder.isEmpty() || depth >= MostNested || !file.open(QIODevice::ReadOnly)) {
                out.error = {i + 1,
                             depth >= MostNested ? QStringLiteral("include \"%1\": nested too deep").arg(words[1])
                                                 : QStringLiteral("include \"%1\": cannot read").arg(words[1])};
                return false;
            }
            ParsedScript inner;
            if (!parseInto(QString::fromUtf8(file.readAll()), QFileInfo(path).path(), depth + 1, inner)) {
                out.error
                    = {i + 1, QStringLiteral("%1:%2: %3").arg(words[1]).arg(inner.error.line).arg(inner.error.message)};
                return false;
            }
            // An included command reports the including line, where the reader of the script is.
            for (ScriptCommand& c : inner.commands) {
                // Done again at each level, so a deeply nested command ends up with the line in
                // the outermost script.
                c.line = i + 1;
                out.commands.push_back(std::move(c));
            }
            continue;
        }
        // Braces evaluate from left to right, so takeFirst() has removed the name before words is
        // copied as the arguments. With parentheses that order would not be guaranteed.
        ScriptCommand c{i + 1, words.takeFirst(), words};
        // check() may rewrite the arguments, so it has to run before c is moved into the list.
        const QString why = check(c);
        if (!why.isEmpty()) {
            out.error = {i + 1, why};
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

} // namespace

ParsedScript parseScript(const QString& text, const QString& folder)
{
    ParsedScript out;
    out.ok = parseInto(text, folder, 0, out);
    if (!out.ok)
        out.commands.clear();
    return out;
}

bool parseFieldRef(const QString& ref, QString& name, int& k)
{
    // The last # counts: "a#b#2" is field "a#b" with k 2. Without a # k is 0, which a script
    // cannot write itself, as K starts at 1. On failure name and k may already be changed.
    const int hash = int(ref.lastIndexOf('#'));
    if (hash < 0) {
        name = ref;
        k = 0;
        return !name.isEmpty();
    }
    bool ok = false;
    k = ref.mid(hash + 1).toInt(&ok);
    name = ref.left(hash);
    return ok && k >= 1 && !name.isEmpty();
}

} // namespace platform
