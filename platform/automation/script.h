#pragma once
// The automation script language: one command per line, words separated by blanks, words
// with blanks in double quotes (\" and \\ escape inside them), and a word that begins with
// # starting a comment. `include FILE` stands for the lines of FILE (a name relative to the
// including script's folder). The whole script is checked before anything runs, so a bad line
// fails the run at once instead of half-way through.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct ScriptCommand {
    int line = 0; // 1-based line in the script
    QString name;
    QStringList args; // for "type": the field, then the rest of the line as one text
    double number(int i) const { return args.value(i).toDouble(); }
};

struct ScriptError {
    int line = 0;
    QString message; // for a line of an included file, it names that file and line first
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    bool ok = true;
    ScriptError error; // the first bad line when !ok
};

// Splits a line into words; false when a quote is left open.
bool splitScriptLine(const QString& line, QStringList& words);
// folder: where the files the script includes are looked for; without one, include fails.
ParsedScript parseScript(const QString& text, const QString& folder = QString());

// A field reference NAME or NAME#K (K >= 1); k is 0 without #K. False when K is not a
// positive whole number.
bool parseFieldRef(const QString& ref, QString& name, int& k);

} // namespace platform
