/*
 * Builds the first-launch guide and drives its paging. create constructs the view and then build
 * lays out everything: a dimmed backdrop, the background picture, a full-frame paging scroll view
 * holding six 320-wide page views, a page-number picture and four tagged buttons. The guide is its
 * own scroll delegate. Each scroll event clamps the offset and derives from it which buttons show
 * and which page-number picture appears. Buttons are found again only by tag through viewWithTag.
 * end stores the read flag and removes the guide.
 */
#include "home/FirstNavigationView.h"

#include <algorithm>

#include "core/AppDelegate.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

// kLastPage is index 5. Offsets are compared with kLastPage times the frame width.
constexpr int kPageCount = 6;
constexpr int kLastPage = kPageCount - 1;
// Pages, labels and the page-number divisor use this fixed 320, while content size and page turns
// use the frame width. The two agree only on a 320-wide frame.
constexpr double kPageWidth = 320;

// The tags by which changeButtonState and the scroll view's tap find the buttons again.
enum Tag { kPrevTag = 1, kNextTag = 2, kDoneTag = 3, kLaterTag = 4 };

struct TextStyle {
    const char* font;
    double size;
    kit::Color color;
};

const TextStyle kTitle{"Helvetica-Bold", 14, kit::Color::rgb255(240, 92, 145)};
const TextStyle kDefault{"Helvetica-Bold", 14, kit::Color::rgb255(71, 17, 56)};
const TextStyle kInfo{"Helvetica", 11, kit::Color::black()};
const TextStyle kRedInfo{"Helvetica", 11, kit::Color::rgba(1, 0, 0)};

// A clear, left-aligned label of any number of lines at `origin`, sized to its localized text, whose
// lines wrap at the page's right edge so that no text runs off the page.
std::shared_ptr<kit::Label> text(const TextStyle& style, const char* key, kit::Point origin) {
    // The width is what remains of the page right of origin.x, and the height starts at 0 until
    // sizeToFit. At x 45 the label is 275 wide.
    auto label = kit::Label::create(kit::Rect(origin, kit::Size{kPageWidth - origin.x, 0}),
                                    kit::Bundle::main().localizedString(key));
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(kit::Font::named(style.font, style.size));
    label->setTextColor(style.color);
    label->setTextAlignment(kit::TextAlignment::Left);
    label->setNumberOfLines(0);
    label->sizeToFit();
    return label;
}

// Takes the image's own size; the overload below forces a given frame instead.
std::shared_ptr<kit::ImageView> picture(const std::string& name) {
    return kit::ImageView::withImage(kit::Image::imageNamed(name));
}

std::shared_ptr<kit::ImageView> picture(const std::string& name, kit::Rect frame) {
    auto view = kit::ImageView::create(frame);
    view->setImage(kit::Image::imageNamed(name));
    return view;
}

// The page-picture language code of a first preferred language.
std::string localCodeFor(const std::string& preferredLanguage) {
    // Only exact codes match: "ja" gives "ja", "zh-Hant" gives "hz", and "ja-JP", "zh-Hans" or ""
    // give "en".
    if (preferredLanguage == "ja" || preferredLanguage == "ko") return preferredLanguage;
    if (preferredLanguage == "zh-Hant") return "hz";
    return "en";
}

// An arrow button, 44 x 44 and centred at (x, y), moved sideways as little as keeps it inside the
// guide's width: the edge arrows hug the screen's edges instead of running off them.
kit::Rect arrowFrame(double x, double y, double width) {
    constexpr double kSide = 44;
    // The next arrow at x 306 in a 320-wide guide gives clamp(284, 0, 276) = 276, flush right. The
    // previous arrow at 13 gives clamp(-9, 0, 276) = 0.
    const double left = std::clamp(x - kSide / 2, 0.0, width - kSide);
    return kit::Rect(left, y - kSide / 2, kSide, kSide);
}

