// The News tab's rows: their cells by news type, their backgrounds, the next page and the taps.
#include <string_view>

#include "community/CommunityOpening.h"
#include "community/NewsDetailPageViewController.h"
#include "community/NewsMainViewController.h"
#include "community/NewsMessagePageViewController.h"
#include "community/NewsPageCell.h"
#include "community/NewsPageSTCell.h"
#include "community/NewsPageWPCell.h"
#include "core/PagedListCells.h"
#include "core/UVNews.h"
#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

namespace {

// These four news types open an icon's detail page when their row is tapped.
bool isIconItemType(const UVText& type) {
    return type == "icon_info" || type == "good_info" || type == "comment_info" || type == "reply_info";
}

}  // namespace

int NewsMainViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // countRows can include a status row beyond the records; setNewsTableCustomCell answers that
    // row with pagedListStatusCell.
    return shown().countRows();
}

std::shared_ptr<kit::TableViewCell> NewsMainViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    return setNewsTableCustomCell(tableView, shown(), indexPath.row, isLoad_);
}

std::shared_ptr<kit::TableViewCell> NewsMainViewController::setNewsTableCustomCell(kit::TableView& tableView,
                                                                                   const PagedList<UVNews>& list,
                                                                                   int row, bool isDataSet) {
    // news is null for a row past the records, which pagedListStatusCell uses to pick a status
    // cell.
    const auto news = list.at(row);
    // A non-null result is an empty-list, loading or next-page row and is returned as is. A null
    // result means a record cell is built below.
    if (auto cell = pagedListStatusCell(list.records.empty(), news != nullptr,
                                        kit::Bundle::main().localizedString("Not data"), isDataSet, loadIndicator_))
        return cell;
    const auto target = strongSelf<CommunityRowTarget>();
    std::shared_ptr<kit::TableViewCell> cell;
    // targetKeyOf maps the news type to "wp" for a wallpaper cell, "st" for a stamp cell, and
    // anything else to the icon cell.
    const std::string_view kind = UVNews::targetKeyOf(news->type());
    if (kind == "wp") {
        auto wallpaperCell =
            tableView.dequeueReusableCell<NewsPageWPCell>("WP_NewsCell", &NewsPageWPCell::initWithStyle);
        wallpaperCell->setWallpaper(news, imageStore_, target);
        cell = wallpaperCell;
    } else if (kind == "st") {
        auto stampCell =
            tableView.dequeueReusableCell<NewsPageSTCell>("ST_NewsCell", &NewsPageSTCell::initWithStyle);
        stampCell->setStamp(news, imageStore_, target);
        cell = stampCell;
    } else {
        auto iconCell = tableView.dequeueReusableCell<NewsPageCell>("NewsCell", &NewsPageCell::initWithStyle);
        iconCell->setIcon(news, imageStore_, target);
        cell = iconCell;
    }
    // The background is rebuilt on every call, so a reused cell takes the read state of its new
    // record.
    auto back = kit::ImageView::create(cell->bounds());
    back->setImage(kit::Image::imageNamed(news->is_read() != 0 ? "newspage_back.png" : "newspage_unload_back_2.png"));
    cell->setBackgroundView(back);
    return cell;
}

void NewsMainViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                                      kit::IndexPath indexPath) {
    // rowShown may schedule a next-page load kLoadMoreDelay seconds later. The closure holds the
    // screen weakly and captures the current mode, so a closed screen or switched list ignores it.
    listRequest_.rowShown(shown(), indexPath.row, kLoadMoreDelay,
                          [weak = weakSelf<NewsMainViewController>(), mode = now_mode_] {
                              if (auto self = weak.lock()) self->loadmore(mode);
                          });
}

void NewsMainViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const auto news = shown().at(indexPath.row);
    auto navigation = navigationController();
    if (!news || !navigation) return;
    // Types are checked in order: "news" opens the announcement, "direct_message" the message, and
    // "follow_info" the sender's user page. Wallpaper, stamp and icon types open the item named by
    // to_id; any other type does nothing.
    const UVText& type = news->type();
    const std::string_view kind = UVNews::targetKeyOf(type);
    if (type == "news") {
        auto page = NewsDetailPageViewController::create();
        page->setUrl(news->url().value_or(""));
        navigation->pushViewController(page, true);
    } else if (type == "direct_message") {
        auto page = NewsMessagePageViewController::create();
        page->setMessage_id(news->news_id());
        navigation->pushViewController(page, true);
    } else if (type == "follow_info") {
        pushUserPage(navigation, news->from_id(), OwnPage::Never);
    } else if (kind == "wp") {
        pushItemDetail<AboutWallPaperViewController>(navigation, news->to_id());
    } else if (kind == "st") {
        pushItemDetail<AboutStampViewController>(navigation, news->to_id());
    } else if (isIconItemType(type)) {
        pushItemDetail<AboutIconVIewController>(navigation, news->to_id());
    }
}

// Row buttons carry the user or item id in their tag.
void NewsMainViewController::Push_UserIcon(kit::Button& sender) { pushUserPage(navigationController(), sender.tag(), OwnPage::Never); }

void NewsMainViewController::Push_IconImage(kit::Button& sender) {
    pushItemDetail<AboutIconVIewController>(navigationController(), sender.tag());
}

void NewsMainViewController::Push_WPImage(kit::Button& sender) {
    pushItemDetail<AboutWallPaperViewController>(navigationController(), sender.tag());
}

void NewsMainViewController::Push_STImage(kit::Button& sender) {
    pushItemDetail<AboutStampViewController>(navigationController(), sender.tag());
}
