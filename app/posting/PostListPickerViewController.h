#pragma once
// The part the category, colour and tag pickers share: their list, read from the one-hour list
// cache (ListCache) while fresh, else asked of the service and then cached, also when empty; each
// entry a UVTag row, in the reply's order. A refused list shows "Error" with the reply's lines, an
// unreadable reply or a failed connection "Connection failed."; neither writes the cache, and the
// spinner stops after every answer. The picker stops observing when it disappears, so a late
// reply is dropped, and asks again for a list still unanswered then when it appears again; it
// clears the application's front screen when it appears. Portrait only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ListCache.h"
#include "core/UVTag.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/TableView.h"

namespace kit {
class ActivityIndicatorView;
}

class PostListPickerViewController : public UVBaseViewController,
                                     public kit::TableViewDataSource,
                                     public kit::TableViewDelegate {
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::vector<std::shared_ptr<UVTag>>& rows() const { return rows_; }
    bool isDataset() const { return isDataset_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }

    // Rows alternate the list backgrounds (ListScreen::setRowBackground).
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;

protected:
    virtual kit::TableView& listTable() = 0;
    // The spinner, centred on the screen's view.
    void addLoadIndicator();
    // Starts the spinner; takes the list from the cache while fresh, else sends its request, whose
    // end is announced under the two names.
    void fetchList(const ListSource& source, std::string finishName, std::string failName);
    void startLoadIndicator();
    void stopLoadIndicator();

    std::vector<std::shared_ptr<UVTag>> rows_;
    bool isDataset_ = false;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;

private:
    void listDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError(const std::string& description);
    void showRows(const kit::Array& lists);  // a row per tag with a record id

    struct Request {
        ListSource source;
        std::string finishName, failName;
    };
    std::optional<ListSource> source_;
    std::optional<Request> unanswered_;  // the list request in flight
    bool askAgain_ = false;              // it was in flight when the picker disappeared
};
