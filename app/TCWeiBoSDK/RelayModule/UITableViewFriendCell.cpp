/*
 * Sets up a 320 × 55 friend row with its subviews in create and manages the download of its head
 * picture. A cell keeps one downloader: later starts restart that same one with the new URL. A
 * picture that arrives is shown and written to the head path held at that moment, so setHeadPath
 * must come before it.
 */
#include "TCWeiBoSDK/RelayModule/UITableViewFriendCell.h"

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "core/ImageDownloader.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

UITableViewFriendCell::UITableViewFriendCell(const std::string& identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, identifier) {
    setFrame(kit::Rect(0, 0, 320, kHeight));
}

std::shared_ptr<UITableViewFriendCell> UITableViewFriendCell::create(const std::string& identifier) {
    auto cell = std::make_shared<UITableViewFriendCell>(identifier);
    const auto content = cell->contentView();
    cell->imageviewHead_ = kit::ImageView::create(kit::Rect(10, 10, 35, 35));
    cell->imageviewHead_->layer().cornerRadius = 5;
    cell->imageviewHead_->setClipsToBounds(true);
    content->addSubview(cell->imageviewHead_);
    cell->nickLabel_ = kit::Label::create(kit::Rect(55, 0, 200, kHeight));
    cell->nickLabel_->setTag(kNickTag);
    cell->nickLabel_->setBackgroundColor(kit::Color::clear());
    cell->nickLabel_->setTextColor(kit::Color::black());
    cell->nickLabel_->setFont(kit::Font::systemFont(15));
    cell->nickLabel_->setTextAlignment(kit::TextAlignment::Left);
    content->addSubview(cell->nickLabel_);
    auto separator = kit::ImageView::create(kit::Rect(0, kHeight - 1, 320, 1));
    separator->setTag(kSeparatorTag);
    separator->setImage(kit::Image::imageNamed("separatorLine.png"));
    content->addSubview(separator);
    return cell;
}

void UITableViewFriendCell::startDownloadHead(const std::string& url) {
    // The first start creates the downloader with a weak delegate, so the downloader does not keep
    // the cell alive.
    if (imageDownloader_) imageDownloader_->start(url);
    else imageDownloader_ = ImageDownloader::imageDownloaderWithDelegate(weakSelf<UITableViewFriendCell>(), url);
}

void UITableViewFriendCell::stopDownloadHead() {
    if (imageDownloader_) imageDownloader_->cancel();
}

bool UITableViewFriendCell::setHeadPath(const std::filesystem::path& path) {
    // An empty path is rejected, so a save goes to the last path that was accepted.
    if (path.empty()) return false;
    strHeadPath_ = path;
    return true;
}

void UITableViewFriendCell::imageDownloaderDidSucceed(ImageDownloader& downloader) {
    imageviewHead_->setImage(downloader.image());
    // The picture is shown before it is saved; the save uses whatever path the cell holds when the
    // picture arrives.
    FileStreame::saveHeadToFile(downloader.image(), strHeadPath_);
}
