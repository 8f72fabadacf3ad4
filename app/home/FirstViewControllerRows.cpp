// The home screen's table: section 0 the rows of the current page, section 1 its search entry.
#include <algorithm>

#include "core/LocaleHelpers.h"
#include "core/ImageStore.h"
#include "foundation/Bundle.h"
#include "home/BannerCell_1.h"
#include "home/FirstViewController.h"
#include "home/FirstViewControllerPages.h"
#include "home/HomaImageRankingCell.h"
#include "home/InformationScrollView.h"
#include "home/TopIconDetailCell.h"
#include "home/TopIconRankingDetailCell.h"
#include "home/TopInformationAndSpecialBannersCell.h"
#include "home/TopSPIDetailCell.h"
#include "home/TopSearchCell.h"
#include "home/TopStampDetailCell.h"
#include "home/TopStampRankingCell.h"
#include "home/TopUserDetailViewCell.h"
#include "home/TopWallPaperDetailCell.h"
#include "home/TopWallPaperRankingCell.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

// Height of each of section 1's index rows; the keyword field row is taller (77), and the section
// header is 40 high, which is also the height given to the header's image and its title label.
constexpr double kSearchRowHeight = 44;
constexpr double kSearchFieldRowHeight = 77;
constexpr double kSearchHeaderHeight = 40;

// Builds a per-row reuse identifier such as "normal_cell, 4" from ("normal_cell", 4), so a row
// only ever gets back a cell that was dequeued for that same row number.
std::string numberedLabel(const char* base, int row) { return std::string(base) + ", " + std::to_string(row); }

// A row cell of the page: a reused one loses what was put into its content view (the rows keep
// their own views on the cell itself); a new one is made for the identifier.
template <class Cell>
std::shared_ptr<Cell> pageCell(kit::TableView& tableView, const std::string& identifier) {
    // The cast yields null both when nothing is queued and when the queued cell is of another
    // class, and either case falls through to making a new cell. A reused cell has every
    // content-view subview removed before it is returned.
    if (auto reused = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier))) {
        const auto content = reused->contentView()->subviews();
        for (const auto& view : content) view->removeFromSuperview();
        return reused;
    }
    // The selection style is set only on new cells; a reused cell keeps the one it was given when
    // it was created.
    auto cell = Cell::create(identifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

// An item row: the menu's title, then its items with the row's id list.
template <class Cell>
void fillMenuRow(Cell& cell, const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<ImageStore>& store,
                 const std::shared_ptr<HomeRowTarget>& screen, HomeRowTarget::Action allButton, int tag) {
    // A missing menu leaves the cell as it is: empty if new, and with its content view already
    // cleared if reused. A missing title shows as empty text.
    if (!menu) return;
    cell.menuTitleLabel()->setText(menu->title().value_or(""));
    cell.setUVTopMenuWithArray(menu, store, screen, allButton, tag, menu->id_arrays());
}

// A negative index is clamped to 0, and a null list or an index past the end gives nullptr, which
// fillMenuRow then skips. For example, with two attention menus, index 2 gives nullptr.
std::shared_ptr<UVTopMenu> menuAt(const UVRecordList<UVTopMenu>& menus, int index) {
    index = std::max(index, 0);
    if (!menus || static_cast<std::size_t>(index) >= menus->size()) return nullptr;
    return (*menus)[static_cast<std::size_t>(index)];
}

}  // namespace

int FirstViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    // The section count is the size of the current page's entry in searchSectionItems_.
    // setFirstData gives every page two entries, so there are sections 0 and 1, and entry 1 is
    // section 1's header title.
    return static_cast<int>(searchSectionItems_[static_cast<std::size_t>(segMenuCheck_)].size());
}

int FirstViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // One row for each index item, plus the keyword field row last. With three items this gives 4
    // rows, and the field is row 3.
    if (section == 1) return static_cast<int>(listOfSearchItems_.size()) + 1;
    return sectionRows();
}

// Icon page: seven fixed rows (0–6), one fewer when isNotShowCPI_ is 1, then one row per attention
// menu. For example, 5 menus with the CPI row shown gives 12 rows, with attention in rows 7–11.
// Other pages: banner, fresh and ranking rows, then the attention menus.
int FirstViewController::sectionRows() const {
    const int attention = static_cast<int>(pageRecord(segMenuCheck_).attentionDataArray()->size());
    return segMenuCheck_ == kIconPage ? attention - isNotShowCPI_ + 7 : attention + 3;
}

double FirstViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    // The last row of section 1 (row == item count) is the keyword field; all rows before it are
    // index rows.
    if (indexPath.section == 1)
        return indexPath.row == static_cast<int>(listOfSearchItems_.size()) ? kSearchFieldRowHeight : kSearchRowHeight;
    if (segMenuCheck_ == kIconPage) return iconPageRowHeight(indexPath.row);
    // On the wallpaper and stamp pages, row 0 is the banner row; every later row is 171 high for
    // wallpapers and 152 for stamps.
    if (indexPath.row == 0) return 80;
    return segMenuCheck_ == kWallpaperPage ? 171 : 152;
}

double FirstViewController::iconPageRowHeight(int row) const {
    // With c = 1 the CPI row is gone, so the users and home-image rows move up by one. For
    // example, the users row becomes row 4 and the home-image row becomes row 5. The fresh, CPI,
    // ranking and attention rows all fall to the 132 default.
    const int c = isNotShowCPI_;
    if (row == 0) return 30;
    if (row == 1) return 80;
    // The users row is 402 high when getLocaleRegion() returns 1, and 182 otherwise.
    if (row == 5 - c) return getLocaleRegion() == 1 ? 402 : 182;
    if (row == 6 - c) return 171;
    return 132;
}

double FirstViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    return section == 1 ? kSearchHeaderHeight : 0;
}

std::shared_ptr<kit::View> FirstViewController::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                                 int section) {
    // Only section 1 gets a header. It is a 320-wide strip image with the page's title from entry
    // 1 of its searchSectionItems_; .at(1) throws if that entry has fewer than two items.
    if (section != 1) return nullptr;
    auto header = kit::ImageView::create(kit::Rect(0, 0, 320, kSearchHeaderHeight));
    header->setImage(kit::Image::imageNamed("top_section.png"));
    auto title = kit::Label::create(kit::Rect(5, 0, 200, kSearchHeaderHeight),
                                    searchSectionItems_[static_cast<std::size_t>(segMenuCheck_)].at(1));
    title->setBackgroundColor(kit::Color::clear());
    title->setTextColor(kit::Color::white());
    title->setFont(kit::Font::named("Helvetica-Bold", 16));
    header->addSubview(title);
    return header;
}

void FirstViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                   kit::IndexPath indexPath) {
    // Only the index rows get a background, alternating pink for even rows and white for odd ones;
    // the keyword field row keeps its own background.
    if (indexPath.section != 1 || indexPath.row >= static_cast<int>(listOfSearchItems_.size())) return;
    cell.setBackgroundView(
        kit::ImageView::withImage(kit::Image::imageNamed(indexPath.row % 2 ? "list_white_back.png" : "list_pink_back.png")));
}

std::shared_ptr<kit::TableViewCell> FirstViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                         kit::IndexPath indexPath) {
    // Any page value other than wallpaper or stamp gets the icon page layout.
    if (indexPath.section == 1) return searchEntryCell(tableView, indexPath.row);
    if (segMenuCheck_ == kWallpaperPage) return wallpaperPageCell(tableView, indexPath.row);
    if (segMenuCheck_ == kStampPage) return stampPageCell(tableView, indexPath.row);
    return iconPageCell(tableView, indexPath.row);
}

