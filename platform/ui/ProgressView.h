/*
 * Holds the style, the progress and two optional tint colours as plain fields behind inline
 * accessors. Only setProgress, defined in ProgressView.cpp, changes the value it is given before
 * storing it.
 */
#pragma once
// A progress bar: progress from 0 to 1 (values outside are clamped), in a style and tint.
#include <memory>
#include <optional>

#include "ui/View.h"

namespace kit {

enum class ProgressViewStyle { Default, Bar };

class ProgressView : public View {
public:
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    static std::shared_ptr<ProgressView> create(ProgressViewStyle style = ProgressViewStyle::Default);

    ProgressViewStyle style() const { return style_; }
    // Changing the style later leaves the frame as it is; the style picks the height only in the
    // constructor.
    void setStyle(ProgressViewStyle style) { style_ = style; }
    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    // An empty optional means no tint colour has been set.
    const std::optional<Color>& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(std::optional<Color> color) { progressTintColor_ = std::move(color); }
    const std::optional<Color>& trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(std::optional<Color> color) { trackTintColor_ = std::move(color); }

    void describe(Dict& out) const override;  // "progress"

private:
    ProgressViewStyle style_;
    // Starts at 0 and stays within 0 to 1, since setProgress is the only writer.
    double progress_ = 0;
    std::optional<Color> progressTintColor_;
    std::optional<Color> trackTintColor_;
};

}  // namespace kit
