#include "home/TopAppListViewController.h"

#include <array>
#include <string_view>

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/RunLoop.h"
#include "foundation/URL.h"
#include "home/AdcropsManager.h"
#include "shortcut/LinkIconAdPageCell.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

constexpr const char* kPageLimit = "20";
constexpr double kLoadMoreDelay = 1.0;
constexpr double kRowHeight = 100;
constexpr int kMoveToStoreAlertTag = 1;

constexpr std::array<std::string_view, 9> kAppKeys = {"id",    "target_id",          "target_name",  "urlschemes",
                                                     "image", "target_description", "target_price", "asp_campaign_id",
                                                     "is_download"};

// The price as shown: "Free" for "0", else the price followed by the yen sign.
std::string priceText(const std::string& price) { return price == "0" ? localized("Free") : price + "円"; }

void open(const std::string& address) {
    if (auto url = kit::URL::parse(address)) kit::Application::shared().openURL(*url);
}

void showAlert(const std::string& titleKey, const std::string& message) {
    kit::AlertView::create(localized(titleKey), message, {}, localized("OK"))->show();
}

}  // namespace

TopAppListViewController::TopAppListViewController() { setTitle(localized("List of application")); }

void TopAppListViewController::loadView() {
    kit::ViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    appListTable_ = kit::TableView::create(bounds);
    appListTable_->setRowHeight(kRowHeight);
    root->addSubview(appListTable_);

    descriptionView_ = kit::View::create(kit::Rect(0, 0, bounds.width(), 44));
    descriptionLabel_ = kit::Label::create(kit::Rect(10, 0, bounds.width() - 20, 44));
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setFont(kit::Font::named("Helvetica-Bold", 12));
    descriptionLabel_->setBackgroundColor(kit::Color::clear());
    descriptionView_->addSubview(descriptionLabel_);

    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    root->addSubview(loadIndicator_);
    ActivityView_ = MainActivityView::create(bounds);
    root->addSubview(ActivityView_);
}

void TopAppListViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    appListTable_->setTableHeaderView(descriptionView_);
    descriptionLabel_->setText(localized("List of shortcut icon creation application Preferred by Tavelin."));
    imageStore_ = ImageStore::initWithDelegate(weakSelf<TopAppListViewController>());
    ListOfApps_.clear();
    loadIndicator_->setHidden(true);
    ActivityView_->setHidden(true);
    appListTable_->setDataSource(weakSelf<TopAppListViewController>());
    appListTable_->setDelegate(weakSelf<TopAppListViewController>());
    page_ = 0;
    getDatafromServer(page_);
}

void TopAppListViewController::viewWillAppear(bool animated) {
    if (auto selected = appListTable_->indexPathForSelectedRow())
        appListTable_->deselectRowAtIndexPath(*selected, animated);
    appListTable_->reloadData();
    appearOffPostTab();
    kit::ViewController::viewWillAppear(animated);
}

void TopAppListViewController::viewWillDisappear(bool animated) {
    imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    kit::ViewController::viewWillDisappear(animated);
}

void TopAppListViewController::didReceiveMemoryWarning() {
    if (imageStore_) imageStore_->clearAllImages();
}

bool TopAppListViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    return orientation == kit::InterfaceOrientation::Portrait;
}

// Requests.

void TopAppListViewController::getDatafromServer(int page) {
    if (!check_data_set_) {
        loadIndicator_->setHidden(false);
        loadIndicator_->startAnimating();
    }
    UVConnection::instance().sendRequest<TopAppListViewController>(
        AppSettings::shared().apiURL("/apply/cpi"), kit::Dict{{"page", std::to_string(page)}, {"limit", kPageLimit}},
        strongSelf<TopAppListViewController>(), &TopAppListViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &TopAppListViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError");
}

// The page after the last one read; `page_` moves only with a reply read, so a failed page is asked again.
void TopAppListViewController::loadmore() {
    check_data_set_ = true;
    getDatafromServer(page_ + 1);
}

void TopAppListViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (const kit::Error* error = analyzed.asError()) {
        uVConnectionDidReceivesError(error->description);
        return;
    }
    if (const kit::Dict* reply = analyzed.asDict()) {
        if ((*reply)["status"].intValue() == 1) {
            readApps(*reply);
        } else {
            isMoreLoad_ = false;
            showAlert("Error", localized(replyMessageText(*reply)));
        }
    }
    stopLoadIndicator();
}