// Icon page rows: 0 scrolling info text, 1 information and special banners, 2 fresh icons, 3 CPI
// (only when c is 0), 4-c download ranking, 5-c users, 6-c home images, then the attention menus.
// Until isDataset_ is set for this page, every cell comes back unfilled.
std::shared_ptr<kit::TableViewCell> FirstViewController::iconPageCell(kit::TableView& tableView, int row) {
    const int c = isNotShowCPI_;
    const bool filled = isDataset_[kIconPage];
    const auto& page = *tvlTopData_;
    auto self = strongSelf<FirstViewController>();

    if (row == 0) {
        // Row 0 dequeues directly instead of through pageCell, so its content view is not cleared;
        // the info scroll view stays, and its text is replaced and scrolling restarted only once
        // data is set.
        auto cell = std::dynamic_pointer_cast<BannerCell_1>(tableView.dequeueReusableCellWithIdentifier("TOP"));
        if (!cell) cell = BannerCell_1::create();
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        if (filled) {
            cell->infoScrollView()->setText(page.infomationText().value_or(""));
            cell->infoScrollView()->startScroll();
        }
        return cell;
    }
    if (row == 1) {
        auto cell = pageCell<TopInformationAndSpecialBannersCell>(tableView, "banner_cell");
        if (filled) cell->setTVLTopData(tvlTopData_, casheImageStore_, self, row);
        return cell;
    }
    if (row == 2) {
        auto cell = pageCell<TopIconDetailCell>(tableView, numberedLabel("normal_cell", row));
        if (filled)
            fillMenuRow(*cell, page.freshIconData(), casheImageStore_, self, &HomeRowTarget::ClickCellButton_NewIconList, 0);
        return cell;
    }
    // When c is 1, row 3 skips this branch and matches row == 4 - c below, so it becomes the
    // ranking row.
    if (row == 3 && c == 0) {
        auto cell = pageCell<TopSPIDetailCell>(tableView, "CPICell");
        // The CPI cell is filled only when CPIData is present, and unlike the other menu rows it
        // is given no id list.
        if (filled && page.CPIData()) {
            cell->menuTitleLabel()->setText(page.CPIData()->title().value_or(""));
            cell->setUVTopMenu(page.CPIData(), casheImageStore_, self, &HomeRowTarget::ClickCellButton_CPIList, 0);
        }
        return cell;
    }
    if (row == 4 - c) {
        auto cell = pageCell<TopIconRankingDetailCell>(tableView, numberedLabel("normal_cell", row));
        if (filled)
            fillMenuRow(*cell, page.popularIconData(), casheImageStore_, self, &HomeRowTarget::ClickCellButton_DLRanking, 0);
        return cell;
    }
    if (row == 5 - c) {
        auto cell = pageCell<TopUserDetailViewCell>(tableView, "UserCell");
        if (filled) {
            cell->setUVUserArray(page.popularUserArray(), self, casheImageStore_);
            // The middle ad frame is placed only after the users are set, and only when the page's
            // data is set.
            placeMiddleAdFrame(*cell);
        }
        return cell;
    }
    if (row == 6 - c) {
        auto cell = pageCell<HomaImageRankingCell>(tableView, numberedLabel("homeimage_cell", row));
        if (filled && page.homeImageData()) {
            const auto& menu = page.homeImageData();
            cell->menuTitleLabel()->setText(menu->title().value_or(""));
            cell->setUVTopHomeImageWithArray(menu, casheImageStore_, self, 0, menu->id_arrays());
        }
        return cell;
    }
    // The attention index counts from the first row after the fixed rows. With c = 0, row 7 gives
    // k = 0; with c = 1, row 6 gives 0. k is also the tag handed to the row's buttons.
    const int k = std::max(row + c - 7, 0);
    auto cell = pageCell<TopIconDetailCell>(tableView, numberedLabel("normal_cell", row));
    if (filled)
        fillMenuRow(*cell, menuAt(page.attentionDataArray(), k), casheImageStore_, self,
                    &HomeRowTarget::ClickCellButton_Attention, k);
    return cell;
}

// Wallpaper page rows: 0 banners, 1 fresh wallpapers, 2 download ranking, and from 3 on, attention
// menu row - 3. For example, row 5 shows attention menu 2 with tag 2.
std::shared_ptr<kit::TableViewCell> FirstViewController::wallpaperPageCell(kit::TableView& tableView, int row) {
    const bool filled = isDataset_[kWallpaperPage];
    const auto& page = *tvlWallpaperTopData_;
    auto self = strongSelf<FirstViewController>();
    if (row == 0) {
        auto cell = pageCell<TopInformationAndSpecialBannersCell>(tableView, "WP_Banner_Cell");
        if (filled) cell->setTVLTopWallpaperData(tvlWallpaperTopData_, casheImageStore_, self, row);
        return cell;
    }
    const std::string identifier = numberedLabel("wp_normal_cell", row);
    if (row == 2) {
        auto cell = pageCell<TopWallPaperRankingCell>(tableView, identifier);
        if (filled)
            fillMenuRow(*cell, page.popularWallpaperData(), casheImageStore_, self,
                        &HomeRowTarget::ClickCellButton_WP_DLRanking, 0);
        return cell;
    }
    // The fresh row and the attention rows share a cell class but still get different identifiers,
    // because the identifier carries the row number.
    auto cell = pageCell<TopWallPaperDetailCell>(tableView, identifier);
    if (!filled) return cell;
    if (row == 1)
        fillMenuRow(*cell, page.freshWallpaperData(), casheImageStore_, self,
                    &HomeRowTarget::ClickCellButton_WP_NewIconList, 0);
    else
        fillMenuRow(*cell, menuAt(page.attentionDataArray(), row - 3), casheImageStore_, self,
                    &HomeRowTarget::ClickCellButton_WP_Attention, std::max(row - 3, 0));
    return cell;
}

