#pragma once
// The catalogue of web API calls: the one table that pairs each call with its endpoint.
// The data service makes a call record of every entry; the interpreter finds the call of
// an answer by its endpoint.
#include <QString>
#include <span>

namespace mod {

// Whom a call is about: the app and its user, or the analysed domain (then a comparison
// clone asks it for the second domain too).
enum class Side { App, Analysed };

struct CallEntry {
    const char* name;     // the call record's name ("OrganicVisibility")
    const char* endpoint; // the web API endpoint, without ".json"
    const char* method;
    const char* params; // the parameter set
    const char* page;   // the page record that requests it
    bool fixed;
    int limit; // 0: none
    Side side;
};

// Every call, in catalogue order (the order callNumber and the page records follow).
std::span<const CallEntry> callCatalogue();
// The entry of an endpoint, or nothing for an endpoint the app does not call.
const CallEntry* callForEndpoint(const QString& endpoint);

} // namespace mod
