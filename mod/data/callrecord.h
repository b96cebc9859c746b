#pragma once
// A call record: one catalogued web API call with its state and its result. A primary
// record serves the first domain, a comparison clone the second.
#include "platform/services/net.h"
#include "platform/core/value.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace mod {

class Data;
using platform::Value;

// One row of a list answer, by field name.
using Row = std::map<QString, Value>;

// Further results of a call: named fields, and rows numbered from 1 (rows[0] is row 1).
struct Extra {
    std::map<QString, Value> fields;
    std::vector<Row> rows;
};

// What Data::create makes a call record of, with the record's defaults.
struct CallArgs {
    QString name = QStringLiteral("Unnamed");
    QString url;
    QString method = QStringLiteral("GET");
    QString params;
    QString page;
    bool fixed = false;
    std::optional<int> limit;
    bool comparisonClone = false;
};

class CallRecord {
public:
    CallRecord(Data& data, const CallArgs& args);

    QString name;
    QString url;
    QString method;
    QString params;
    QString page;
    bool fixed = false;
    std::optional<int> limit;
    bool comparisonClone = false;

    bool err = false; // absent and false are the same state
    Value value;      // absent while nothing has arrived
    Extra extra;
    double lastRequest = 0; // ms since launch
    int attempts = 0;
    bool timeOut = false;

    // Back to the start state; the attempts still open are aborted.
    void reset();
    // Sends the call as one more attempt beside those still open, any of which may yet
    // answer; a clone sends only during a comparison, and nothing is sent for an empty
    // domain. lastRequest is stamped when the attempt leaves the transport's queue.
    void request();
    // Aborts every open attempt.
    void endAttempts();
    // Attempts sent or waiting to be sent, and not ended.
    int openAttempts() const;
    // An attempt waits for a free connection: the call is not silent, only not asked yet.
    bool waiting() const;
    bool loaded() const { return value.readsAsNumber(); }
    bool error() const { return err; }
    void skipError();

    // Display text of the value: "-" for an error, an unusable value or a timed-out page;
    // empty while loading; otherwise the value in the number format (none: as it is).
    QString get(const QString& format = QString()) const;
    // Field `key` of row `index` (from 1), or `def` when the row or field is missing or false.
    Value extraValue(int index, const QString& key, const Value& def = Value("-")) const;
    // The named extra `key`, or `def` when it is missing or false.
    Value extraValue(const QString& key, const Value& def = Value("-")) const;
    // Registers a comparison clone of this record with the registry.
    CallRecord& clone() const;

    // The domain this record asks about: the first domain, or the second for a clone.
    QString domain() const;

private:
    // Drops the ids of attempts that have ended.
    void forgetEnded();
    // An attempt has ended: the first that leaves a loaded value ends all the others.
    void attemptEnded();

    Data& m_data;
    std::vector<platform::RequestId> m_attempts; // open attempts, oldest first
};

} // namespace mod