void TopAppListViewController::readApps(const kit::Dict& reply) {
    isLogin_ = reply["token_status"].intValue() == 1;
    const kit::Value& result = reply["result"];
    if (const kit::Array* lists = result["lists"].asArray())
        for (const kit::Value& entry : *lists) {
            auto app = UVAppli::fromReply(entry, kAppKeys);
            app->setPrice(priceText(entry["target_price"].stringValue()));
            ListOfApps_.push_back(std::move(app));
        }
    all_app_count_ = result["count"].intValue();
    page_ = result["page"].intValue();
    isMoreLoad_ = false;
    check_data_set_ = true;
    appListTable_->reloadData();
}

void TopAppListViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError("");
}

void TopAppListViewController::uVConnectionDidReceivesError(const std::string& description) {
    isMoreLoad_ = false;
    showAlert("Connection failed.", description);
    stopLoadIndicator();
}

void TopAppListViewController::stopLoadIndicator() {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
}

// Rows.

int TopAppListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    const int held = static_cast<int>(ListOfApps_.size());
    TableCellRow_ = held == 0 ? 1 : held + (held < all_app_count_ ? 1 : 0);
    return TableCellRow_;
}

std::shared_ptr<kit::TableViewCell> TopAppListViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                            kit::IndexPath indexPath) {
    const int held = static_cast<int>(ListOfApps_.size());
    if (held == 0) {
        auto cell = std::dynamic_pointer_cast<NoDataCell>(tableView.dequeueReusableCellWithIdentifier("NO_DATA_CELL"));
        if (!cell) cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", check_data_set_, loadIndicator_);
        return cell;
    }
    if (indexPath.row == held) {
        auto cell = std::dynamic_pointer_cast<LoadMoreCell>(tableView.dequeueReusableCellWithIdentifier("NextCell"));
        if (!cell) cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    auto cell = LinkIconAdPageCell::create("Cell");
    cell->setAddApp(ListOfApps_[indexPath.row], imageStore_, strongSelf<TopAppListViewController>());
    return cell;
}

void TopAppListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                        kit::IndexPath indexPath) {
    const int held = static_cast<int>(ListOfApps_.size());
    if (indexPath.row != held) {
        auto background = kit::ImageView::create(cell.bounds());
        background->setImage(kit::Image::imageNamed(indexPath.row % 2 ? "list_pink_back.png" : "list_white_back.png"));
        cell.setBackgroundView(background);
    }
    if (TableCellRow_ != indexPath.row + 1 || indexPath.row == 1 || held >= all_app_count_ || isMoreLoad_) return;
    isMoreLoad_ = true;
    kit::performAfterDelay(kLoadMoreDelay, [weak = weakSelf<TopAppListViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

// Moving to the store.

void TopAppListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    if (indexPath.row >= static_cast<int>(ListOfApps_.size())) return;
    const auto& app = ListOfApps_[indexPath.row];
    cpi_store_id_ = app->store_id();
    cpi_appstore_url_ = app->appstore_url();
    cpi_campain_id_ = app->campaign_id();
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto alert = kit::AlertView::create(localized("Move to AppStore"), localized("Is it ok?"),
                                        weakSelf<TopAppListViewController>(), localized("No"), {localized("Yes")});
    alert->setTag(kMoveToStoreAlertTag);
    alert->show();
}

void TopAppListViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    if (alert.tag() != kMoveToStoreAlertTag || buttonIndex != 1) return;
    ActivityView_->setHidden(false);
    const auto adcrops = AdcropsManager::sharedManager();
    adcrops->checkAdcropsList(cpi_store_id_.value_or(""));
    adcrops->setMainView(weakSelf<TopAppListViewController>());
}

void TopAppListViewController::DataLoadSuccess(const std::string& link) {
    ActivityView_->setHidden(true);
    if (link.empty()) {
        if (cpi_appstore_url_) open(*cpi_appstore_url_);
        return;
    }
    std::string target = link;
    if (isLogin_)
        target += "&suid=" + std::to_string(UVConnection::instance().getUserID()) +
                  "&sad=" + kit::percentEscape(cpi_campain_id_.value_or(""));
    open(target);
}

void TopAppListViewController::DataLoadFailed() { ActivityView_->setHidden(true); }
