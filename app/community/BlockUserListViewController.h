#pragma once
// The users the viewer blocks, ten a page ("/user/search" with `type` "block", pages from 0), with
// a toggle on each row that unblocks the user and blocks again; an unblocked user stays listed.
// The next page is asked 1.0 s after the last row comes into view, one page at a time; a page that
// failed is asked again when the last row is shown again, and one whose answer was lost while the
// screen was away is asked again when it comes back. Only the answer to the latest page request is
// applied; a toggle's answer is applied even when it comes while the screen is away. A row opens
// the user's page. A plain screen: no banner, no login toolbar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/LatestListRequest.h"
#include "core/PagedList.h"
#include "foundation/NotificationCenter.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

class UVUser;

namespace kit {
class ActivityIndicatorView;
class Button;
}  // namespace kit

class BlockUserListViewController final : public kit::ViewController,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate,
                                          public ImageStoreDelegate {
public:
    static constexpr int kPageLimit = 10;
    static constexpr double kMoreDelay = 1.0;

    static std::shared_ptr<BlockUserListViewController> create() {
        return std::make_shared<BlockUserListViewController>();
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const override;

    void getDataFromServer();
    void loadmore();
    void Push_BlockButton(kit::Button& sender);

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void uVConnectionDidReceivesData(const kit::Notification& n);
    void UserBlockDidReceivesData(const kit::Notification& n);
    void UserUnBlockDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    static void uVConnectionDidReceivesError(const std::string& description);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& LoadIndicator() const { return _LoadIndicator; }
    const std::vector<std::shared_ptr<UVUser>>& userList() const { return userList_.records; }
    std::int64_t Pages() const { return userList_.page; }
    bool isMoreLoad() const { return userList_.isMoreLoad; }

private:
    void toggleReply(const kit::Notification& n, int isBlock);
    static void showRefused(const std::string& message);
    void stopIndicator();

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::ActivityIndicatorView> _LoadIndicator;
    PagedList<UVUser> userList_{0};
    std::shared_ptr<ImageStore> imageStore;
    bool isLoad_ = false;  // a page has been applied
    LatestListRequest listRequest_;
};
