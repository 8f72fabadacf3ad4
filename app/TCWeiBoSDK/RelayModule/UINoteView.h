#pragma once
// A dark rounded note (160 × 160) with the network-error picture and a short white text. Shown,
// its box and text fade from 0.6 and 1.0 to nothing over 3 s, then the note hides; showing it
// again during the fade starts the fade over. It starts hidden.
#include <memory>
#include <string>

#include "ui/View.h"

class UINoteView final : public kit::View {
public:
    static constexpr int kBoxTag = 201;
    static constexpr int kTextTag = 202;
    static constexpr int kPictureTag = 203;
    static constexpr double kFadeSeconds = 3.0;

    static std::shared_ptr<UINoteView> create(kit::Rect frame);
    explicit UINoteView(kit::Rect frame) : View(frame) {}

    // The text's size within 140 points; an empty text gives 0 × 0 and changes nothing.
    kit::Size setNoteText(const std::string& text);
    void showNoteView();
    void hidenView() { setHidden(true); }

    // "网络请求失败,稍候请重试" shown in `note` after `delay` seconds when neither Wi-Fi nor the
    // Internet is reachable now; nothing once the note is gone.
    static void showWhenOffline(const std::shared_ptr<UINoteView>& note, double delay);

private:
    void build();  // the subviews, once the view is shared
    int shows_ = 0;  // the fade whose end may hide the note is the last one started
};
