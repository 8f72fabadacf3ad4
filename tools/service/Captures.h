#pragma once
// A user's home screen captures as the replies carry them: in slot order (at most three), each
// with its thumbnail (the picture itself when it has none), picture, picture height, like count
// and whether the signed-in viewer likes it.
#include "Route.h"
#include "foundation/Value.h"

namespace service {

kit::Array captureObjects(const Session& session, long long user);

}  // namespace service
