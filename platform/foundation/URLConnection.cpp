/*
 * Runs HTTP and HTTPS requests through libcurl, either asynchronously on the main run loop with
 * delegate callbacks, or synchronously on the calling thread. An Exchange wraps one curl easy
 * handle. configure checks the request and sets every option; headerLine collects each response's
 * status and fields; endOfHeaders publishes a URLResponse once the final response's headers are
 * in; bodyBytes passes only that response's body to onData. start consults the interceptor, which
 * may delay, fail or rewrite the body, then send hands the handle to RunLoop::main(), and every
 * delegate call is posted through tell. A static registry records running connections with their
 * start times for pending(), and the CA file path and shortest timeout are process-wide settings
 * read when a transfer is configured.
 */
#include "foundation/URLConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "foundation/AsciiCase.h"
#include "foundation/Date.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"

namespace kit {
namespace {

// Passed to CURLOPT_MAXREDIRS: an eleventh redirect ends the transfer with
// CURLE_TOO_MANY_REDIRECTS, reported as kURLErrorHTTPTooManyRedirects.
constexpr long kMaxRedirects = 10;
// Seconds used when a request's timeoutInterval is zero or negative.
constexpr double kDefaultTimeout = 60;
// Caps both a request's timeout and the shortest timeout, so the millisecond value stays within a
// long: 1e6 s is 1e9 ms.
constexpr double kLongestTimeout = 1e6;
constexpr std::size_t kTypicalHeaderCount = 16;
// Only bounds the reservation made from Content-Length: 16 << 20 is 16 MiB, so a server announcing
// 1 GB gets 16 MiB reserved, and the buffer grows past that only as bytes arrive.
constexpr std::int64_t kLargestReservation = 16 << 20;  // a length a server announces is not trusted further
constexpr const char* kUserAgent = "kit-URLConnection/1.0 libcurl/" LIBCURL_VERSION;

// Guards caFilePath, which setCAFile writes and configure reads through caFile().
std::mutex caFileMutex;
std::string caFilePath;
// Lower bound in seconds on every transfer's timeout, 0 meaning none; atomic because it is read
// and written without the mutex.
std::atomic<double> shortestTimeout{0};

// Returns a copy taken under the lock, so the caller's string stays valid if another thread
// replaces the path.
std::string caFile() {
    std::lock_guard lock(caFileMutex);
    return caFilePath;
}

bool sameName(std::string_view a, std::string_view b) { return asciiLowercase(a) == asciiLowercase(b); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Strips spaces, tabs, CR and LF from both ends; curl hands header lines over with their CRLF, so
// the bare "\r\n" after the headers becomes empty, which headerLine reads as their end.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The characters HTTP allows in a token such as a method or field name; anything else, including
// space, ':' and control bytes, makes isToken false.
bool isTokenCharacter(char c) {
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
        case '-': case '.': case '^': case '_': case '`': case '|': case '~':
            return true;
        default:
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
}

bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter); }

// Only a whole, non-negative decimal number passes: "12abc" fails because parsing stops early,
// "-5" fails as negative, "" fails, and a value beyond int64 fails as out of range.
std::optional<std::int64_t> parseNumber(std::string_view text) {
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
    return number;
}

// The value of the first field of that name, if any.
const std::string* firstValue(const HeaderList& headers, std::string_view field) {
    // Scans in list order, so later fields of the same name are never seen.
    for (const auto& [name, value] : headers) {
        if (sameName(name, field)) return &value;
    }
    return nullptr;
}

// The values of every field of that name, joined by ", ", if any.
std::optional<std::string> joinedValues(const HeaderList& headers, std::string_view field) {
    // Example: "Set-Cookie: a" then "set-cookie: b" give "a, b"; nullopt tells a missing field
    // from one with an empty value.
    std::optional<std::string> found;
    for (const auto& [name, value] : headers) {
        if (sameName(name, field)) found = found ? *found + ", " + value : value;
    }
    return found;
}

// Appends what curl hands over (chars) to a byte buffer in one copy.
void appendBytes(Data& out, const char* bytes, std::size_t count) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), first, first + count);
}

Error urlError(long code, std::string description) {
    return Error{kURLErrorDomain, code, std::move(description)};
}

