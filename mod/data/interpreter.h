#pragma once
// The interpreter of web API answers: finds the call from the request URL, picks the
// primary record or the comparison clone, and stores value and extras.
#include "platform/services/net.h"

#include <QString>

namespace mod {

class Data;

class Interpreter {
public:
    explicit Interpreter(Data& data);

    void prepare(const platform::HttpResponse& completion);
    // The endpoint name of a request URL: the part after the web API base up to ".json".
    QString endpointName(const QString& requestUrl) const;

private:
    Data& m_data;
};

} // namespace mod