// For example, ("Step1-", 2) gives "Step1-2.png".
std::string numberedPicture(const char* prefix, int number) { return prefix + std::to_string(number) + ".png"; }

}  // namespace

std::shared_ptr<FirstNavigationScrollView> FirstNavigationScrollView::create(kit::Rect frame,
                                                                             std::weak_ptr<FirstNavigationView> main) {
    return std::make_shared<FirstNavigationScrollView>(frame, std::move(main));
}

void FirstNavigationScrollView::touchesEnded(kit::Point point) {
    // The base scroll view handles the touch first; a drag ends with isDragging still true and
    // turns no page.
    kit::ScrollView::touchesEnded(point);
    if (isDragging()) return;
    auto main = main_.lock();
    if (!main) return;
    // Goes through the next button and nextClicked, so a tap turns pages exactly as that button
    // does and stops at the last page. Nothing happens if the tag does not resolve to a Button.
    if (auto next = std::dynamic_pointer_cast<kit::Button>(main->viewWithTag(kNextTag))) main->nextClicked(*next);
}

std::shared_ptr<FirstNavigationView> FirstNavigationView::create(kit::Rect frame) {
    auto guide = std::make_shared<FirstNavigationView>(frame);
    guide->build();
    return guide;
}

void FirstNavigationView::build() {
    const double W = frame().width();
    const double H = frame().height();
    const auto& languages = kit::Device::current().preferredLanguages;
    // An empty preferred-language list maps through "" to "en".
    localCode_ = localCodeFor(languages.empty() ? std::string() : languages.front());
    setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.7));

    auto background = picture("first_navi_background.png");
    background->setCenter({W / 2, H / 2});
    addSubview(background);
    // The background's top edge; every page places its content relative to it.
    const double top = background->frame().y();

    // strongSelf needs the guide to be owned by a shared_ptr already. That is why build runs from
    // create after make_shared and not from the constructor.
    const auto self = strongSelf<FirstNavigationView>();
    // The scroll view holds the guide weakly while the guide owns it, so the two form no cycle.
    baseView_ = FirstNavigationScrollView::create(frame(), self);
    baseView_->setBackgroundColor(kit::Color::clear());
    // Six frames wide: a 320 × 480 frame gives 1920 × 480 of content.
    baseView_->setContentSize({kPageCount * W, H});
    baseView_->setPagingEnabled(true);
    baseView_->setDelegate(self);
    // No bounce, together with the clamp in scrollViewDidScroll, keeps the offset within 0 to 5 ×
    // width.
    baseView_->setBounces(false);
    baseView_->setScrollsToTop(false);
    baseView_->setShowsHorizontalScrollIndicator(false);
    addSubview(baseView_);

    // Starts on page 1's picture; changeButtonState swaps it as the offset changes.
    pageNumberImageView_ = picture("first_navi_bottom_1-1.png");
    pageNumberImageView_->setCenter({W / 2, H / 2 + background->frame().height() / 2 - 20});
    addSubview(pageNumberImageView_);

    // Pages go into the scroll view. Added after the background, they draw above it, and the
    // page-number picture and buttons are added to the guide above them.
    for (int page = 0; page < kPageCount; ++page) addPage(page, top);

    const struct {
        Tag tag;
        kit::Rect frame;
        const char* image;
        const char* title;
        void (FirstNavigationView::*action)(kit::Button&);
    } controls[] = {
        {kPrevTag, arrowFrame(13, H / 2 - 20, W), "first_navi_left.png", nullptr, &FirstNavigationView::prevClicked},
        {kNextTag, arrowFrame(306, H / 2 - 20, W), "first_navi_right.png", nullptr, &FirstNavigationView::nextClicked},
        {kDoneTag, kit::Rect(40, top + 295, 120, 36), nullptr, "Sign up now", &FirstNavigationView::doneClicked},
        {kLaterTag, kit::Rect(160, top + 295, 120, 36), nullptr, "Sign up later",
         &FirstNavigationView::not_doneClicked},
    };
    for (const auto& c : controls) {
        auto button = kit::Button::create(kit::ButtonType::Custom, c.frame);
        button->setTag(c.tag);
        if (c.image) button->setImage(kit::Image::imageNamed(c.image));
        if (c.title) {
            button->setBackgroundImage(kit::Image::imageNamed("about_icon_button.png")->stretchableImage(2, 2));
            button->setTitle(kit::Bundle::main().localizedString(c.title));
            button->setTitleColor(kit::Color::white());
        }
        button->addTarget(self, c.action, kit::ControlEventTouchUpInside);
        // The guide opens at offset 0, where only the next arrow belongs.
        button->setHidden(c.tag != kNextTag);
        addSubview(button);
    }
}