// Any code not listed becomes kURLErrorUnknown with curl's own description in parentheses.
Error errorForCurlCode(int code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return urlError(kURLErrorTimedOut, "The request timed out.");
        case CURLE_COULDNT_CONNECT:
            return urlError(kURLErrorCannotConnectToHost, "Could not connect to the server.");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return urlError(kURLErrorCannotFindHost,
                            "A server with the specified hostname could not be found.");
        case CURLE_URL_MALFORMAT:
            return urlError(kURLErrorBadURL, "bad URL");
        case CURLE_UNSUPPORTED_PROTOCOL:
            return urlError(kURLErrorUnsupportedURL, "unsupported URL");
        case CURLE_TOO_MANY_REDIRECTS:
            return urlError(kURLErrorHTTPTooManyRedirects, "too many HTTP redirects");
        case CURLE_PEER_FAILED_VERIFICATION:
            return urlError(kURLErrorServerCertificateUntrusted,
                            "The certificate for this server is invalid.");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
            return urlError(
                kURLErrorSecureConnectionFailed,
                "An SSL error has occurred and a secure connection to the server cannot be made.");
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return urlError(kURLErrorNetworkConnectionLost, "The network connection was lost.");
        default:
            return urlError(kURLErrorUnknown, std::string("The operation couldn't be completed. (") +
                                                  curl_easy_strerror(static_cast<CURLcode>(code)) + ")");
    }
}

// The lambda owns its copy of the error, so the message can run after the caller has returned.
std::function<void(URLConnectionDelegate&, URLConnection&)> failure(Error error) {
    return [error = std::move(error)](URLConnectionDelegate& d, URLConnection& c) {
        d.connectionDidFailWithError(c, error);
    };
}

}  // namespace

std::optional<Error> URLConnection::refusal(const URLRequest& request) {
    const URL& url = request.url;
    if (url.isEmpty()) return urlError(kURLErrorBadURL, "bad URL");
    if (!hasWebScheme(url)) return urlError(kURLErrorUnsupportedURL, "unsupported URL");
    if (!isWebURL(url)) return urlError(kURLErrorBadURL, "bad URL");
    const bool fieldsValid =
        isToken(request.method) &&
        std::all_of(request.headers.begin(), request.headers.end(), [](const auto& field) {
            return isToken(field.first) && field.second.find_first_of("\r\n") == std::string::npos;
        });
    if (!fieldsValid)
        return urlError(kURLErrorUnknown, "The request has a malformed method or header field.");
    // An unreachable network fails at once with kURLErrorNotConnectedToInternet, before any
    // transfer starts.
    if (!Reachability::shared().isReachable()) {
        return urlError(kURLErrorNotConnectedToInternet, "The Internet connection appears to be offline.");
    }
    return std::nullopt;
}

// One curl transfer of a request and what it has read so far; both forms drive it.
struct URLConnection::Exchange {
    Exchange() = default;
    // Copies are deleted because the exchange owns the handle and the field list, and curl is
    // given this address as its callbacks' context.
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange() {
        if (easy) curl_easy_cleanup(easy);
        // curl_slist_free_all does nothing on null, so an exchange whose configure failed early
        // needs no check.
        curl_slist_free_all(fields);
    }

    // Sets every option from `request`, which must outlive the transfer (its body is not copied).
    std::optional<Error> configure(const URLRequest& request);

    // The error of a transfer that ended with `code`.
    Error errorFor(int code) const;

    // curl_easy_init may give null; configure reports that as an error instead of using the
    // handle.
    CURL* easy = curl_easy_init();
    // Non-null marks that body bytes now belong to the final response; headerLine resets it at
    // each new status line.
    std::shared_ptr<const URLResponse> response;  // once the final response's headers are in
    std::function<void(const std::shared_ptr<const URLResponse>&)> onResponse;
    // The asynchronous form appends each chunk to unreadData_, the synchronous form to its result
    // body.
    std::function<void(const char* bytes, std::size_t count)> onData;

private:
    static std::size_t headerLine(char* buffer, std::size_t size, std::size_t count, void* context);
    static std::size_t bodyBytes(char* buffer, std::size_t size, std::size_t count, void* context);
    void endOfHeaders();

