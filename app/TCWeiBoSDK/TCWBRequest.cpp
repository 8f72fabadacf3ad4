/*
 * Carries one exchange with the open platform from parameters to a reported outcome. Builders set
 * the address, method, parameters and delegate. connect() then puts the parameters in the query or
 * the body and starts a connection that calls back into this object. The callbacks collect the
 * body and, on finish, parse it with parseTCWBReply. The parsed outcome reaches the
 * WBRequestDelegate as a result or an error. endExchange drops the collected bytes and the
 * connection on every ending and on disconnect().
 */
#include "TCWeiBoSDK/TCWBRequest.h"

#include "TCWeiBoSDK/TCWBRefusal.h"
#include "TCWeiBoSDK/URLEncoding.h"
#include "core/AppSettings.h"
#include "foundation/Json.h"
#include "foundation/TextEncoding.h"
#include "foundation/UTF8.h"
#include "ui/Image.h"

namespace {

// Only these two kinds become multipart file parts; everything else is written as text.
bool isFileValue(const kit::Value& value) { return value.isImage() || value.isData(); }

std::string textForm(const kit::Value& value) { return value.stringValue(); }

kit::Data fileBytes(const kit::Value& value) {
    if (const auto* data = value.asData()) return *data;
    // An image is sent as its PNG bytes; a value that is neither data nor an image gives an empty
    // part.
    if (const auto image = value.asImage()) return image->pngData();
    return {};
}

kit::URLRequest platformRequest(const std::string& url, const std::string& method) {
    kit::URLRequest request;
    // An address that does not parse leaves the request's URL at its default.
    if (auto parsed = kit::URL::parse(url)) request.url = *parsed;
    request.method = method;
    request.timeoutInterval = kTCWBTimeout;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    // The reply length is capped by the app setting.
    request.maximumBodyLength = AppSettings::shared().largestReplyBytes();
    return request;
}

}  // namespace

std::shared_ptr<TCWBRequest> TCWBRequest::requestWithURL(std::string url, std::string httpMethod, kit::Dict params,
                                                         TCWBPostDataType postDataType, kit::Dict httpHeaderFields,
                                                         std::weak_ptr<WBRequestDelegate> delegate) {
    auto request = std::make_shared<TCWBRequest>();
    request->url_ = std::move(url);
    request->httpMethod_ = std::move(httpMethod);
    request->params_ = std::move(params);
    request->postDataType_ = postDataType;
    request->httpHeaderFields_ = std::move(httpHeaderFields);
    request->delegate_ = std::move(delegate);
    return request;
}

std::shared_ptr<TCWBRequest> TCWBRequest::requestWithURL(std::string url) {
    auto request = std::make_shared<TCWBRequest>();
    request->url_ = std::move(url);
    return request;
}

std::shared_ptr<TCWBRequest> TCWBRequest::requestWithURL(const std::string& url, const TCWBCommonPairs& common,
                                                         TCWBPostDataType postDataType, std::string httpMethod,
                                                         kit::Dict params, kit::Dict httpHeaderFields,
                                                         std::weak_ptr<WBRequestDelegate> delegate) {
    const kit::Dict pairs{{"access_token", common.accessToken}, {"oauth_consumer_key", common.appKey},
                          {"openid", common.openId},            {"clientip", common.clientIP},
                          {"oauth_version", common.oauthVersion}, {"scope", common.scope}};
    // Every value here is built from a string, so asString() is never null. An empty one, such as
    // a missing clientIP, yields no request.
    for (const auto& [key, value] : pairs)
        if (value.asString()->empty()) return nullptr;
    return requestWithURL(url + stringFromDictionary(pairs), std::move(httpMethod), std::move(params), postDataType,
                          std::move(httpHeaderFields), std::move(delegate));
}

std::string TCWBRequest::stringFromDictionary(const kit::Dict& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) {
        if (!out.empty()) out += '&';
        // Only the texts are URL-encoded; keys and numbers go in as they are, e.g. {"n":3} gives
        // "n=3".
        out += key + "=" + (value.isString() ? URLEncodedString(*value.asString()) : textForm(value));
    }
    return out;
}

std::string TCWBRequest::serializeURL(const std::string& url, const kit::Dict& params, const std::string& httpMethod) {
    // For POST and other methods the parameters travel in the body instead (postBody).
    if (httpMethod != "GET") return url;
    return url + (url.find('?') != std::string::npos ? "&" : "?") + stringFromDictionary(params);
}

void TCWBRequest::appendUTF8Body(kit::Data& body, std::string_view text) { body.insert(body.end(), text.begin(), text.end()); }