std::string FirstNavigationView::preview(int number) const {
    // Localized preview file: localCode "ko" and number 3 give "ko_preview1-3.png".
    return numberedPicture((localCode_ + "_preview1-").c_str(), number);
}

void FirstNavigationView::addPage(int page, double T) {
    const double H = frame().height();
    auto view = kit::View::create(kit::Rect(0, 0, kPageWidth, H - 42));
    // Page n is centred at x 160 + 320n: page 2 spans 640 to 960.
    view->setCenter({kPageWidth / 2 + kPageWidth * page, H / 2});
    view->setBackgroundColor(kit::Color::clear());
    // Clipping keeps long text or a large preview from spilling into the neighbouring pages.
    view->setClipsToBounds(true);
    const double midX = kPageWidth / 2;
    // Captures view by reference, which holds because the lambdas live only within this call.
    auto add = [&view](std::shared_ptr<kit::View> sub) { view->addSubview(std::move(sub)); };
    auto addPreview = [&](int number, double centreY) {
        auto image = picture(preview(number));
        image->setCenter({midX, centreY});
        add(image);
    };
    // Pages 0 to 4 are the introduction and steps. The default case is page 5, the
    // information-collection notice.
    switch (page) {
    case 0:
        add(text(kDefault,
                 "Thank you for downloading.\n'Tavelin' is an application\nthat makes your home screen\ncute.",
                 {45, T + 10}));
        addPreview(1, H / 2 + 10);
        break;
    case 1:
        add(text(kDefault, "Operation is easy in 3 steps,", {45, T + 10}));
        add(picture(numberedPicture("Step1-", 1), kit::Rect(40, T + 30, 69, 18)));
        add(text(kDefault,
                 "At first, choose the icon you\nwant to put in the home screen\namong the icons posted by\nusers,",
                 {45, T + 45}));
        addPreview(2, H / 2 + 10);
        break;
    case 2:
        add(picture(numberedPicture("Step1-", 2), kit::Rect(40, T + 10, 69, 18)));
        add(text(kDefault,
                 "Next, choose the short cut for\njumping to the destination from\nthe icon you chose.\n"
                 "Other than telephone and mail,\nyou can make your own shortcuts \n"
                 "for your apps.(Limited to certain apps)",
                 {45, T + 30}));
        addPreview(3, H / 2 + 2);
        break;
    case 3:
        add(picture(numberedPicture("Step1-", 3), kit::Rect(40, T + 10, 69, 18)));
        add(text(kDefault,
                 "Safari will be activated once\nyou decide the shortcut address.\nPlease choose 'Add to Home\n"
                 "screen' bottom.\nLook! A cute  short cut icon\nwill be made.",
                 {45, T + 30}));
        addPreview(4, H / 2 + 10);
        break;
    case 4:
        add(text(kDefault, "You can download icon and  wallpaper and stamp for free.", {45, T + 20}));
        addPreview(5, H / 2 - 10);
        break;
    default:
        add(text(kTitle, "About the information which we get", {35, T + 10}));
        add(text(kInfo, "①OS version, Device name, language settings", {35, T + 28}));
        add(text(kInfo, "②Name of the installed application", {35, T + 55}));
        add(text(kRedInfo,
                 "  *Reason to collect\n  It is acquired for displaying and setting in the \n"
                 "  list of shortcut links.\n  Acquired app list won't be stored.",
                 {35, T + 70}));
        add(text(kInfo, "③Others: Contents to fill out for member registration", {35, T + 140}));
        add(text(kTitle, "Refusal of providing information", {35, T + 180}));
        add(text(kInfo,
                 "You can decline to provide your personal information \nby not signing up to the service.\n"
                 "In that case, you will be only able to view information \nsuch as icon rankings.",
                 {35, T + 200}));
        break;
    }
    // Each page is placed in the scroll view so that it pages with the content.
    baseView_->addSubview(view);
}