    curl_slist* fields = nullptr;
    // Points into the request given to configure; it becomes the response URL when no redirect
    // happened.
    const URL* requestURL = nullptr;  // of the request configured
    // 0 when the status line carries no readable three-digit code.
    int status = 0;
    HeaderList headers;
    std::int64_t bodyLimit = 0;  // 0: none
    bool followsRedirects = true;
    // Body bytes of the final response counted so far against bodyLimit.
    std::int64_t bodyLength = 0;
    // Set when the announced or received length passes bodyLimit; errorFor then reports a size
    // error instead of curl's write error.
    bool tooLong = false;
};

Error URLConnection::Exchange::errorFor(int code) const {
    // A callback that returns 0 makes curl end with a write error; tooLong turns that into
    // kURLErrorDataLengthExceedsMaximum.
    return tooLong ? urlError(kURLErrorDataLengthExceedsMaximum, "The resource exceeds the maximum size.")
                   : errorForCurlCode(code);
}

std::optional<Error> URLConnection::Exchange::configure(const URLRequest& request) {
    // refusal runs first, so a rejected request never touches the curl handle.
    if (auto error = refusal(request)) return error;
    if (!easy) return urlError(kURLErrorUnknown, "The connection could not be created.");
    requestURL = &request.url;
    // A negative maximum becomes 0, meaning no limit.
    bodyLimit = std::max<std::int64_t>(request.maximumBodyLength, 0);
    followsRedirects = request.followsRedirects;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.absoluteString().c_str());
    // Both the first request and every redirect target are limited to http and https, matching
    // refusal's scheme check.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for its timeouts, which matters when transfers run outside the
    // main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Example: a timeoutInterval of 0 gives 60 s, 5e6 is capped to 1e6, and with a shortest
    // timeout of 30 a request asking for 10 s gets 30 s.
    const double timeout = std::max(
        request.timeoutInterval > 0 ? std::min(request.timeoutInterval, kLongestTimeout) : kDefaultTimeout,
        shortestTimeout.load());
    // Rounding up keeps a tiny timeout such as 0.0004 s at 1 ms; 0 would mean no timeout to curl.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeout * 1000)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl keeps its own copy of string options, so the local string may die here; an empty
    // path leaves curl's default CA bundle.
    if (const std::string ca = caFile(); !ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);

    // GET and HEAD use curl's own modes and send no body; POST, or any other method with a body,
    // sends it as POST fields; methods other than these three are then named by CUSTOMREQUEST, so
    // "PUT" with a body is sent with the verb PUT.
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || !request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Giving the size lets bodies containing zero bytes go whole; POSTFIELDS does not copy the
        // data, hence configure's rule that the request outlives the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Never null: curl would read the body from stdin.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    std::string line;
    for (const auto& [name, value] : request.headers) {
        // ("X-Id", "7") becomes "X-Id: 7"; an empty value becomes "X-Empty;", curl's form for
        // sending a field with no value, since "X-Empty:" would remove the field instead.
        line.assign(name).append(value.empty() ? ";" : ": ").append(value);
        fields = curl_slist_append(fields, line.c_str());
    }
    // "Expect:" with nothing after the colon tells curl to drop the field it would add to large
    // POSTs; a caller's own Expect field is left as given.
    if (!firstValue(request.headers, "Expect")) fields = curl_slist_append(fields, "Expect:");  // no 100-continue wait
    // curl reads the list during the transfer, so it stays alive until the destructor frees it.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, fields);

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::headerLine);
    // With this as context, the exchange must not move while curl runs; send keeps it on the heap,
    // owned by the connection.
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::bodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    return std::nullopt;
}

