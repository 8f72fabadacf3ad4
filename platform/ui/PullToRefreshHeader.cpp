/*
 * Moves the header through its three states from scroll callbacks: refreshScrollViewDidScroll
 * switches between Normal and Pulling while dragging, refreshScrollViewDidEndDragging tells the
 * delegate and enters Loading, and refreshScrollViewDataSourceDidFinishedLoading returns to
 * Normal. makeLabels builds the two labels lazily and every entry point calls it first, so the
 * header works whether it comes from create or from the inherited constructor. The scroll view's
 * top inset holds the visible loading gap and is changed only through setTopInset.
 */
#include "ui/PullToRefreshHeader.h"

#include <algorithm>

#include "foundation/Bundle.h"
#include "foundation/DateFormatter.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace kit {

namespace {

constexpr double kTriggerDistance = 65;
constexpr double kLoadingInset = 60;

std::shared_ptr<Label> makeLabel(Rect frame, Font font) {
    auto label = Label::create(frame);
    label->setFont(std::move(font));
    label->setTextColor(Color::rgb255(87, 108, 137));
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setAutoresizingMask(AutoresizingFlexibleWidth);
    return label;
}

void setTopInset(ScrollView& scrollView, double top) {
    EdgeInsets inset = scrollView.contentInset();
    // Returning early on an unchanged inset keeps every scroll callback from setting the scroll
    // view's insets again.
    if (inset.top == top) return;
    inset.top = top;
    scrollView.setContentInset(inset);
}

}  // namespace

std::shared_ptr<PullToRefreshHeader> PullToRefreshHeader::create(Rect frame) {
    auto header = std::make_shared<PullToRefreshHeader>(frame);
    header->makeLabels();
    return header;
}

std::shared_ptr<Label> PullToRefreshHeader::statusLabel() {
    makeLabels();
    return statusLabel_;
}

std::shared_ptr<Label> PullToRefreshHeader::lastUpdatedLabel() {
    makeLabels();
    return lastUpdatedLabel_;
}

void PullToRefreshHeader::makeLabels() {
    // The status label marks that both labels exist, so repeated calls never add a second pair of
    // subviews.
    if (statusLabel_) return;
    const double width = frame().width();
    const double height = frame().height();
    // Labels are placed from the bottom of the frame as it is when they are made: for a 60-high
    // header the status label sits at y 12 and the date label at y 30, each 20 high.
    lastUpdatedLabel_ = makeLabel(Rect(0, height - 30, width, 20), Font::systemFont(12));
    statusLabel_ = makeLabel(Rect(0, height - 48, width, 20), Font::boldSystemFont(13));
    addSubview(lastUpdatedLabel_);
    addSubview(statusLabel_);
    // Fills the new labels with the current state's text; setState calls makeLabels again, which
    // returns at once only because statusLabel_ is already set.
    setState(state_);
}

void PullToRefreshHeader::setState(PullToRefreshState state) {
    makeLabels();
    state_ = state;
    switch (state) {
    case PullToRefreshState::Normal:
        statusLabel_->setText(Bundle::main().localizedString("Pull down to refresh..."));
        refreshLastUpdatedDate();
        break;
    case PullToRefreshState::Pulling:
        statusLabel_->setText(Bundle::main().localizedString("Release to refresh..."));
        break;
    case PullToRefreshState::Loading:
        statusLabel_->setText(Bundle::main().localizedString("Loading..."));
        break;
    }
}

void PullToRefreshHeader::refreshLastUpdatedDate() {
    makeLabels();
    auto d = delegate();
    const std::optional<Date> date = d ? d->pullToRefreshDataSourceLastUpdated(*this) : std::nullopt;
    // With no delegate or no date, the text is emptied rather than left stale.
    lastUpdatedLabel_->setText(date ? "Last Updated: " + DateFormatter::format(*date, "yyyy/MM/dd HH:mm") : "");
}

bool PullToRefreshHeader::delegateIsLoading() {
    auto d = delegate();
    return d && d->pullToRefreshDataSourceIsLoading(*this);
}

void PullToRefreshHeader::refreshScrollViewDidScroll(ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    if (state_ == PullToRefreshState::Loading) {
        // While loading, the inset follows how far the content is pulled down, up to 60: offset
        // -30 gives 30, -100 gives 60, and any positive offset gives 0.
        setTopInset(scrollView, std::clamp(-y, 0.0, kLoadingInset));
        return;
    }
    if (!scrollView.isDragging()) return;
    const bool loading = delegateIsLoading();
    // Neither test holds at exactly -65, so that offset changes no state, and a loading delegate
    // blocks both moves.
    if (state_ == PullToRefreshState::Pulling && y > -kTriggerDistance && y < 0 && !loading)
        setState(PullToRefreshState::Normal);
    else if (state_ == PullToRefreshState::Normal && y < -kTriggerDistance && !loading)
        setState(PullToRefreshState::Pulling);
    // Outside Loading, any drag clears a top inset left from an earlier load.
    setTopInset(scrollView, 0);
}

void PullToRefreshHeader::refreshScrollViewDidEndDragging(ScrollView& scrollView) {
    // An offset of -64 returns here, while -70 goes on unless the delegate reports loading.
    if (scrollView.contentOffset().y > -kTriggerDistance || delegateIsLoading()) return;
    const auto keepAlive = weak_from_this().lock();  // the delegate may drop the header
    if (auto d = delegate()) d->pullToRefreshDidTriggerRefresh(*this);
    // The state changes only after the delegate is told, so during pullToRefreshDidTriggerRefresh
    // the header still reads Normal or Pulling.
    setState(PullToRefreshState::Loading);
    setTopInset(scrollView, kLoadingInset);
}

void PullToRefreshHeader::refreshScrollViewDataSourceDidFinishedLoading(ScrollView& scrollView) {
    setState(PullToRefreshState::Normal);
    setTopInset(scrollView, 0);
}

}  // namespace kit
