#pragma once
// The stamp picture of a news row: an STButton of 42 x 42 without a backing image (see
// RowPictureView), "mypage_stamp_noimage.png" until a stamp is shown, then the placeholder
// "noimage_icon.png" while its picture downloads and after a failure. The button is tagged with
// `to_id` and sends Push_STImage. No record hides the button.
#include <memory>

#include "community/RowPictureView.h"
#include "core/ui/STButton.h"

class UVNews;

class NewsPageSTButtonView final : public RowPictureView<STButton> {
public:
    static std::shared_ptr<NewsPageSTButtonView> initWithFrame(kit::Rect frame);

    void setUVStamp(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                    const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<STButton>& iconButton() const { return pictureButton(); }

private:
    explicit NewsPageSTButtonView(kit::Rect frame);
};