void FirstNavigationView::changeButtonState(kit::ScrollView& scrollView) {
    const double x = scrollView.contentOffset().x;
    const double lastX = kLastPage * frame().width();
    // Starts from the middle-page state and then adjusts at the ends. With width 320, x 0 hides
    // previous; x 1600 hides next and shows both sign-up buttons; x 640, or any offset mid-swipe,
    // shows both arrows only.
    for (int tag : {kPrevTag, kNextTag}) viewWithTag(tag)->setHidden(false);
    for (int tag : {kDoneTag, kLaterTag}) viewWithTag(tag)->setHidden(true);
    if (x == 0) {
        viewWithTag(kPrevTag)->setHidden(true);
    } else if (x == lastX) {
        viewWithTag(kNextTag)->setHidden(true);
        for (int tag : {kDoneTag, kLaterTag}) viewWithTag(tag)->setHidden(false);
    }
    pageNumberImageView_->setImage(
        kit::Image::imageNamed(numberedPicture("first_navi_bottom_1-", static_cast<int>(x / kPageWidth) + 1)));
}

void FirstNavigationView::scrollViewDidScroll(kit::ScrollView& scrollView) {
    const double lastX = kLastPage * frame().width();
    kit::Point offset = scrollView.contentOffset();
    // Pulls a stray offset back to an end: -12 becomes 0, and 1700 becomes 1600 on a 320-wide
    // guide.
    if (offset.x < 0 || offset.x > lastX) {
        offset.x = offset.x < 0 ? 0 : lastX;
        scrollView.setContentOffset(offset);
    }
    changeButtonState(scrollView);
}

void FirstNavigationView::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) { changeButtonState(scrollView); }

void FirstNavigationView::scrollViewDidEndScrollingAnimation(kit::ScrollView& scrollView) {
    changeButtonState(scrollView);
}

void FirstNavigationView::prevClicked(kit::Button& /*sender*/) { turnPage(-1); }

void FirstNavigationView::nextClicked(kit::Button& /*sender*/) { turnPage(1); }

void FirstNavigationView::turnPage(int by) {
    const double W = frame().width();
    kit::Point offset = baseView_->contentOffset();
    // Previous at offset 0 and next at the last page do nothing. Otherwise it moves one frame
    // width with animation, and the end-of-animation callback refreshes the buttons.
    if (by < 0 ? offset.x <= 0 : offset.x >= kLastPage * W) return;
    offset.x += by * W;
    baseView_->setContentOffset(offset, true);
}

void FirstNavigationView::doneClicked(kit::Button& /*sender*/) { end(true); }

void FirstNavigationView::not_doneClicked(kit::Button& /*sender*/) { end(false); }

void FirstNavigationView::end(bool signUp) {
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
    // Written and synchronized before removal, so the guide counts as read even if the sign-up
    // screen follows.
    defaults.setBool(true, "FirstNavigationRead");
    defaults.synchronize();
    // The sign-up screen opens only for "Sign up now" and only when the app delegate exists.
    if (auto app = AppDelegate::shared(); app && signUp) app->dispRegistView();
    removeFromSuperview();
}
