#pragma once
// The first-launch guide: six pages laid over the whole window, paged by swiping, by the previous
// and next buttons or by a tap on a page. The last page offers "Sign up now" and "Sign up later";
// either stores "FirstNavigationRead" YES and removes the guide, so it never shows again. The page
// pictures follow the first preferred language: "ja", "ko", "hz" (Traditional Chinese) or "en".
// Laid out for a 320-point-wide window.
#include <memory>
#include <string>

#include "ui/ScrollView.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

class FirstNavigationView;

// The paging scroll view of the guide: a tap that is not a drag turns to the next page.
class FirstNavigationScrollView final : public kit::ScrollView {
public:
    FirstNavigationScrollView(kit::Rect frame, std::weak_ptr<FirstNavigationView> main)
        : kit::ScrollView(frame), main_(std::move(main)) {}
    static std::shared_ptr<FirstNavigationScrollView> create(kit::Rect frame, std::weak_ptr<FirstNavigationView> main);

    void touchesEnded(kit::Point point) override;
    bool handlesTouches() const override { return true; }

private:
    std::weak_ptr<FirstNavigationView> main_;
};

class FirstNavigationView final : public kit::View, public kit::ScrollViewDelegate {
public:
    explicit FirstNavigationView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<FirstNavigationView> create(kit::Rect frame);

    const std::string& localCode() const { return localCode_; }  // of the page pictures

    void prevClicked(kit::Button& sender);
    void nextClicked(kit::Button& sender);
    void doneClicked(kit::Button& sender);      // "Sign up now": the guide ends, the sign-up screen shows
    void not_doneClicked(kit::Button& sender);  // "Sign up later": the guide ends
    void changeButtonState(kit::ScrollView& scrollView);

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(kit::ScrollView& scrollView) override;

    const std::shared_ptr<FirstNavigationScrollView>& scrollView() const { return baseView_; }

private:
    void build();
    void addPage(int page, double top);
    void turnPage(int by);
    void end(bool signUp);
    std::string preview(int number) const;

    std::shared_ptr<FirstNavigationScrollView> baseView_;
    std::shared_ptr<kit::ImageView> pageNumberImageView_;
    std::string localCode_;
};
