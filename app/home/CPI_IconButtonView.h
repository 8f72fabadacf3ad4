#pragma once
// One promoted-app slot of the home screen (see HomeSlotView): a CPI_IconButton on the icon frame,
// the app's name under it, and the already-installed mark "top_appli_dl_mark.png" at the top right
// (30 × 30), hidden until the app counts as downloaded. A fill hands the button the app's store
// fields, shows its picture (placeholder "noimage_icon.png", the disk read and written), rounds the
// button and makes it send ToAppStore; it sets no tag. A nil app leaves the slot as it was.
#include <memory>

#include "home/HomeSlotView.h"

class CPI_IconButton;
class UVAppli;

class CPI_IconButtonView final : public HomeSlotView {
public:
    static std::shared_ptr<CPI_IconButtonView> create(kit::Rect frame = {});

    // `tag` is not used.
    void setUVAppli(const std::shared_ptr<UVAppli>& app, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<HomeRowTarget>& mainView, int tag);
    void setDLMark(int downloaded);  // 1 shows the mark, anything else hides it

    const std::shared_ptr<CPI_IconButton>& iconButton() const { return iconButton_; }
    const std::shared_ptr<kit::Label>& iconLabels() const { return iconLabels_; }
    const std::shared_ptr<kit::ImageView>& DLMark() const { return DLMark_; }

private:
    using HomeSlotView::HomeSlotView;

    std::shared_ptr<CPI_IconButton> iconButton_;
    std::shared_ptr<kit::Label> iconLabels_;
    std::shared_ptr<kit::ImageView> DLMark_;
};
