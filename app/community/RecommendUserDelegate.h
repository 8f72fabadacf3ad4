#pragma once
// What the recommended-users screen tells the screen that opened it when its Done closes it.
class RecommendUserDelegate {
public:
    virtual ~RecommendUserDelegate() = default;
    virtual void ReloadPage() = 0;
};