// curl calls this once per header line of every response, interim and redirect responses included.
// Status example: "HTTP/1.1 301 Moved" gives the three characters after the first space, "301";
// "HTTP/2 200" gives "200".
std::size_t URLConnection::Exchange::headerLine(char* buffer, std::size_t size, std::size_t count,
                                                void* context) {
    auto& exchange = *static_cast<Exchange*>(context);
    const std::size_t length = size * count;
    const std::string_view line = trim(std::string_view(buffer, length));
    if (line.starts_with("HTTP/")) {  // each response of a redirect chain starts anew
        const std::size_t space = line.find(' ');
        const std::string_view code =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1, 3);
        exchange.status = static_cast<int>(parseNumber(code).value_or(0));
        exchange.headers.clear();
        exchange.headers.reserve(kTypicalHeaderCount);
        exchange.response.reset();
        return length;
    }
    if (exchange.response) return length;  // trailers after a chunked body
    if (line.empty()) {
        // A 3xx other than 304 with a Location, while following is on, means curl goes on to the
        // next hop, so its blank line is not the final response; statuses under 200 are interim
        // and skipped too. Example: a 302 with Location is skipped when following and published
        // when not.
        const bool followed = exchange.followsRedirects && exchange.status >= 300 && exchange.status < 400 &&
                              exchange.status != 304 && firstValue(exchange.headers, "Location");
        if (exchange.status >= 200 && !followed) exchange.endOfHeaders();
        // endOfHeaders sets tooLong when the announced length is over the limit.
        if (exchange.tooLong) return 0;  // ends the transfer
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Lines without a colon are dropped; name and value are each trimmed.
        exchange.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return length;
}

std::size_t URLConnection::Exchange::bodyBytes(char* buffer, std::size_t size, std::size_t count,
                                               void* context) {
    auto& exchange = *static_cast<Exchange*>(context);
    const std::size_t length = size * count;
    // Bytes before the final response (the body of a redirect) are not the content.
    if (!exchange.response) return length;
    exchange.bodyLength += static_cast<std::int64_t>(length);
    // Example: with a limit of 1000 and chunks of 600 and 600, the second makes 1200, so the
    // transfer ends after the first 600 bytes were passed on.
    if (exchange.bodyLimit > 0 && exchange.bodyLength > exchange.bodyLimit) {
        exchange.tooLong = true;
        return 0;  // ends the transfer
    }
    if (exchange.onData) exchange.onData(buffer, length);
    return length;
}

void URLConnection::Exchange::endOfHeaders() {
    auto response = std::make_shared<URLResponse>();
    URLResponse& r = *response;
    r.url = *requestURL;
    long redirects = 0;
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    // Curl's effective URL is used only after a redirect, and only if it parses; otherwise the
    // request's own URL is kept with its exact text.
    if (redirects > 0 && effective) {
        if (auto url = URL::parse(effective)) r.url = std::move(*url);
    }
    r.statusCode = status;
    // With Transfer-Encoding present, Content-Length is ignored; an unparsable length gives -1.
    if (!firstValue(headers, "Transfer-Encoding")) {
        if (const std::string* length = firstValue(headers, "Content-Length"))
            r.expectedContentLength = parseNumber(*length).value_or(-1);
    }
    // An announced length above the limit fails before any body byte, and the response is never
    // published, so the delegate does not hear of it.
    if (bodyLimit > 0 && r.expectedContentLength > bodyLimit) {
        tooLong = true;
        return;
    }
    if (const std::string* type = firstValue(headers, "Content-Type"))
        r.mimeType = asciiLowercase(trim(std::string_view(*type).substr(0, type->find(';'))));
    r.headers = std::move(headers);  // a new response clears them first
    headers.clear();
    this->response = std::move(response);
    // The callback receives the same shared object that marks the body as belonging to the final
    // response.
    if (onResponse) onResponse(this->response);
}

// Replaces the first field of that name, in any case, keeping its spelling and position, and
// removes later duplicates; without one, appends the field as written. Example: accept:a, X:1,
// Accept:b with setValue("c", "Accept") gives accept:c, X:1.
void URLRequest::setValue(std::string value, std::string_view field) {
    auto first = std::find_if(headers.begin(), headers.end(),
                              [&](const auto& entry) { return sameName(entry.first, field); });
    if (first == headers.end()) {
        headers.emplace_back(std::string(field), std::move(value));
        return;
    }
    first->second = std::move(value);
    headers.erase(std::remove_if(std::next(first), headers.end(),
                                 [&](const auto& entry) { return sameName(entry.first, field); }),
                  headers.end());
}

// Gives only the first value, whereas URLResponse::value joins every value of that name.
std::optional<std::string> URLRequest::value(std::string_view field) const {
    if (const std::string* found = firstValue(headers, field)) return *found;
    return std::nullopt;
}

std::optional<std::string> URLResponse::value(std::string_view field) const {
    return joinedValues(headers, field);
}

URLConnection::URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate)
    : request_(std::move(request)), delegate_(std::move(delegate)) {}

