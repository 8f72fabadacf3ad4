#pragma once
// A message to the user from the News tab: "%@/message/detail" for `message_id`, asked once when
// the view loads, shows the title and the text of the reply's `result.Message`. A refusal shows
// "Error" with the service's lines, an unreadable reply or a failed connection "Connection failed.";
// the labels then stay empty. A reply that comes after the page has gone is dropped. See
// NewsPageScreen for the ad and links.
#include <cstdint>
#include <memory>

#include "community/NewsPageScreen.h"
#include "foundation/NotificationCenter.h"

namespace kit {
class Label;
}

class NewsMessagePageViewController final : public NewsPageScreen {
public:
    static std::shared_ptr<NewsMessagePageViewController> create() {
        return std::make_shared<NewsMessagePageViewController>();
    }

    std::int64_t message_id() const { return message_id_; }
    void setMessage_id(std::int64_t id) { message_id_ = id; }

    void getDatafromServer();
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);

    const std::shared_ptr<kit::Label>& title_label() const { return title_label_; }
    const std::shared_ptr<kit::Label>& message_label() const { return message_label_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void layOutMessage();

    std::int64_t message_id_ = 0;
    std::shared_ptr<kit::Label> title_label_;
    std::shared_ptr<kit::Label> message_label_;
};
