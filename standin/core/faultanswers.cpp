/*
 * Builds the answers for faults that break off or replace a normal reply.
 */
#include "faultanswers.h"

#include <httplib.h>

#include <memory>

namespace standin {

void FaultAnswers::truncate(httplib::Response& res, std::string body, const std::string& contentType)
{
    // The provider runs after this call returns, so the lambda shares ownership of the body. For
    // 101 bytes it sends 50 at offset 0, then stops at offset 50.
    auto shared = std::make_shared<std::string>(std::move(body));
    const size_t half = shared->size() / 2;
    res.set_content_provider(shared->size(), contentType, [shared, half](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset >= half)
            return false; // the library closes the connection
        sink.write(shared->data() + offset, half - offset);
        return true;
    });
}

std::string FaultAnswers::unavailableText()
{
    return "Service Unavailable\n\nThe server is busy. Please try again later.\n";
}

} // namespace standin
