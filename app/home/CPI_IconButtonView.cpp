/*
 * Builds and fills one promoted-app slot. create makes the button, the name label slot and the
 * hidden downloaded mark. setUVAppli copies the app's store fields onto the button, then shows the
 * picture, mark and name and wires the tap.
 */
#include "home/CPI_IconButtonView.h"

#include "core/UVAppli.h"
#include "core/ui/CPI_IconButton.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<CPI_IconButtonView> CPI_IconButtonView::create(kit::Rect frame) {
    std::shared_ptr<CPI_IconButtonView> view(new CPI_IconButtonView(frame));
    // The button must exist before buildIconSlot, which is handed it.
    view->iconButton_ = CPI_IconButton::create(kIconButtonFrame);
    view->iconLabels_ = view->buildIconSlot(view->iconButton_);
    // The mark sits flush with the slot's right edge: in a 75-wide frame its x is 45.
    view->DLMark_ = view->addImage("top_appli_dl_mark.png", {frame.size.width - 30, 0, 30, 30});
    view->DLMark_->setHidden(true);
    return view;
}

void CPI_IconButtonView::setUVAppli(const std::shared_ptr<UVAppli>& app,
                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<HomeRowTarget>& mainView, int /*tag*/) {
    if (!app) return;
    iconButton_->setiTunesLinkURL(app->appstore_url());
    iconButton_->setAppstore_id(app->store_id());
    iconButton_->setAppCampaignID(app->campaign_id());
    iconButton_->setis_Download(app->is_dl());
    showPicture(app->image(), "noimage_icon.png", mainImageStore, ThumbnailDisk::ReadWrite);
    setDLMark(app->is_dl());
    iconLabels_->setText(app->name().value_or(""));
    // The tap is sent to mainView's ToAppStore; the button already holds the store URL, id and
    // campaign set above.
    sendOnTap(mainView, &HomeRowTarget::ToAppStore);
    roundButton();
}

// Only exactly 1 shows the mark; 0, 2 or -1 hide it.
void CPI_IconButtonView::setDLMark(int downloaded) { DLMark_->setHidden(downloaded != 1); }
