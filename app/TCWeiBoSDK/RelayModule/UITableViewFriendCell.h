#pragma once
// A friend row of the friend picker, 55 points high: the head picture (10, 10, 35 × 35, rounded),
// the nick (tag 13) and a separator line (tag 14). The cell owns the download of its head
// picture, one at a time: a picture that arrives is shown and saved to the head path set before;
// a failed one leaves the picture shown.
#include <filesystem>
#include <memory>
#include <string>

#include "core/ImageDownloaderDelegate.h"
#include "ui/TableViewCell.h"

class ImageDownloader;

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class UITableViewFriendCell final : public kit::TableViewCell, public ImageDownloaderDelegate {
public:
    static constexpr const char* kIdentifier = "friendCell";
    static constexpr double kHeight = 55;
    static constexpr int kNickTag = 13;
    static constexpr int kSeparatorTag = 14;

    static std::shared_ptr<UITableViewFriendCell> create(const std::string& identifier);
    explicit UITableViewFriendCell(const std::string& identifier);

    void startDownloadHead(const std::string& url);
    void stopDownloadHead();
    // False, keeping the path, for an empty one.
    bool setHeadPath(const std::filesystem::path& path);

    const std::shared_ptr<kit::ImageView>& imageviewHead() const { return imageviewHead_; }
    const std::shared_ptr<kit::Label>& nickLabel() const { return nickLabel_; }

private:
    void imageDownloaderDidSucceed(ImageDownloader& downloader) override;

    std::shared_ptr<ImageDownloader> imageDownloader_;
    std::filesystem::path strHeadPath_;
    std::shared_ptr<kit::ImageView> imageviewHead_;
    std::shared_ptr<kit::Label> nickLabel_;
};
