#pragma once
// A request other than a POST, answered from its head alone: a picture or the translation page to
// GET (or HEAD), else 405.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "HttpServer.h"

namespace service {

class PictureServing;
class RouteDispatch;

class PlainExchange final : public HttpExchange {
public:
    PlainExchange(PictureServing& pictures, RouteDispatch& dispatch, HttpRequest request);
    std::optional<std::size_t> bodyCap() const override { return std::nullopt; }
    std::optional<int> take(std::string_view) override { return std::nullopt; }
    HttpReply reply() override;

private:
    // With its length, in chunks without one, or slowly as its delivery says, a piece at a time.
    HttpReply picture(const std::string& name);

    PictureServing& pictures_;
    RouteDispatch& dispatch_;  // for the maintenance that refusals tell
    HttpRequest request_;
};

}  // namespace service
