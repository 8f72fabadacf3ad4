#pragma once
// What the wallpaper preview tells the screen that opened it when it closes.
class WallPaperPreViewDelegate {
public:
    virtual ~WallPaperPreViewDelegate() = default;
    virtual void NotReloadPage() = 0;
};
