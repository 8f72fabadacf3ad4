#pragma once
// A screen that lays the download overlay over the window (AppDelegate::showWallpaperDownloadView)
// hears its close button here.
namespace kit {
class Button;
}

class DownloadOverlayHost {
public:
    virtual ~DownloadOverlayHost() = default;
    virtual void pushWPDownLoadViewCloseButton(kit::Button& sender) = 0;
};
