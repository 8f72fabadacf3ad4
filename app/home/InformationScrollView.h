#pragma once
// The information ticker of the home screen: the service's text running from right to left without
// end, as one band with a gap of 10 points between its repeats. Two labels show it (the text and
// the copy that follows it), in "Helvetica-Bold" 10, red 0.4 green 0.1 blue 0.1, on the ticker's
// white background; the ticker clips them. A start puts the labels back at once and, after its
// delay, starts a repeating timer of 0.05 s on the main loop; each tick moves both labels 3 points
// left, or, once the copy stands at x 3 or less, puts them back (60 points a second). However often
// it is started, one timer drives the ticker: a start's timer replaces the running one. Nothing but
// stopScroll and the ticker's end stops it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace kit {
class Label;
class Timer;
}  // namespace kit

class InformationScrollView final : public kit::Control {
public:
    static std::shared_ptr<InformationScrollView> create(kit::Rect frame = {});
    ~InformationScrollView() override;

    // Clips, turns white and makes the labels it lacks, each with the ticker's bounds as its frame.
    void initialize();

    // The label takes the text and the size the text needs on one line (word wrap within 65535
    // points and the label's height); its origin stays. The copy follows at the next start.
    void setText(std::string text);
    const std::string& getText() const;

    void startScroll();  // after 1.5 s
    void startScroll(double delaySeconds);
    void stopScroll();  // also drops the starts still waiting for their delay

    // One tick of the timer.
    void scrollingLabel();
    // The label at x 0, the copy at (label width + 10); both centred vertically in the ticker.
    void resetLabelPosition();

    // A new label with the frame, text, text colour, alignment, font and background of `label`.
    static std::shared_ptr<kit::Label> labelCopy(const kit::Label& label);

    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<kit::Label>& nextLabel() const { return nextLabel_; }

private:
    using Control::Control;
    std::shared_ptr<kit::Label> makeLabel();
    void startTimer();

    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<kit::Label> nextLabel_;
    std::shared_ptr<kit::Timer> timer_;
    std::uint64_t stops_ = 0;  // counts stopScroll, so a start queued before one is dropped
};
