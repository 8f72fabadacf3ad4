#pragma once
// A button showing the icon of a promoted app (see Thumbnail): the placeholder "noimage_icon.png"
// when the download fails; it never reads nor writes the TVCache, and has no overlay. It carries
// the app's store address and id, its campaign id and whether it counts as downloaded, for the
// screen that handles its tap.
#include <memory>

#include "core/ui/Thumbnail.h"
#include "ui/Button.h"

class CPI_IconButton final : public Thumbnail<kit::Button> {
public:
    static std::shared_ptr<CPI_IconButton> create(kit::Rect frame = {});

    // nil hides the button; otherwise shows the picture of the address.
    void setUVIcon(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore);

    const UVText& appstore_url() const { return appstore_url_; }
    void setiTunesLinkURL(UVText url) { appstore_url_ = std::move(url); }
    const UVText& appstore_id() const { return appstore_id_; }
    void setAppstore_id(UVText id) { appstore_id_ = std::move(id); }
    const UVText& campaign_id() const { return campaign_id_; }
    void setAppCampaignID(UVText id) { campaign_id_ = std::move(id); }
    int is_dl() const { return is_dl_; }
    void setis_Download(int downloaded) { is_dl_ = downloaded; }

private:
    explicit CPI_IconButton(kit::Rect frame);

    UVText appstore_url_;
    UVText appstore_id_;
    UVText campaign_id_;
    int is_dl_ = 0;
};
