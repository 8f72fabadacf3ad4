#pragma once
// The root of every object that others refer to weakly: notification senders and observers,
// delegates, targets, screens. Objects live in std::shared_ptr; weakSelf() is the handle that
// callbacks hold, so a message to an object that is gone reaches no one.
#include <memory>

namespace kit {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    template <class T = Object>
    std::weak_ptr<T> weakSelf() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T = Object>
    std::shared_ptr<T> strongSelf() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
};

using ObjectRef = std::shared_ptr<Object>;
using WeakObject = std::weak_ptr<Object>;

}  // namespace kit
