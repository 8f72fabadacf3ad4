#pragma once
// What an HttpClient tells its delegate when its request ends (see HttpClient.h).
#include "foundation/Value.h"

namespace kit {
struct URLResponse;
}

class HttpClient;

class HttpClientDelegate {
public:
    virtual ~HttpClientDelegate() = default;
    virtual void httpClientSucceeded(HttpClient&, const kit::URLResponse&, const kit::Data&) {}
    virtual void httpClientFailed(HttpClient&, const kit::Error&) {}
};
