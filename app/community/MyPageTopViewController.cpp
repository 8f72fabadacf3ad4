#include "community/MyPageTopViewController.h"

#include "account/SettingViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

void MyPageTopViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        kit::Bundle::main().localizedString("Setting"), kit::BarButtonItemStyle::Plain,
        strongSelf<MyPageTopViewController>(), &MyPageTopViewController::pushSettingButton));
}

void MyPageTopViewController::pushSettingButton() {
    if (auto navigation = navigationController()) navigation->pushViewController(SettingViewController::create(), true);
}
