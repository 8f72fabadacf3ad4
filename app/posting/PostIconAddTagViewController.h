#pragma once
// The new tag page: the user types a tag name (at most 30 UTF-16 units; a change that would pass
// that is refused whole, the return key closes the keyboard) and taps "Done". The service creates
// the tag ("%@/tag/add"); when it refuses (the name exists), the page searches it ("%@/tag/search",
// page 1) and takes the first found tag of exactly that name; with none it shows "Error" with the
// refusal's lines and stays. The tag goes to the delegate (a post form) with postIconTagSelected,
// then the page pops back to the first post form of its stack, or stays when there is none.
// "Done" stays enabled while a request runs. A reply is handled also while another screen covers
// the page; after the page has gone it is dropped.
#include <functional>
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "posting/PostIconTagDelegate.h"
#include "ui/TextView.h"

namespace kit {
class BarButtonItem;
class Label;
}  // namespace kit

class PostIconAddTagViewController final : public UVBaseViewController, public kit::TextViewDelegate {
public:
    static constexpr std::size_t kLongestTagName = 30;  // UTF-16 units

    static std::shared_ptr<PostIconAddTagViewController> create() {
        return std::make_shared<PostIconAddTagViewController>();
    }

    void setDelegate(std::weak_ptr<PostAddTagDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& tagName() const { return TagName_; }
    const std::shared_ptr<kit::TextView>& tagTextField() const { return TagTextField_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pushPostButton(kit::BarButtonItem& sender);
    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;

private:
    using Handler = void (PostIconAddTagViewController::*)(const kit::Notification&);
    void send(const char* path, kit::Dict params, Handler finish, std::string finishName, std::string failName);
    // A reply with status 1; nothing for an error object (reported) or another status (`refused`).
    const kit::Dict* readReply(const kit::Notification& n, kit::Value& analyzed,
                               const std::function<void(const std::string&)>& refused);
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void SearchDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);
    void handOver(std::shared_ptr<UVTag> tag);

    std::shared_ptr<kit::TextView> TagTextField_;
    std::shared_ptr<kit::Label> tag_label_;
    std::string TagName_;
    std::string refusal_;  // the lines of the refused create, shown when the search finds no such tag
    std::weak_ptr<PostAddTagDelegate> delegate_;
};
