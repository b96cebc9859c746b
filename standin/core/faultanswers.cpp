/*
 * Sets up response bodies that go wrong on the wire, by handing the HTTP library callbacks that
 * produce the bytes after the handler has returned. What the callbacks capture must therefore own
 * its data.
 */
#include "faultanswers.h"

#include <httplib.h>

#include <algorithm>
#include <memory>

namespace standin {

void FaultAnswers::truncate(httplib::Response& res, std::string body, const std::string& contentType)
{
    auto shared = std::make_shared<std::string>(std::move(body));
    const size_t half = shared->size() / 2;
    // The full size is announced but the callback delivers only the first half: a body of 101
    // bytes promises 101, sends 50 at offset 0, and the next call, at offset 50, returns false.
    res.set_content_provider(shared->size(), contentType,
                             [shared, half](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= half)
                                     return false; // the library closes the connection
                                 sink.write(shared->data() + offset, half - offset);
                                 return true;
                             });
}

void FaultAnswers::oversize(httplib::Response& res, std::string head, char filler, std::string tail, size_t size,
                            const std::string& contentType)
{
    auto sent = std::make_shared<size_t>(0);
    const size_t fill = size > head.size() + tail.size() ? size - head.size() - tail.size() : 0;
    res.set_chunked_content_provider(
        contentType,
        [head = std::move(head), filler, tail = std::move(tail), fill, sent](size_t, httplib::DataSink& sink) {
            // sent counts filler bytes only, and zero marks the first call, so head goes out once.
            // With no filler to send, that same call goes on to the tail and finishes.
            if (*sent == 0 && !sink.write(head.data(), head.size()))
                return false;
            static constexpr size_t Chunk = 64 * 1024;
            if (*sent < fill) {
                const std::string block(std::min(Chunk, fill - *sent), filler);
                *sent += block.size();
                return sink.write(block.data(), block.size()); // false once the client has let go
            }
            sink.write(tail.data(), tail.size());
            sink.done();
            return true;
        });
}

std::string FaultAnswers::unavailableText()
{
    return "Service Unavailable\n\nThe server is busy. Please try again later.\n";
}

} // namespace standin
