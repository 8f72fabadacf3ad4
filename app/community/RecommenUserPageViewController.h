#pragma once
// The users the service recommends ("/pickup/lists"), one row each with the newest items of the
// kind they are shown with, followed or unfollowed row by row. Presented in a navigation
// controller of its own; "Done" closes it and, when it was opened from the feed ("feed" or
// "feed_button"), tells its delegate ReloadPage. Only "feed" shows the notice bar.
#include <memory>
#include <string>
#include <vector>

#include "community/RecommendUserDelegate.h"
#include "core/ImageStoreDelegate.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/TableView.h"

class UVUser;

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class Button;
class Label;
}  // namespace kit

class RecommenUserPageViewController final : public UVBaseViewController,
                                              public kit::TableViewDataSource,
                                              public kit::TableViewDelegate,
                                              public ImageStoreDelegate {
public:
    static constexpr double kEmptyRowHeight = 119;

    static std::shared_ptr<RecommenUserPageViewController> create() {
        return std::make_shared<RecommenUserPageViewController>();
    }

    void setPageTitle(std::string title) { _PageTitle = std::move(title); }
    const std::string& PageTitle() const { return _PageTitle; }
    void setIsFrom(std::string from) { _isFrom = std::move(from); }
    const std::string& isFrom() const { return _isFrom; }
    void setDelegate(const std::shared_ptr<RecommendUserDelegate>& delegate) { delegate_ = delegate; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Actions.
    void PushDoneButton(kit::BarButtonItem& sender);
    void pushNavigateCloseButton(kit::Button& sender);
    void Push_FollowButton(kit::Button& sender);

    // Replies.
    void RecommendDataDidReceivesData(const kit::Notification& n);
    void FollowConnectionDidReceivesData(const kit::Notification& n);
    void UnFollowConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    const std::shared_ptr<kit::TableView>& RecommendUserTableView() const { return RecommendUserTableView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return _LoadIndicator; }
    const std::shared_ptr<kit::View>& navigationView() const { return _NavigationView; }
    const std::vector<std::shared_ptr<UVUser>>& users() const { return _ListOfRecommendData; }

private:
    void getDataFromServer();
    void followReplied(const kit::Notification& n, int isFollow);
    void stopLoadIndicator();
    // A row of the kind, from the table's queue or new, with the user's picture, name and follow button.
    template <class Row>
    std::shared_ptr<Row> userRow(kit::TableView& tableView, const UVUser& user, int row);

    std::shared_ptr<kit::TableView> RecommendUserTableView_;
    std::shared_ptr<kit::ActivityIndicatorView> _LoadIndicator;
    std::shared_ptr<kit::View> _AdView;
    std::shared_ptr<kit::View> _NavigationView;
    std::shared_ptr<kit::Label> _NavigationLabel;
    std::string _PageTitle;
    std::string _isFrom;
    std::weak_ptr<RecommendUserDelegate> delegate_;
    std::shared_ptr<ImageStore> imageStore;
    std::vector<std::shared_ptr<UVUser>> _ListOfRecommendData;
    bool _isDataset = false;
};