// Stamp page rows follow the same scheme as the wallpaper page: 0 banners, 1 fresh, 2 ranking,
// then attention menu row - 3.
std::shared_ptr<kit::TableViewCell> FirstViewController::stampPageCell(kit::TableView& tableView, int row) {
    const bool filled = isDataset_[kStampPage];
    const auto& page = *tvlStampTopData_;
    auto self = strongSelf<FirstViewController>();
    if (row == 0) {
        auto cell = pageCell<TopInformationAndSpecialBannersCell>(tableView, "ST_Banner_Cell");
        if (filled) cell->setTVLTopStampData(tvlStampTopData_, casheImageStore_, self, row);
        return cell;
    }
    const std::string identifier = numberedLabel("st_normal_cell", row);
    if (row == 2) {
        auto cell = pageCell<TopStampRankingCell>(tableView, identifier);
        if (filled)
            fillMenuRow(*cell, page.popularStampData(), casheImageStore_, self,
                        &HomeRowTarget::ClickCellButton_ST_DLRanking, 0);
        return cell;
    }
    auto cell = pageCell<TopStampDetailCell>(tableView, identifier);
    if (!filled) return cell;
    if (row == 1)
        fillMenuRow(*cell, page.freshStampData(), casheImageStore_, self,
                    &HomeRowTarget::ClickCellButton_ST_NewIconList, 0);
    else
        fillMenuRow(*cell, menuAt(page.attentionDataArray(), row - 3), casheImageStore_, self,
                    &HomeRowTarget::ClickCellButton_ST_Attention, std::max(row - 3, 0));
    return cell;
}

// Section 1: the three index rows, then the keyword field with a close button over the keyboard.
std::shared_ptr<kit::TableViewCell> FirstViewController::searchEntryCell(kit::TableView& tableView, int row) {
    // Index rows take their text and their image from the same position, so images_ needs at least
    // as many entries as listOfSearchItems_; setFirstData gives three of each.
    if (row < static_cast<int>(listOfSearchItems_.size())) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("SEARCH");
        if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "SEARCH");
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell->textLabel()->setBackgroundColor(kit::Color::clear());
        cell->textLabel()->setText(listOfSearchItems_[static_cast<std::size_t>(row)]);
        cell->imageView()->setImage(images_[static_cast<std::size_t>(row)]);
        return cell;
    }
    // The field cell, whether reused or new, is kept in searchCell_, and everything below is set
    // again on every request. This includes a new accessory bar and close button.
    if (auto reused = std::dynamic_pointer_cast<TopSearchCell>(tableView.dequeueReusableCellWithIdentifier("SEARCH_FIELD")))
        searchCell_ = reused;
    else
        searchCell_ = TopSearchCell::create();
    searchCell_->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The caption is localized from the current page's searchTitle key, so it changes when the
    // page changes.
    searchCell_->SearchText()->setText(kit::Bundle::main().localizedString(spec(segMenuCheck_).searchTitle));
    const auto& field = searchCell_->search_field();
    field->setDelegate(weakSelf<kit::TextFieldDelegate>());
    auto accessory = kit::View::create(kit::Rect(0, 0, 320, 40));
    auto close = kit::Button::create(kit::ButtonType::Custom, kit::Rect(253, 5, 60, 35));
    close->setBackgroundImage(kit::Image::imageNamed("keyboard_closebutton.png"));
    close->addTarget(strongSelf<FirstViewController>(), &FirstViewController::closeKeyboard,
                     kit::ControlEventTouchUpInside);
    accessory->addSubview(close);
    field->setInputAccessoryView(accessory);
    return searchCell_;
}
