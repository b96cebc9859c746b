#pragma once
// The per-call rules of the interpreter.
#include "mod/data/interpreter_json.h"

#include <QString>

namespace mod {
class Data;
class CallRecord;
} // namespace mod

namespace mod::interpreter_rules {

struct Context {
    Data& data;
    CallRecord& record;
    const answer::Document& doc;
};

// The rule of one call; the call's endpoint is in the catalogue (catalogue.h).
struct Rule {
    const char* call;
    void (*apply)(const Context&);
};

// The rule of a call name, or nothing for a call without one.
const Rule* find(const QString& call);

// Shared steps.
void errorRule(const Context& c);
// The rows to keep: at most the state's limit and never more than the answer holds.
int rowLimit(const Context& c, int unregistered, int registered);
// Sets the marker value, once the extras are complete.
void markLoaded(CallRecord& record);

// The rules of the status, account and winners-and-losers calls.
void status(const Context& c);
void registration(const Context& c);
void loginCheck(const Context& c);
void passwordReset(const Context& c);
void winnersLosers(const Context& c);

} // namespace mod::interpreter_rules
