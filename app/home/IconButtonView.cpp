/*
 * Builds the icon slot and fills it from a UVIcon: it tags the button, starts the picture load,
 * sets the name and gloss, and wires the tap to ToSetPage.
 */
#include "home/IconButtonView.h"

#include "core/UVIcon.h"
#include "core/ui/IconButton.h"
#include "ui/Label.h"

std::shared_ptr<IconButtonView> IconButtonView::create(kit::Rect frame) {
    std::shared_ptr<IconButtonView> view(new IconButtonView(frame));
    // The button is made first because buildIconSlot places it, wires the loader to it and returns
    // the name label.
    view->iconButton_ = IconButton::create(kIconButtonFrame);
    view->iconLabels_ = view->buildIconSlot(view->iconButton_);
    return view;
}

void IconButtonView::setUVIconWithArray(const std::shared_ptr<UVIcon>& icon,
                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                        const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids) {
    if (!icon) return;
    setUVIcon(icon, mainImageStore, mainView);
    // The id list is set only when the icon is present, because the early return skips both this
    // line and setUVIcon.
    iconButton_->setId_array(std::move(ids));
}

void IconButtonView::setUVIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                               const std::shared_ptr<HomeRowTarget>& mainView) {
    if (!icon) return;
    iconButton_->setTag(icon->array_index());
    showPicture(icon->icon_url(), "noimage_icon.png", mainImageStore, ThumbnailDisk::ReadWrite);
    iconLabels_->setText(icon->name().value_or(""));
    iconButton_->setGross(icon->is_gross());
    // sendOnTap drops the earlier targets first, so refilling a reused slot leaves a single
    // ToSetPage target.
    sendOnTap(mainView, &HomeRowTarget::ToSetPage);
    roundButton();
}