namespace {

// The connections whose exchange runs, by start order, with their real start time.
std::map<std::uint64_t, std::pair<const URLConnection*, double>>& running() {
    // Keyed by a rising counter, so iteration follows start order.
    static std::map<std::uint64_t, std::pair<const URLConnection*, double>> connections;
    return connections;
}

void forget(const URLConnection* connection) {
    std::erase_if(running(), [connection](const auto& entry) { return entry.second.first == connection; });
}

URLConnection::Interceptor& interceptor() {
    static URLConnection::Interceptor instance;
    return instance;
}

// Counts the connection as pending from now on (once).
void track(const URLConnection* connection) {
    // The counter only grows, so keys stay unique; the scan makes a second call a no-op, as when a
    // delayed start tracks the connection and send tracks it again.
    static std::uint64_t started = 0;
    for (const auto& [order, entry] : running())
        if (entry.first == connection) return;
    running().emplace(++started, std::make_pair(connection, Clock::realSeconds()));
}

}  // namespace

// Removing the entry here keeps destroyed connections out of pending().
URLConnection::~URLConnection() { forget(this); }

std::vector<URLConnection::Pending> URLConnection::pending() {
    std::vector<Pending> out;
    const double now = Clock::realSeconds();
    // Each entry reports the real seconds elapsed since the connection was tracked.
    for (const auto& [order, entry] : running()) out.push_back({&entry.first->request_, now - entry.second});
    return out;
}

void URLConnection::setInterceptor(Interceptor interceptor) { kit::interceptor() = std::move(interceptor); }

std::shared_ptr<URLConnection> URLConnection::start(URLRequest request,
                                                    std::shared_ptr<URLConnectionDelegate> delegate) {
    std::shared_ptr<URLConnection> connection(new URLConnection(std::move(request), std::move(delegate)));
    Interception plan = interceptor() ? interceptor()(connection->request_) : Interception{};
    // No delay and no error: the request goes out at once, and send does the tracking.
    if (plan.delay <= 0 && !plan.error) {
        connection->send(std::move(plan.rewriteBody));
        return connection;
    }
    // A delayed or failing plan counts as pending during its wait.
    track(connection.get());
    // The timer's task keeps the held connection alive, as a transfer does a running one.
    connection->hold_ = Timer::createSingleShot(plan.delay, [connection, plan = std::move(plan)]() mutable {
        // A cancel during the wait sets ended_, so the timer does nothing.
        if (connection->ended_) return;
        if (plan.error) {
            connection->tell(failure(std::move(*plan.error)), true);
        } else {
            connection->send(std::move(plan.rewriteBody));
        }
    });
    return connection;
}

void URLConnection::send(std::function<Data(Data)> rewriteBody) {
    auto exchange = std::make_unique<Exchange>();
    // A configure error is told as the last message, ending the connection.
    if (auto error = exchange->configure(request_)) {
        tell(failure(std::move(*error)), true);
        return;
    }
    // The exchange lives inside the connection, so these run only while it does.
    exchange->onResponse = [this](const std::shared_ptr<const URLResponse>& response) {
        // The body usually arrives whole before its delegate hears of it: room for all of it.
        if (response->expectedContentLength > 0)
            unreadData_.reserve(static_cast<std::size_t>(
                std::min<std::int64_t>(response->expectedContentLength, kLargestReservation)));
        // The task holds the response by shared pointer, so it outlives the exchange.
        tell([response](URLConnectionDelegate& d, URLConnection& c) { d.connectionDidReceiveResponse(c, *response); });
    };
    // Chunks that arrive before the delegate has heard the last ones join them: one task, one buffer.
    // A body to rewrite is kept whole until the end.
    const bool keepWhole = static_cast<bool>(rewriteBody);
    // Example: chunks A and B arrive before the posted task runs; A finds the buffer empty and
    // posts, B only appends, and the task delivers AB in one call. With keepWhole nothing is
    // posted until the end.
    exchange->onData = [this, keepWhole](const char* bytes, std::size_t count) {
        if (count == 0) return;
        const bool told = !unreadData_.empty();
        appendBytes(unreadData_, bytes, count);
        if (told || keepWhole) return;
        tell([](URLConnectionDelegate& d, URLConnection& c) {
            Data chunk = std::move(c.unreadData_);
            // Reassigning leaves the buffer surely empty, which the next chunk's told test relies
            // on.
            c.unreadData_ = Data();
            d.connectionDidReceiveData(c, std::move(chunk));
        });
    };
    CURL* easy = exchange->easy;
    // The exchange moves into the connection before the loop can call it, so its callbacks' this
    // has an owner.
    exchange_ = std::move(exchange);
    track(this);
    // shared_from_this needs the connection to be owned by a shared_ptr, as start makes it; the
    // completion's copy keeps it alive for the transfer.
    auto self = std::static_pointer_cast<URLConnection>(shared_from_this());
    RunLoop::main().addTransfer(easy, [self, rewriteBody = std::move(rewriteBody)](int code) {
        if (code == CURLE_OK) {
            if (rewriteBody) {
                // The whole body goes through rewriteBody once and reaches the delegate as a
                // single chunk before the finish message.
                Data body = rewriteBody(std::move(self->unreadData_));
                self->unreadData_ = Data();
                self->tell([body = std::move(body)](URLConnectionDelegate& d, URLConnection& c) {
                    d.connectionDidReceiveData(c, body);
                });
            }
            self->tell([](URLConnectionDelegate& d, URLConnection& c) { d.connectionDidFinishLoading(c); }, true);
        } else {
            const auto& exchange = self->exchange_;
            // When end() has already dropped the exchange, the plain curl mapping is used; ended_
            // drops that message anyway.
            self->tell(failure(exchange ? exchange->errorFor(code) : errorForCurlCode(code)), true);
        }
    });
}