kit::Data TCWBRequest::postBody() const {
    kit::Data body;
    // A type of None gives an empty body even for a POST.
    if (postDataType_ == TCWBPostDataType::Form) {
        appendUTF8Body(body, stringFromDictionary(params_));
    } else if (postDataType_ == TCWBPostDataType::Multipart) {
        // Text parts come first, each ended by the delimiter that opens the next part. File parts
        // follow, each ended by the closing boundary.
        const std::string delimiter = std::string("--") + kTCWBMultipartBoundary + "\r\n";
        const std::string closing = std::string("\r\n--") + kTCWBMultipartBoundary + "--\r\n";
        appendUTF8Body(body, delimiter);
        for (const auto& [key, value] : params_) {
            if (isFileValue(value)) continue;
            appendUTF8Body(body, "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n");
            appendUTF8Body(body, textForm(value) + "\r\n");
            appendUTF8Body(body, delimiter);
        }
        for (const auto& [key, value] : params_) {
            if (!isFileValue(value)) continue;
            appendUTF8Body(body, "Content-Disposition: form-data; name=\"" + key + "\";filename=\"" + key + ".jpg\"\r\n");
            appendUTF8Body(body, "Content-Type:\"image/jpeg\"\r\n\r\n");
            const kit::Data bytes = fileBytes(value);
            body.insert(body.end(), bytes.begin(), bytes.end());
            appendUTF8Body(body, closing);
        }
    }
    return body;
}

void TCWBRequest::connect() {
    kit::URLRequest request = platformRequest(serializeURL(url_, params_, httpMethod_), httpMethod_);
    // A body is built only for POST; for GET the parameters are already in the address from
    // serializeURL.
    if (httpMethod_ == "POST") {
        if (postDataType_ == TCWBPostDataType::Multipart)
            request.setValue(std::string("multipart/form-data; boundary=") + kTCWBMultipartBoundary, "Content-Type");
        request.body = postBody();
    }
    // Caller headers are set after Content-Type, so a caller's Content-Type is applied last.
    for (const auto& [field, value] : httpHeaderFields_) request.setValue(value.stringValue(), field);
    // complete_ is reset here so the engine keeps this entry until the exchange ends.
    complete_ = false;
    connection_ = kit::URLConnection::start(std::move(request), strongSelf<TCWBRequest>());
}

std::optional<kit::Data> TCWBRequest::connect(const std::string& url) {
    auto result = kit::URLConnection::sendSynchronousRequest(platformRequest(url, "GET"));
    if (!result.succeeded()) return std::nullopt;
    return std::move(result.body);
}

// complete_ is not touched, so a disconnected request is still seen as unfinished.
void TCWBRequest::disconnect() { endExchange(); }

TCWBRequest::~TCWBRequest() {
    // Stops a running exchange so the connection never calls back into a destroyed object.
    if (const auto connection = connection_.lock()) connection->cancel();
}

void TCWBRequest::connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) {
    // Each response starts a fresh body, so bytes from an earlier response are not mixed in.
    responseData_.clear();
    status_ = response.statusCode;
    succeeded_ = response.succeeded();
    if (auto delegate = delegate_.lock()) delegate->requestDidReceiveResponse(*this, response);
}

void TCWBRequest::connectionDidReceiveData(kit::URLConnection&, kit::Data data) {
    complete_ = false;
    responseData_.insert(responseData_.end(), data.begin(), data.end());
}

void TCWBRequest::connectionDidFinishLoading(kit::URLConnection&) {
    // Holds this request alive through the delegate callbacks, since the engine may drop its last
    // owner while they run.
    const auto keep = strongSelf<TCWBRequest>();
    complete_ = true;
    // The body is moved out before endExchange clears responseData_.
    const kit::Data body = std::move(responseData_);
    endExchange();
    // A non-2xx status fails with an error built from the status, and the body is never parsed.
    if (!succeeded_) return failedWithError(tcwbErrorFrom(kit::httpError(status_)));
    handleResponseData(body);
}

void TCWBRequest::connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) {
    const auto keep = strongSelf<TCWBRequest>();
    complete_ = true;
    endExchange();
    failedWithError(tcwbErrorFrom(error));
}

void TCWBRequest::endExchange() {
    responseData_.clear();
    if (const auto connection = connection_.lock()) connection->cancel();
    connection_.reset();
}

void TCWBRequest::handleResponseData(const kit::Data& data) {
    // The raw bytes reach the delegate before parsing, even when the reply then fails.
    if (auto delegate = delegate_.lock()) delegate->requestDidReceiveRawData(*this, data);
    TCWBParsedReply reply = parseTCWBReply(data);
    // A refused reply arrives with both a result and an error; only the error is reported.
    if (reply.error) {
        failedWithError(*reply.error);
        return;
    }
    if (auto delegate = delegate_.lock()) delegate->requestDidFinishLoadingWithResult(*this, reply.result);
}

void TCWBRequest::failedWithError(const TCWBError& error) {
    if (auto delegate = delegate_.lock()) delegate->requestDidFailWithError(*this, error);
}

TCWBParsedReply parseTCWBReply(const kit::Data& body) {
    const std::string bytes = kit::stringFromData(body);
    std::optional<std::string> text;
    // Bytes that are not valid UTF-8 are read as GB 18030; if that conversion fails, the reply is
    // unreadable.
    if (kit::utf8::isValid(bytes)) text = bytes;
    else text = kit::encoding::utf8FromGB18030(bytes);
    const kit::Value unreadable;
    const TCWBError unreadableError = tcwbUnreadableError();
    if (!text) return {unreadable, unreadableError};
    kit::Value result = kit::json::parse(*text);
    // JSON that is not an object (an array, a number, or text that fails to parse) gives a null
    // result and the code-101 "200" error.
    if (!result.isDict()) return {unreadable, unreadableError};
    auto refusal = tcwbRefusalOf(result);
    return {std::move(result), std::move(refusal)};
}
