#pragma once
// HTTP(S) exchanges over libcurl, the platform's way: start() runs a request on the main loop and
// tells its delegate the response, the data as it comes (what arrived since the last message, in
// one chunk), then the finish or the failure, always from posted loop tasks in that order. A running connection is kept alive by the loop and owns its
// delegate until its last callback (or cancel()), then releases it; the caller may drop the
// handle. HTTP error statuses are responses, not failures. Failures are kit::Errors in
// kURLErrorDomain with the platform's codes; a request that cannot be sent (empty URL, a scheme
// other than http/https, no host, a line break in a header field) and an unreachable network
// fail at once, still through the loop. TLS peers are always verified (the system's CA store, or
// the file given to setCAFile()); redirects are followed (at most 10, http and https only) unless
// the request says otherwise;
// timeoutInterval limits the whole exchange. There is no local cache: every cache policy loads.
// sendSynchronousRequest() runs the same exchange blocking on the caller's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Object.h"
#include "foundation/URL.h"
#include "foundation/Value.h"

namespace kit {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
// The domain of an error made of a reply's HTTP error status, the status as its code (clients
// make these; a connection reports the status as a response).
inline constexpr const char* kHTTPErrorDomain = "HTTP";

// The platform's codes in kURLErrorDomain.
enum URLErrorCode : long {
    kURLErrorUnknown = -1,
    kURLErrorBadURL = -1000,
    kURLErrorTimedOut = -1001,
    kURLErrorUnsupportedURL = -1002,
    kURLErrorCannotFindHost = -1003,
    kURLErrorCannotConnectToHost = -1004,
    kURLErrorNetworkConnectionLost = -1005,
    kURLErrorHTTPTooManyRedirects = -1007,
    kURLErrorNotConnectedToInternet = -1009,
    kURLErrorDataLengthExceedsMaximum = -1103,
    kURLErrorSecureConnectionFailed = -1200,
    kURLErrorServerCertificateUntrusted = -1202,
};

// Header fields in order; names compare without regard to case.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData, ReturnCacheDataElseLoad };

// Default: what the person waits for. Background: traffic that may finish whenever (pictures).
enum class NetworkServiceType { Default, Background };

struct URLRequest {
    URL url;
    std::string method = "GET";
    HeaderList headers;
    Data body;
    double timeoutInterval = 60;  // seconds; not positive means 60
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    // The largest body the response may have, in bytes; 0 for no limit. A longer one (by its
    // Content-Length, or as it arrives) ends the exchange as kURLErrorDataLengthExceedsMaximum.
    std::int64_t maximumBodyLength = 0;
    NetworkServiceType networkServiceType = NetworkServiceType::Default;
    // Off: a redirect is the response (a web view asks its delegate about each hop itself).
    bool followsRedirects = true;

    // Replaces every field of that name, or adds one at the end.
    void setValue(std::string value, std::string_view field);
    std::optional<std::string> value(std::string_view field) const;  // the first of that name
};

struct URLResponse {
    URL url;  // after redirects
    int statusCode = 0;
    std::int64_t expectedContentLength = -1;  // -1 when the server did not say
    HeaderList headers;                       // of the final response, in order
    std::string mimeType;                     // "text/html" of "text/html; charset=utf-8", lower case

    std::optional<std::string> value(std::string_view field) const;  // all of that name, joined by ", "

    // Whether the exchange succeeded: a status in 2xx. A reply outside it is a failed exchange,
    // whatever its body says; every reader of a peer's reply asks this one question.
    bool succeeded() const { return statusCode >= 200 && statusCode < 300; }
};

// The error a client makes of a reply's HTTP error status: kHTTPErrorDomain, the status as its
// code, "HTTP error <status>" as its description.
inline Error httpError(int status) { return Error{kHTTPErrorDomain, status, "HTTP error " + std::to_string(status)}; }

class Timer;
class URLConnection;

class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(URLConnection&, const URLResponse&) {}
    virtual void connectionDidReceiveData(URLConnection&, Data) {}  // the delegate may keep the bytes
    virtual void connectionDidFinishLoading(URLConnection&) {}
    virtual void connectionDidFailWithError(URLConnection&, const Error&) {}
};

class URLConnection final : public Object {
public:
    static std::shared_ptr<URLConnection> start(URLRequest request,
                                                std::shared_ptr<URLConnectionDelegate> delegate);

    // No callback follows, even when called from inside one; the delegate is released.
    void cancel();
    const URLRequest& originalRequest() const { return request_; }

    struct SyncResult {
        std::optional<URLResponse> response;  // set when the exchange succeeded
        Data body;
        std::optional<Error> error;  // set when it failed (then nothing else is)

        // Whether the exchange ended with a response in 2xx (URLResponse::succeeded).
        bool succeeded() const { return !error && response && response->succeeded(); }
    };
    static SyncResult sendSynchronousRequest(const URLRequest& request);

    // Why the request cannot be sent at all (the failure a connection reports at once), or none.
    static std::optional<Error> refusal(const URLRequest& request);

    // The CA bundle (PEM) that verifies servers; "" for the system store. Any thread.
    static void setCAFile(std::string path);

    // For tests on a loaded machine: no exchange gives up before `seconds` of real time, whatever
    // its request's timeoutInterval says; 0 (the default) keeps each request's own limit. Any thread.
    static void setShortestTimeout(double seconds);

    // The exchanges started and not ended yet, oldest first, with how long each has run in real
    // time. Main thread only.
    struct Pending {
        const URLRequest* request;  // valid until the loop runs again
        double seconds;
    };
    static std::vector<Pending> pending();

    // For test tools: a fault layer between the application and the network. When set, it is
    // asked about each request start() is given, and may hold the request back `delay` seconds on
    // the clock, fail it with `error` (after the delay) instead of sending it, or rewrite the body
    // of its response, which the delegate then gets in one chunk just before the finish. A held
    // connection is pending like a running one, and cancel() drops it the same way.
    struct Interception {
        double delay = 0;
        std::optional<Error> error;
        std::function<Data(Data)> rewriteBody;
    };
    using Interceptor = std::function<Interception(const URLRequest&)>;
    static void setInterceptor(Interceptor interceptor);  // none: every request goes out as it is

    ~URLConnection() override;

private:
    struct Exchange;
    using Message = std::function<void(URLConnectionDelegate&, URLConnection&)>;
    URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate);
    // Posts `message` for the delegate; it is dropped once the connection has ended. The last
    // message ends the connection and releases the delegate.
    void tell(Message message, bool last = false);
    void end();
    // Sends the request on the network now.
    void send(std::function<Data(Data)> rewriteBody);

    URLRequest request_;
    std::shared_ptr<URLConnectionDelegate> delegate_;
    std::unique_ptr<Exchange> exchange_;  // while curl runs it
    Data unreadData_;                     // received, its delegate message posted but not yet run
    std::weak_ptr<Timer> hold_;           // while an interceptor holds the request back
    bool ended_ = false;
};

}  // namespace kit
