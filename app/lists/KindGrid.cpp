/*
 * Builds a pager of the kind chosen at run time and forwards each KindGrid call to it through
 * visit. The lambda gets both the pager and an empty tag of the kind's GridKinds type, which
 * supplies per-kind constants such as the path, row heights and detail screen. A few calls add
 * behaviour of their own: the address read from the settings, the row heights, when the page
 * buttons show, the reset after a shown page, and opening an item.
 */
#include "lists/KindGrid.h"

#include "core/AppSettings.h"
#include "lists/DetailOpening.h"

namespace {

// Fills a list-mode Setup from the kind's flag and id keys. Address and cacheBase stay empty;
// address() supplies the service address when a request is made.
template <class Kind>
GridPager<typename Kind::Record> makePager(kit::Dict queryParams, UVText sort, UVText headerWhileLoading) {
    typename GridPager<typename Kind::Record>::Setup setup;
    setup.flagKey = Kind::kFlagKey;
    setup.idsKey = Kind::kIdsKey;
    // List mode gives request pages of 60, revealed 12 at a time.
    setup.listMode = true;
    setup.queryParams = std::move(queryParams);
    setup.sort = std::move(sort);
    setup.headerWhileLoading = std::move(headerWhileLoading);
    return GridPager<typename Kind::Record>(std::move(setup));
}

// Any kind other than 0 or 1, negative values included, becomes stamps, so kind() then reports 2.
std::variant<GridPager<UVIcon>, GridPager<UVWallpaper>, GridPager<UVStamp>> pagerOfKind(int kind, kit::Dict params,
                                                                                        UVText sort, UVText header) {
    switch (kind) {
    case KindGrid::kIcons:
        return makePager<IconGridKind>(std::move(params), std::move(sort), std::move(header));
    case KindGrid::kWallpapers:
        return makePager<WallpaperGridKind>(std::move(params), std::move(sort), std::move(header));
    default:
        return makePager<StampGridKind>(std::move(params), std::move(sort), std::move(header));
    }
}

}  // namespace

// The variant's alternative is chosen here once; no other member replaces pager_.
KindGrid::KindGrid(int kind, kit::Dict queryParams, UVText sort, UVText headerWhileLoading)
    : pager_(pagerOfKind(kind, std::move(queryParams), std::move(sort), std::move(headerWhileLoading))) {}

std::string KindGrid::address() const {
    // The address is read anew from the settings on each call, so a changed service address
    // applies to the next request.
    return visit([](const auto&, auto kind) { return AppSettings::shared().apiURL(kind.kPath); });
}

kit::Dict KindGrid::requestParams() const {
    // The false means the flag and, when set, the sort go with the request; no stored reply is
    // consulted here.
    return visit([](const auto& pager, auto) { return pager.requestParams(false); });
}

void KindGrid::setSort(UVText sort) {
    visit([&](auto& pager, auto) { pager.setSort(std::move(sort)); });
}

void KindGrid::startLoad() {
    visit([](auto& pager, auto) { pager.startLoad(); });
}

void KindGrid::setRequest(const std::shared_ptr<UVConnectionNotification>& request) {
    visit([&](auto& pager, auto) { pager.setRequest(request); });
}

bool KindGrid::isCurrentReply(const kit::Notification& n) const {
    return visit([&](const auto& pager, auto) { return pager.isCurrentReply(n); });
}

bool KindGrid::screenLeft() {
    return visit([](auto& pager, auto) { return pager.screenLeft(); });
}

void KindGrid::clear() {
    visit([](auto& pager, auto) { pager.clear(); });
}

void KindGrid::movePages(int delta) {
    visit([&](auto& pager, auto) { pager.movePages(delta); });
}

void KindGrid::resetReveal() {
    visit([](auto& pager, auto) { pager.resetReveal(); });
}

void KindGrid::rewind() {
    visit([](auto& pager, auto) { pager.rewind(); });
}

void KindGrid::showPage(const kit::Dict& result) {
    visit([&](auto& pager, auto) {
        pager.showPage(result);
        // A shown page ends any pending more-load, so isMoreLoad reads false after every reply
        // handled here.
        pager.setIsMoreLoad(false);
    });
}

bool KindGrid::wantsMore(int row) const {
    return visit([&](const auto& pager, auto) { return pager.wantsMore(row); });
}

void KindGrid::reveal() {
    visit([](auto& pager, auto) { pager.reveal(); });
}

int KindGrid::rowCount() const {
    return visit([](const auto& pager, auto) { return pager.rowCount(); });
}

double KindGrid::rowHeight(int row) const {
    // Rows with index mod 3 = 2 take the ad height even when no banner is there. For example, rows
    // 2, 5 and 8 are tall and rows 0, 1, 3 and 4 are not. Every banner row (mod 9 = 2, 5, 8) is
    // tall, and so is a load-more or next-page row that falls at such an index.
    return visit([&](const auto&, auto kind) { return row % 3 == 2 ? kind.kAdRowHeight : kind.kRowHeight; });
}

std::string KindGrid::headerText() const {
    return visit([](const auto& pager, auto) { return pager.headerText(); });
}

bool KindGrid::nextPageEnabled() const {
    return visit([](const auto& pager, auto) { return pager.nextPageEnabled(); });
}

bool KindGrid::previousPageEnabled() const {
    return visit([](const auto& pager, auto) { return pager.previousPageEnabled(); });
}

bool KindGrid::pageButtonsShown() const {
    // With NowShowPage 0, a CanGetAllCount of 45 hides the buttons and 60 shows them; on any later
    // page they always show.
    return visit(
        [](const auto& pager, auto) { return pager.NowShowPage() != 0 || pager.CanGetAllCount() >= pager.kPageLimit; });
}

bool KindGrid::isLoad() const {
    return visit([](const auto& pager, auto) { return pager.isLoad(); });
}

bool KindGrid::isMoreLoad() const {
    return visit([](const auto& pager, auto) { return pager.isMoreLoad(); });
}

void KindGrid::setIsMoreLoad(bool pending) {
    visit([&](auto& pager, auto) { pager.setIsMoreLoad(pending); });
}

int KindGrid::shownCount() const {
    return visit([](const auto& pager, auto) { return static_cast<int>(pager.shown()->size()); });
}

std::int64_t KindGrid::allCount() const {
    return visit([](const auto& pager, auto) { return pager.allCount(); });
}

std::int64_t KindGrid::APIPage() const {
    return visit([](const auto& pager, auto) { return pager.APIPage(); });
}

std::int64_t KindGrid::NowShowPage() const {
    return visit([](const auto& pager, auto) { return pager.NowShowPage(); });
}

std::int64_t KindGrid::CanGetAllCount() const {
    return visit([](const auto& pager, auto) { return pager.CanGetAllCount(); });
}

UVReplyList KindGrid::ids() const {
    return visit([](const auto& pager, auto) { return pager.ids(); });
}

void KindGrid::openItem(kit::NavigationController* navigation, int position) const {
    visit([&](const auto& pager, auto kind) {
        // The page handed on is the pager's NowShowPage. Nothing is pushed when handOff finds no
        // item at the position.
        if (const auto handOff = pager.handOff(position))
            pushDetail<typename decltype(kind)::Detail>(navigation, handOff->ids, handOff->index, pager.NowShowPage());
    });
}
