#pragma once
// The start page of the shortcut set-up: the icon, then the kinds of target, each opening the page
// where the user gives one (app search, phone number, mail, message or SMS, URL). With
// `versionCheck` 1 the app search comes first, marked "new", and "Message" asks whether the
// message goes to a phone number or a mail address; otherwise "SMS" goes to a phone number.
// The help viewer, the help overlay, the first-visit guide and the recommended apps hang off it.
// Opened with setIconID, setIcon and setVersionCheck before its view loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/FirstVisitGuide.h"
#include "core/ui/UVBaseViewController.h"
#include "ui/AlertView.h"
#include "ui/TableView.h"

class ImageStore;
class UVIcon;

namespace kit {
class BarButtonItem;
class Button;
class Label;
class View;
}  // namespace kit

class LinkIconTopViewController final : public UVBaseViewController,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate,
                                        public kit::AlertViewDelegate {
public:
    static std::shared_ptr<LinkIconTopViewController> create() { return std::make_shared<LinkIconTopViewController>(); }

    std::int64_t iconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }
    int versionCheck() const { return versionCheck_; }
    void setVersionCheck(int check) { versionCheck_ = check; }

    // What a target row opens.
    enum class Target { AppSearch, Phone, Mail, MessageChoice, SMS, URL };
    struct Row {
        const char* to_adress;
        const char* to_adress_description;
        const char* adress_icon;
        Target target;
        const char* eventValue;
    };
    const std::vector<Row>& listofToAdressApps() const { return listofToAdressApps_; }

    const std::shared_ptr<kit::TableView>& link_icon_table_() const { return link_icon_table_field_; }
    const std::shared_ptr<kit::View>& Navigation_View_() const { return guide_.view(); }
    const std::shared_ptr<kit::View>& Help_View_() const { return help_.view(); }
    const std::shared_ptr<kit::Button>& helpOverlayButton() const { return helpOverlayButton_; }
    const std::shared_ptr<kit::Button>& recommendedAppsButton() const { return recommendedAppsButton_; }

    // Actions.
    void PushHelpButton(kit::BarButtonItem& sender);
    void pushNavigationCloseButton(kit::Button& sender);
    void pushHelpButton(kit::Button& sender);
    void push_closebutton_(kit::Button& sender);
    void ToAd(kit::Button& sender);

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void openTarget(Target target);
    void openAddressPage(int kind);

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    std::int64_t IconID_ = 0;
    std::shared_ptr<UVIcon> icon_;
    int versionCheck_ = 0;
    std::shared_ptr<ImageStore> imageStore_;
    std::vector<std::string> table_items_;
    std::vector<Row> listofToAdressApps_;
    bool isFirstBoot_ = true;

    std::shared_ptr<kit::TableView> link_icon_table_field_;
    FirstVisitGuide guide_;
    FirstVisitGuide help_;  // how to make a shortcut, shown on demand
    std::shared_ptr<kit::Button> helpOverlayButton_;
    std::shared_ptr<kit::Button> recommendedAppsButton_;
};
