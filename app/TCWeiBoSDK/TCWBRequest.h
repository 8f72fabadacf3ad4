#pragma once
// One exchange with Tencent Weibo's open platform: the parameters go into the query (GET) or into
// a form or multipart body (POST), the reply (UTF-8, else GB 18030) is read as JSON and reported
// to the delegate. A reply whose HTTP status is outside 2xx fails with that status as the code of
// kit::kHTTPErrorDomain; one that is not a JSON object with code 101 ("TCSDKErrorCodeKey" "200");
// an object Tencent Weibo refuses (tcwbRefusalOf: "ret" or "errcode" not the integer 0, or an
// "errorcode" that is there and not the integer 0) with code 100 and the reply as user info; an
// accepted one is the result. Every exchange waits at most 180 s and uses no cache. Addresses and
// bodies carry tokens: nothing here is logged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TCWeiBoSDK/TCWBError.h"
#include "foundation/URLConnection.h"

class TCWBRequest;

class WBRequestDelegate {
public:
    virtual ~WBRequestDelegate() = default;
    virtual void requestDidReceiveResponse(TCWBRequest&, const kit::URLResponse&) {}
    virtual void requestDidReceiveRawData(TCWBRequest&, const kit::Data&) {}
    virtual void requestDidFailWithError(TCWBRequest&, const TCWBError&) {}
    virtual void requestDidFinishLoadingWithResult(TCWBRequest&, const kit::Value&) {}
};

enum class TCWBPostDataType { None = 0, Form = 1, Multipart = 2 };

inline constexpr const char* kTCWBMultipartBoundary = "293iosfksdfkiowjksdf31jsiuwq003s02dsaffafass3qw";
inline constexpr double kTCWBTimeout = 180;

// The pairs every open-API call carries in its query.
struct TCWBCommonPairs {
    std::string accessToken;
    std::string appKey;
    std::string openId;
    std::string clientIP;
    std::string oauthVersion;
    std::string scope;
};

class TCWBRequest final : public kit::Object, public kit::URLConnectionDelegate {
public:
    static std::shared_ptr<TCWBRequest> requestWithURL(std::string url, std::string httpMethod, kit::Dict params,
                                                       TCWBPostDataType postDataType, kit::Dict httpHeaderFields,
                                                       std::weak_ptr<WBRequestDelegate> delegate);
    static std::shared_ptr<TCWBRequest> requestWithURL(std::string url);
    // `url` followed directly by the common pairs; nothing when any of the six is empty.
    static std::shared_ptr<TCWBRequest> requestWithURL(const std::string& url, const TCWBCommonPairs& common,
                                                       TCWBPostDataType postDataType, std::string httpMethod,
                                                       kit::Dict params, kit::Dict httpHeaderFields,
                                                       std::weak_ptr<WBRequestDelegate> delegate);

    // "k=v" joined by "&": texts encoded, other values in their plain text form, keys as they are.
    static std::string stringFromDictionary(const kit::Dict& pairs);
    // For a GET, `url` then "&" (it has a query) or "?" and the pairs; otherwise `url` unchanged.
    static std::string serializeURL(const std::string& url, const kit::Dict& params, const std::string& httpMethod);
    static void appendUTF8Body(kit::Data& body, std::string_view text);

    // Starts the exchange on the main loop; the delegate hears the outcome.
    void connect();
    // A synchronous GET of `url`: the body, or nothing on any failure (a status outside 2xx among
    // them). Tells the delegate nothing.
    static std::optional<kit::Data> connect(const std::string& url);
    // Drops the reply collected and the exchange; nothing is reported, complete() stays as it is.
    void disconnect();

    kit::Data postBody() const;

    const std::string& url() const { return url_; }
    const std::string& httpMethod() const { return httpMethod_; }
    const kit::Dict& params() const { return params_; }
    TCWBPostDataType postDataType() const { return postDataType_; }
    const kit::Dict& httpHeaderFields() const { return httpHeaderFields_; }
    std::shared_ptr<WBRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WBRequestDelegate> delegate) { delegate_ = std::move(delegate); }
    bool complete() const { return complete_; }

    ~TCWBRequest() override;

    // The connection's side.
    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override;
    void connectionDidReceiveData(kit::URLConnection&, kit::Data data) override;
    void connectionDidFinishLoading(kit::URLConnection&) override;
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) override;

    TCWBRequest() = default;

private:
    void handleResponseData(const kit::Data& data);
    void failedWithError(const TCWBError& error);
    void endExchange();

    std::string url_;
    std::string httpMethod_;
    kit::Dict params_;
    TCWBPostDataType postDataType_ = TCWBPostDataType::None;
    kit::Dict httpHeaderFields_;
    std::weak_ptr<kit::URLConnection> connection_;  // the loop keeps it alive while it runs
    kit::Data responseData_;
    int status_ = 0;
    bool succeeded_ = false;  // the response's status is in 2xx
    std::weak_ptr<WBRequestDelegate> delegate_;
    bool complete_ = false;
};

// Reads a reply body: the parsed value, with the error it gives (if any). A body that is not a
// JSON object gives a null value and code 101; a refused object itself and code 100.
struct TCWBParsedReply {
    kit::Value result;
    std::optional<TCWBError> error;
};
TCWBParsedReply parseTCWBReply(const kit::Data& body);
