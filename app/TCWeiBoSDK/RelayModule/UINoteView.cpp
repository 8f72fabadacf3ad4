/*
 * Builds a hidden note of three tagged subviews: a dark rounded box, the picture and a multi-line
 * label. Later calls find them by tag. setNoteText fits and centres the label; showNoteView fades
 * the box and label away and then hides the note. showWhenOffline schedules both on a weakly held
 * note.
 */
#include "TCWeiBoSDK/RelayModule/UINoteView.h"

#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "ui/Animation.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"

namespace {

constexpr double kSide = 160;
constexpr double kTextTop = 105;
constexpr double kTextWidth = 140;

}  // namespace

std::shared_ptr<UINoteView> UINoteView::create(kit::Rect frame) {
    auto view = std::make_shared<UINoteView>(frame);
    view->build();
    return view;
}

void UINoteView::build() {
    setBackgroundColor(kit::Color::clear());
    // The box sits behind the picture as a sibling, so the fade dims the box and text while the
    // picture keeps full opacity.
    auto box = kit::View::create({0, 0, kSide, kSide});
    box->setBackgroundColor(kit::Color::black());
    box->layer().cornerRadius = 3;
    box->setClipsToBounds(true);
    box->setTag(kBoxTag);
    addSubview(box);
    auto picture = kit::ImageView::create({46, 30, 67, 56});
    picture->setImage(kit::Image::imageNamed("netError.png"));
    picture->setTag(kPictureTag);
    addSubview(picture);
    auto label = kit::Label::create();
    label->setTag(kTextTag);
    label->setNumberOfLines(0);
    label->setLineBreakMode(kit::LineBreakMode::Clip);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    label->setFont(kit::Font::systemFont(15));
    addSubview(label);
    setHidden(true);
}

kit::Size UINoteView::setNoteText(const std::string& text) {
    const auto label = std::dynamic_pointer_cast<kit::Label>(viewWithTag(kTextTag));
    if (text.empty() || !label) return {0, 0};
    label->setText(text);
    const kit::Size size =
        kit::sizeWithFont(text, label->font(), {kTextWidth, kit::kUnlimitedExtent}, kit::LineBreakMode::Clip);
    // The label is centred across the 160-point box: a 100-point-wide text starts at x = 30.
    label->setFrame({(kSide - size.width) / 2, kTextTop, size.width, size.height});
    return size;
}

void UINoteView::showNoteView() {
    const auto box = viewWithTag(kBoxTag);
    const auto label = viewWithTag(kTextTag);
    setHidden(false);
    box->setAlpha(0.6);
    label->setAlpha(1.0);
    // Each show takes a new number. A note shown at 0 s and again at 2 s hides only when the
    // second fade ends, since the first completion sees 2, not 1.
    const int show = ++shows_;
    // A weak pointer lets a pending fade end after the note is gone without keeping it alive.
    const std::weak_ptr<UINoteView> weak = strongSelf<UINoteView>();
    kit::animate(
        kFadeSeconds,
        [box, label] {
            box->setAlpha(0);
            label->setAlpha(0);
        },
        [weak, show](bool) {
            const auto note = weak.lock();
            if (note && note->shows_ == show) note->hidenView();
        },
        kit::AnimationOptionCurveEaseInOut);
}

void UINoteView::showWhenOffline(const std::shared_ptr<UINoteView>& note, double delay) {
    // Reachability is checked now; the delayed block shows the note without checking again.
    if (kit::Reachability::shared().currentReachabilityStatus() != kit::NetworkStatus::NotReachable) return;
    const std::weak_ptr<UINoteView> weak = note;
    kit::performAfterDelay(delay, [weak] {
        if (auto shown = weak.lock()) {
            shown->setNoteText("网络请求失败,稍候请重试");
            shown->showNoteView();
        }
    });
}
