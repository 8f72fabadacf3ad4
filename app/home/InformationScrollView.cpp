/*
 * Runs the ticker with two labels of the same text laid end to end. A repeating timer shifts both
 * labels left on each tick, and when the copy reaches the left edge both jump back, so the band
 * looks endless. setText sizes the first label. startScroll copies that text into the second
 * label, resets both positions and starts the timer after a delay. stopScroll cancels the timer
 * and, through a counter, any start still waiting for its delay.
 */
#include "home/InformationScrollView.h"

#include "foundation/RunLoop.h"
#include "ui/Animation.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"

namespace {

constexpr double kDefaultDelay = 1.5;
constexpr double kTick = 0.05;
constexpr double kStep = 3;
constexpr double kGap = 10;
// A measuring width this large keeps the text on one line.
constexpr double kWidestText = 65535;

}  // namespace

std::shared_ptr<InformationScrollView> InformationScrollView::create(kit::Rect frame) {
    std::shared_ptr<InformationScrollView> ticker(new InformationScrollView(frame));
    ticker->initialize();
    return ticker;
}

InformationScrollView::~InformationScrollView() {
    if (timer_) timer_->invalidate();
}

void InformationScrollView::initialize() {
    setClipsToBounds(true);
    setBackgroundColor(kit::Color::white());
    // Labels are made only when missing, so a second initialize keeps the existing ones.
    if (!label_) label_ = makeLabel();
    if (!nextLabel_) nextLabel_ = makeLabel();
}

std::shared_ptr<kit::Label> InformationScrollView::makeLabel() {
    auto label = kit::Label::create(bounds());
    label->setBackgroundColor(backgroundColor());
    label->setTextColor(kit::Color::rgba(0.4, 0.1, 0.1, 1));
    label->setFont(kit::Font::named("Helvetica-Bold", 10));
    addSubview(label);
    return label;
}

std::shared_ptr<kit::Label> InformationScrollView::labelCopy(const kit::Label& label) {
    auto copy = kit::Label::create(label.frame(), label.text());
    copy->setTextColor(label.textColor());
    copy->setTextAlignment(label.textAlignment());
    copy->setFont(label.font());
    copy->setBackgroundColor(label.backgroundColor());
    return copy;
}

void InformationScrollView::setText(std::string text) {
    label_->setText(std::move(text));
    kit::Rect frame = label_->frame();
    // Only the size changes. The measured width sets where the copy sits after a reset.
    frame.size = kit::sizeWithFont(label_->text(), label_->font(), {kWidestText, frame.size.height},
                                   kit::LineBreakMode::WordWrap);
    label_->setFrame(frame);
}

const std::string& InformationScrollView::getText() const { return label_->text(); }

void InformationScrollView::startScroll() { startScroll(kDefaultDelay); }

void InformationScrollView::startScroll(double delaySeconds) {
    nextLabel_->setText(label_->text());
    resetLabelPosition();
    const auto weak = weakSelf<InformationScrollView>();
    // The counter is captured when the start is scheduled. A stopScroll in between raises stops_,
    // so the delayed block sees a mismatch and does nothing. For example, a start made at stops_
    // 0, followed by a stop that makes it 1, compares 1 with 0 and drops out.
    kit::performAfterDelay(delaySeconds, [weak, stops = stops_] {
        auto self = weak.lock();
        if (self && self->stops_ == stops) self->startTimer();
    });
}

void InformationScrollView::startTimer() {
    // Invalidating the running timer first keeps a single timer ticking, however many starts fire.
    if (timer_) timer_->invalidate();
    const auto weak = weakSelf<InformationScrollView>();
    timer_ = kit::Timer::createRepeating(kTick, [weak] {
        if (auto self = weak.lock()) self->scrollingLabel();
    });
}

void InformationScrollView::stopScroll() {
    ++stops_;
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void InformationScrollView::scrollingLabel() {
    // Each tick checks first and then moves. For text 100 wide, the copy starts at 110 and reaches
    // x 2 after 36 moves (110 − 108). On tick 37 it is at 3 or less, so both labels are put back
    // instead of moving.
    if (nextLabel_->frame().x() <= kStep) return resetLabelPosition();
    kit::animate(kTick, [this] {
        for (const auto& label : {label_, nextLabel_}) {
            kit::Rect frame = label->frame();
            frame.origin.x -= kStep;
            label->setFrame(frame);
        }
    });
}

void InformationScrollView::resetLabelPosition() {
    const kit::Size size = label_->frame().size;
    label_->setFrame({0, 0, size.width, size.height});
    nextLabel_->setFrame({size.width + kGap, 0, size.width, size.height});
    // The labels are centred on the ticker's own height, so labels of any height sit in the
    // middle.
    const double middle = bounds().height() / 2;
    for (const auto& label : {label_, nextLabel_}) label->setCenter({label->center().x, middle});
}
