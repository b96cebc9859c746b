/*
 * Turns the answers of the status, account and winners-and-losers calls into record contents. Each
 * rule runs its own success test and hands a failing answer to errorRule. A passing one goes
 * through firstSuccess, so a record that already holds a value is not filled again. The extras are
 * written next and markLoaded follows, because the value it sets is what closes the record to
 * later answers.
 */
#include "mod/data/interpreter_rules.h"

#include "mod/data/data.h"

#include <QJsonDocument>
#include <cmath>

namespace mod::interpreter_rules {

using answer::field;
using answer::present;
using answer::value;

namespace {

// A success of these calls fills the record once; a second answer only clears the error.
bool firstSuccess(const Context& c)
{
    c.record.err = false;
    return c.record.value.isAbsent();
}

// A pair of named response members copied into extras, the success test being both present.
void twoMembers(const Context& c, const char* a, const char* b, const char* extraB)
{
    const QJsonValue va = c.doc.responseMember(a);
    const QJsonValue vb = c.doc.responseMember(b);
    // Zero counts as present and false does not, so a first member of 0 passes here while a false
    // one goes to errorRule.
    if (!(c.doc.clean() && present(va) && present(vb))) {
        errorRule(c);
        return;
    }
    if (!firstSuccess(c))
        return;
    c.record.extra.fields[QLatin1String(a)] = value(va);
    c.record.extra.fields[QLatin1String(extraB)] = value(vb);
    markLoaded(c.record);
}

// Reads root unchecked, so a document must exist; loginCheck calls this only after
// hasErrorMessage, which implies one.
QString errorText(const answer::Document& doc)
{
    const QJsonValue e = doc.root->value(QLatin1String("error_message"));
    if (e.isString())
        return e.toString();
    if (e.isDouble())
        return Value(e.toDouble()).text();
    // A structured message is flattened to compact JSON, which lets loginCheck find a code nested
    // at any depth inside it.
    if (e.isObject())
        return QString::fromUtf8(QJsonDocument(e.toObject()).toJson(QJsonDocument::Compact));
    if (e.isArray())
        return QString::fromUtf8(QJsonDocument(e.toArray()).toJson(QJsonDocument::Compact));
    return QString();
}

} // namespace

void status(const Context& c)
{
    const QJsonValue version = c.doc.responseMember("version");
    const QJsonValue forced = c.doc.responseMember("forced_update");
    if (!(c.doc.clean() && present(version) && present(forced))) {
        errorRule(c);
        return;
    }
    if (!firstSuccess(c))
        return;
    const bool isForced = (forced.isDouble() && forced.toDouble() == 1)
        || (forced.isString() && forced.toString() == u"true") || (forced.isBool() && forced.toBool());
    markLoaded(c.record);
    // Runs after markLoaded, so the hook meets a finished record, and not for a repeated answer,
    // which firstSuccess has already turned away.
    c.data.hooks.statusArrived(value(version).text(), isForced);
}

void registration(const Context& c)
{
    twoMembers(c, "status", "already_registered", "already_registered");
}

void passwordReset(const Context& c)
{
    // The answer's user_exists is stored as already_registered, the key registration also uses, so
    // both calls are read the same way.
    twoMembers(c, "status", "user_exists", "already_registered");
}

void loginCheck(const Context& c)
{
    const QJsonValue active = c.doc.responseMember("user").toObject().value(QLatin1String("active"));
    // Stays null unless the answer has an active member or one of the two codes. A refusal with
    // such a code is thus stored as a loaded result, not as an error.
    const char* flag = nullptr;
    if (c.doc.clean() && present(active)) {
        flag = "active";
    } else if (c.doc.hasErrorMessage()) {
        const QString message = errorText(c.doc);
        if (message.contains(QLatin1String("202001")))
            flag = "wrongpass";
        else if (message.contains(QLatin1String("202002")))
            flag = "notconfirmed";
    }
    if (!flag) {
        errorRule(c);
        return;
    }
    if (!firstSuccess(c))
        return;
    c.record.extra = Extra();
    // Of the three flags only "active" starts with 'a', so the first letter decides between the
    // answer's own value and a plain true.
    c.record.extra.fields[QLatin1String(flag)] = flag[0] == 'a' ? value(active) : Value(true);
    markLoaded(c.record);
}

void winnersLosers(const Context& c)
{
    if (!(c.doc.clean() && present(c.doc.row1Member("position")))) {
        errorRule(c);
        return;
    }
    if (!firstSuccess(c))
        return;
    const QJsonArray list = c.doc.rows();
    // The success test has proved a first row, so n is at least 1 and rows[0] exists below.
    const int n = std::min(10, int(list.size()));
    std::vector<Row>& rows = c.record.extra.rows;
    for (int i = 0; i < n; ++i) {
        const QJsonObject r = list.at(i).toObject();
        rows.push_back(Row{{"position", field(r, "position")},
                           {"host", field(r, "host")},
                           {"difference", field(r, "difference")},
                           {"seo_visibility_actual", field(r, "seo_visibility_actual")}});
    }
    // Percent of the first row's change; against a first change of 0 every share reads 0.
    if (present(list.at(0).toObject().value(QLatin1String("difference")))) {
        const double first = rows[0].at(QStringLiteral("difference")).number();
        rows[0][QStringLiteral("percent")] = Value(100);
        for (size_t i = 1; i < rows.size(); ++i) {
            // Multiplying first keeps an exact half exact (23 of 40 is 57.5), so it rounds up.
            const double share = first == 0 ? 0 : rows[i].at(QStringLiteral("difference")).number() * 100 / first;
            // Adding 0.5 before the floor rounds halves up: after a first difference of 40, 23
            // gives 57.5 and is stored as 58. Two negative differences give a positive share: -10
            // after -40 is 25.
            rows[i][QStringLiteral("percent")] = Value(std::floor(share + 0.5));
        }
    }
    markLoaded(c.record);
}

} // namespace mod::interpreter_rules