// Delegate calls are always posted to the main loop, never made inside a curl callback. A last
// message ends the connection before it runs, so it runs once and any message queued after it is
// dropped by the ended_ check.
void URLConnection::tell(Message message, bool last) {
    RunLoop::main().post([self = std::static_pointer_cast<URLConnection>(shared_from_this()),
                          message = std::move(message), last] {
        if (self->ended_) return;
        // end() resets delegate_, so this copy is what still lets the last message reach the
        // delegate.
        auto delegate = self->delegate_;  // held through the call, even when it cancels
        if (last) self->end();
        if (delegate) message(*delegate, *self);
    });
}

void URLConnection::cancel() {
    if (ended_) return;
    // Removing the transfer releases the completion's shared pointer; self keeps this alive until
    // end() returns.
    auto self = shared_from_this();  // the loop's hold on this connection ends below
    end();
}

void URLConnection::end() {
    // Set first so queued tasks and the pending timer see the connection as ended.
    ended_ = true;
    forget(this);
    if (auto hold = hold_.lock()) hold->invalidate();
    delegate_.reset();
    if (exchange_) {
        // The transfer leaves the loop before the exchange is destroyed, so curl no longer calls
        // into freed callbacks.
        RunLoop::main().removeTransfer(exchange_->easy);
        exchange_.reset();
    }
}

// Blocks the calling thread in curl_easy_perform, with no interceptor, tracking or delegate; the
// exchange on the stack outlives the transfer.
URLConnection::SyncResult URLConnection::sendSynchronousRequest(const URLRequest& request) {
    SyncResult result;
    Exchange exchange;
    if (auto error = exchange.configure(request)) {
        result.error = std::move(error);
        return result;
    }
    exchange.onData = [&result](const char* bytes, std::size_t count) {
        appendBytes(result.body, bytes, count);
    };
    if (const CURLcode code = curl_easy_perform(exchange.easy); code != CURLE_OK) {
        // A partial body is dropped on failure, so a result carries a body or an error, not both.
        result.body.clear();
        result.error = exchange.errorFor(code);
        return result;
    }
    // Without a published final response, result.response is left as it was default-built.
    if (exchange.response) result.response = *exchange.response;
    return result;
}

// Only the upper bound is applied: a negative value acts as none, since configure takes the larger
// of it and the request's timeout, e.g. max(60, -5) is 60.
void URLConnection::setShortestTimeout(double seconds) { shortestTimeout = std::min(seconds, kLongestTimeout); }

// Affects transfers configured afterwards; running ones keep the path they were given.
void URLConnection::setCAFile(std::string path) {
    std::lock_guard lock(caFileMutex);
    caFilePath = std::move(path);
}

}  // namespace kit
