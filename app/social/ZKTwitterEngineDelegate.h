#pragma once
// What the Twitter REST engine tells its delegate, each request under its identifier. Every
// method does nothing by default: a delegate implements the ones it answers.
#include <memory>
#include <string>

#include "foundation/Value.h"

namespace kit {
class Image;
}

class ZKTwitterEngineDelegate {
public:
    virtual ~ZKTwitterEngineDelegate() = default;
    virtual void requestSucceeded(const std::string& /*identifier*/) {}
    virtual void requestFailed(const std::string& /*identifier*/, const kit::Error& /*error*/) {}
    virtual void statusesReceived(const kit::Array& /*statuses*/, const std::string& /*identifier*/) {}
    virtual void userInfoReceived(const kit::Array& /*users*/, const std::string& /*identifier*/) {}
    virtual void directMessagesReceived(const kit::Array& /*messages*/, const std::string& /*identifier*/) {}
    virtual void imageReceived(const std::shared_ptr<const kit::Image>& /*image*/, const std::string& /*identifier*/) {}
    virtual void miscInfoReceived(const kit::Array& /*objects*/, const std::string& /*identifier*/) {}
    virtual void searchResultsReceived(const kit::Array& /*results*/, const std::string& /*identifier*/) {}
    virtual void connectionFinished(const std::string& /*identifier*/) {}
};
