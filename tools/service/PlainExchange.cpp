/*
 * Answers a request whose body is never read: bodyCap and take ask for none, so reply works from
 * the method and path alone. A GET or HEAD under the picture prefix goes to picture, which looks
 * the name up in PictureServing. A GET or HEAD of the translation page path gets the fixed form
 * below. Any other method or path gets a 405 allowing only POST, and each refusal carries the
 * maintenance end from RouteDispatch.
 */
#include "PlainExchange.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "PictureServing.h"
#include "Refusals.h"
#include "RouteDispatch.h"
#include "Server.h"

namespace service {
namespace {

constexpr const char* kTranslatePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Translate</title></head><body>"
    "<form action=\"/m/translate\" method=\"get\"><textarea name=\"q\"></textarea>"
    "<input type=\"submit\" value=\"Translate\"></form></body></html>";

}  // namespace

PlainExchange::PlainExchange(PictureServing& pictures, RouteDispatch& dispatch, HttpRequest request)
    : pictures_(pictures), dispatch_(dispatch), request_(std::move(request)) {}

HttpReply PlainExchange::reply() {
    if (request_.method == "GET" || request_.method == "HEAD") {
        // The rest of the path after the prefix is the picture's name, so a path of the prefix
        // followed by "a.png" asks PictureServing for "a.png".
        if (request_.path.starts_with(kPicturePath)) return picture(request_.path.substr(kPicturePath.size()));
        if (request_.path == kTranslatePagePath) {
            HttpReply reply;
            reply.setBody(kTranslatePage, "text/html; charset=utf-8");
            return reply;
        }
    }
    // Reached by every method but GET and HEAD, and by a GET or HEAD of any other path.
    HttpReply reply = refusalSaying(405, "The service answers POST requests only.", dispatch_.maintenanceEnd());
    reply.headers.emplace_back("Allow", "POST");
    return reply;
}

HttpReply PlainExchange::picture(const std::string& name) {
    std::optional<PictureServing::Picture> found;
    try {
        found = pictures_.find(name);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tavelin-service: a picture: %s\n", failure.what());  // a posted one's name is its secret
        return refusalSaying(500, "The picture could not be served.", dispatch_.maintenanceEnd());
    }
    // An empty result from find means no such picture, which is a 404 and not a failure.
    if (!found) return refusalSaying(404, "There is no such picture.", dispatch_.maintenanceEnd());
    HttpReply reply;
    // The content type comes from the name alone, not from the bytes found.
    reply.contentType = pictureType(name);
    reply.body = std::move(found->body);
    reply.delivery = found->delivery;
    return reply;
}

}  // namespace service
