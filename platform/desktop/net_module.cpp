// The entry of the network module (libquillon_net.so) that LoadedHttpClient loads.
#include "platform/services/net_qt.h"

extern "C" Q_DECL_EXPORT platform::HttpClient* quillon_make_http_client(const char* caFile)
{
    platform::QtHttpClient::Options options;
    options.caFile = QString::fromUtf8(caFile);
    return new platform::QtHttpClient(options);
}
