#pragma once
// The thumbnail of a ranked row: a background picture (tag 16) and the item's picture, found in
// the screen's ImageStore, else in the TVCache file of its address (then also put into the screen's
// store), else downloaded by the view's own store (then put into the screen's store and TVCache),
// with a gray spinner (tag 4983745) and the placeholder while it downloads. A failed download shows
// the placeholder and starts no other. No item hides the view's pictures. The icon view shows the
// gloss of a glossy icon and rounds its picture's corners; the wallpaper view shows the "for you"
// badge of a matching wallpaper. Main thread only.
#include <memory>

#include "core/ui/IconImage.h"
#include "core/ui/LoadingSpinner.h"
#include "core/ui/STImage.h"
#include "core/ui/ThumbnailDisk.h"
#include "core/ui/WPImage.h"
#include "ui/ImageView.h"
#include "ui/View.h"

class ImageStore;
class ThumbnailLoader;
class UVIcon;
class UVStamp;
class UVWallpaper;

template <class Record>
struct DLRankingThumbnailKind;

template <class Record>
class DLRankingThumbnail : public kit::View {
public:
    using Kind = DLRankingThumbnailKind<Record>;
    using Picture = typename Kind::Picture;
    static constexpr int kSpinnerTag = 4983745;

    void fill(const std::shared_ptr<Record>& item, const std::shared_ptr<ImageStore>& mainImageStore);
    void setLoadingImage();
    void hideIndicatorView();

    const std::shared_ptr<Picture>& picture() const { return picture_; }
    const std::shared_ptr<kit::ImageView>& background() const { return background_; }
    const std::shared_ptr<ImageStore>& imageStore() const;

protected:
    using kit::View::View;
    template <class Self>
    static std::shared_ptr<Self> make(kit::Rect frame) {
        auto view = std::shared_ptr<Self>(new Self(frame));
        view->build();
        return view;
    }

private:
    void build();
    void show(const std::shared_ptr<const kit::Image>& image);
    void showPlaceholder();

    std::shared_ptr<kit::ImageView> background_;
    std::shared_ptr<Picture> picture_;
    std::shared_ptr<ThumbnailLoader> loader_;
    LoadingSpinner spinner_{kSpinnerTag};
};

class DLRankingPageIconImageView;
class DLRankingSTView;
class DLRankingWPView;

template <>
struct DLRankingThumbnailKind<UVIcon> {
    using Picture = IconImage;
    using View = DLRankingPageIconImageView;
};
template <>
struct DLRankingThumbnailKind<UVStamp> {
    using Picture = STImage;
    using View = DLRankingSTView;
};
template <>
struct DLRankingThumbnailKind<UVWallpaper> {
    using Picture = WPImage;
    using View = DLRankingWPView;
};

extern template class DLRankingThumbnail<UVIcon>;
extern template class DLRankingThumbnail<UVStamp>;
extern template class DLRankingThumbnail<UVWallpaper>;

class DLRankingPageIconImageView final : public DLRankingThumbnail<UVIcon> {
public:
    static std::shared_ptr<DLRankingPageIconImageView> create(kit::Rect frame) {
        return make<DLRankingPageIconImageView>(frame);
    }

private:
    friend DLRankingThumbnail;
    using DLRankingThumbnail::DLRankingThumbnail;
};

class DLRankingSTView final : public DLRankingThumbnail<UVStamp> {
public:
    static std::shared_ptr<DLRankingSTView> create(kit::Rect frame) { return make<DLRankingSTView>(frame); }

private:
    friend DLRankingThumbnail;
    using DLRankingThumbnail::DLRankingThumbnail;
};

class DLRankingWPView final : public DLRankingThumbnail<UVWallpaper> {
public:
    static std::shared_ptr<DLRankingWPView> create(kit::Rect frame) { return make<DLRankingWPView>(frame); }

private:
    friend DLRankingThumbnail;
    using DLRankingThumbnail::DLRankingThumbnail;
};
