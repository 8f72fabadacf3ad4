/*
 * Runs the same checks against the stamp and wallpaper posting forms, each described by a Kind
 * value. A Kind says how to open a new or edited form, which item kind the service stores, what
 * contents_check the category list must report, the new picture's size and the texts to expect.
 * Tests post new items and edits through the UI and read the outcome back from the service's
 * store. They also check that captions are legible and long texts fit, the tall wallpaper's
 * preview frame and the public-rule page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PostingScreenFixture.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconImage.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "posting/PostIconCategoryListViewController.h"
#include "posting/PostStampMainViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "support/PixelRange.h"
#include "support/TextContrast.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "ui/Switch.h"
#include "ui/TextMetrics.h"
#include "ui/ViewDrawing.h"
#include "ui/WebView.h"

namespace postingtest {
namespace {

using kit::driver::byAccessibilityLabel;
using kit::driver::byText;

// What differs between the stamp and the wallpaper form.
struct Kind {
    const char* kind;  // of the service's items
    // The value the category and colour list must report for this form: 2 for stamps, 1 for
    // wallpapers.
    int contentsCheck;
    int width, height;  // of a new picture
    // Builds a new-post form holding the picture, with check_New_Post set to 1.
    std::function<std::shared_ptr<PostFormViewController>(std::shared_ptr<const kit::Image>)> openNew;
    // Builds an edit form for the item id with the given open_status, with check_New_Post set to
    // 0.
    std::function<std::shared_ptr<PostFormViewController>(int id, int openStatus)> openEdit;
    const char* newTitle;
    const char* editTitle;
    const char* nameCaption;
    const char* infoCaption;
    const char* postedMessage;
    const char* failedNotice;
    const char* reopenNotice;
};

// Stamps are posted as 160×160 pictures.
const Kind kStamp{
    "st", 2, 160, 160,
    [](std::shared_ptr<const kit::Image> picture) {
        auto form = PostStampMainViewController::create();
        form->setGetStampImage(std::move(picture));
        form->setCheck_New_Post(1);
        return form;
    },
    [](int id, int openStatus) {
        auto stamp = std::make_shared<UVStamp>();
        stamp->setSt_id(id);
        stamp->setName("Old stamp");
        stamp->setSt_description("Old words");
        stamp->setIs_open(1);
        stamp->setOpen_status(openStatus);
        auto form = PostStampMainViewController::create();
        form->setCheck_New_Post(0);
        form->setStamp(stamp);
        return form;
    },
    "Post Stamp", "Edit the Stamp", "Stamp name", "Stamp information", "Please check your Stamp at Mypage.",
    "※Can not disclose stamps that are once failed in public evaluation.",
    "Can not change the stamp from Private status to Public status.(Please delete the stamp if you do not wish it to "
    "be displayed.)"};

// The height is given both as the picture's and as the height check, so callers can build the 960
// layout as well.
std::shared_ptr<PostWallpaperMainViewController> newWallpaper(std::shared_ptr<const kit::Image> picture, int height) {
    auto form = PostWallpaperMainViewController::create();
    form->setGetWallpaperImage(std::move(picture));
    form->setCheck_New_Post(1);
    form->setPostHeightCheck(height);
    return form;
}

// New wallpapers are posted as 640×1136 pictures.
const Kind kWallpaper{
    "wp", 1, 640, 1136,
    [](std::shared_ptr<const kit::Image> picture) { return newWallpaper(std::move(picture), 1136); },
    [](int id, int openStatus) {
        auto wallpaper = std::make_shared<UVWallpaper>();
        wallpaper->setWp_id(id);
        wallpaper->setName("Old wallpaper");
        wallpaper->setWp_description("Old words");
        wallpaper->setIs_open(1);
        wallpaper->setOpen_status(openStatus);
        auto form = PostWallpaperMainViewController::create();
        form->setCheck_New_Post(0);
        form->setWallpaper(wallpaper);
        return form;
    },
    "Post wallpaper", "Edit the wallpaper", "Wallpaper name(Required items)", "Wallpaper information(at will)",
    "Please check your wallpaper  at Mypage. ",
    "※Can not disclose wallpapers that are once failed in public evaluation.",
    "Can not change the wallpaper  from Private status to Public status.(Please delete the wallpaper  if you do not "
    "wish it to be displayed.)"};

class StampWallpaperForm : public PostingScreenTest {
protected:
    // As a person does: the keyboard closed with its bar's button, the form scrolled to the control.
    static void tapControl(const std::shared_ptr<kit::View>& control) {
        // Ends any editing first so the keyboard cannot cover the control, then scrolls it within
        // reach before tapping.
        if (auto editing = kit::FirstResponder::current()) kit::FirstResponder::endEditing(*editing);
        ASSERT_TRUE(kit::driver::bringWithinReach(kit::driver::Element(control)));
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(control))) << "not tappable";
        kit::driver::runUntilIdle();
    }
    long long newest(const char* kind) {
        // Newest id of the kind across all users; a post must raise it.
        return store->queryRow("SELECT MAX(id) AS id FROM items WHERE kind = ?", {kind})["id"].integerValue();
    }
    int ownItem(const char* kind, int userID) {
        // The user's lowest-id item of the kind, which the edit tests modify.
        return store->queryRow("SELECT id FROM items WHERE kind = ? AND user_id = ? ORDER BY id", {kind, userID})["id"]
            .intValue();
    }
};

TEST_F(StampWallpaperForm, ANewItemIsPostedWithTheKindsCategoryAndNoGloss) {
    logIn(kDemo);
    for (const Kind* kind : {&kStamp, &kWallpaper}) {
        SCOPED_TRACE(kind->kind);
        const long long before = newest(kind->kind);
        auto form = kind->openNew(kit::Image::filled(kind->width, kind->height, 0x3B7DD8FF));
        show(form);
        EXPECT_EQ(form->title(), kind->newTitle);
        for (const char* caption : {kind->nameCaption, kind->infoCaption, "(It will make easier to search if you enter)",
                                    "Category", "Color", "Tag(You can only choose 3 tags)", "Open level", "Open level "}) {
            // If the caption is not found, the form is scrolled 400 points to bring the lower
            // captions into view.
            if (!kit::driver::find(byText(caption))) kit::driver::scroll(400);  // the lower ones, above the tab bar
            const auto label = std::dynamic_pointer_cast<kit::Label>(kit::driver::find(byText(caption)).view);
            ASSERT_TRUE(label) << caption;
            const kit::Rect at = label->convertRectToWindow(label->bounds());
            // The screen is drawn at scale 2, so the label's window rectangle is doubled to
            // address the same pixels. An empty answer means the caption is readable.
            EXPECT_EQ(support::whyUnreadable(*kit::drawScreen(2), {at.x() * 2, at.y() * 2, at.width() * 2, at.height() * 2},
                                             label->textColor()),
                      "")
                << caption;
        }
        EXPECT_EQ(form->nameField()->placeholder(), "within 20 characters");
        // A corner radius of 0 keeps the preview square, and these kinds have no gloss control.
        EXPECT_EQ(form->preview()->layer().cornerRadius, 0);
        EXPECT_FALSE(kit::driver::find(byAccessibilityLabel("Gloss")));

        // Scrolls back to the top, where the title field is.
        kit::driver::scroll(-400);
        ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Title"), "Sea"));
        // The colour list is opened only to check its contents_check and is left by going back.
        // The category list then picks row 0 and returns to the form.
        tapControl(kit::driver::find(byText("Select a color")).view);
        auto picker = std::dynamic_pointer_cast<PostIconCategoryListViewController>(front());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->contents_check(), kind->contentsCheck);
        ASSERT_TRUE(kit::driver::goBack());
        kit::driver::runUntilIdle();
        tapControl(kit::driver::find(byText("Select a category")).view);
        picker = std::dynamic_pointer_cast<PostIconCategoryListViewController>(front());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->contents_check(), kind->contentsCheck);
        ASSERT_TRUE(kit::driver::selectRow({0, 0}));
        kit::driver::runUntilIdle();
        ASSERT_EQ(front(), form);

        kit::driver::scroll(300);
        EXPECT_TRUE(kit::driver::find(byText("※Conditions to publish posted")));
        tapControl(form->postButton());
        EXPECT_EQ(alertTitle(), "Posting is completed.");
        EXPECT_EQ(alertMessage(), kind->postedMessage);
        dismissAlerts();
        EXPECT_NE(front(), form);
        const long long posted = newest(kind->kind);
        ASSERT_GT(posted, before);
        // Joining to categories proves that the chosen category belongs to this kind, and the
        // stored height must match the kind's picture.
        const kit::Dict stored = store->queryRow(
            "SELECT i.name, i.is_gross, i.height, c.kind FROM items i JOIN categories c ON c.id = i.category_id"
            " WHERE i.id = ?",
            {posted});
        EXPECT_EQ(stored["name"].stringValue(), "Sea");
        EXPECT_EQ(stored["kind"].stringValue(), kind->kind);
        EXPECT_EQ(stored["is_gross"].integerValue(), 0);
        EXPECT_EQ(stored["height"].integerValue(), kind->height);
    }
}

// open_status 3 and 2 each show their own notice under the form. An edit with status 1 then
// renames the item without adding a row.
TEST_F(StampWallpaperForm, AnEditSendsTheModifyAndShowsTheKindsNotices) {
    logIn(kDemo);
    for (const Kind* kind : {&kStamp, &kWallpaper}) {
        SCOPED_TRACE(kind->kind);
        const int id = ownItem(kind->kind, kDemo);
        ASSERT_GT(id, 0);
        const struct {
            int openStatus;
            const char* notice;
        } notices[] = {{3, kind->failedNotice}, {2, kind->reopenNotice}};
        for (const auto& [openStatus, notice] : notices) {
            auto form = kind->openEdit(id, openStatus);
            show(form);
            EXPECT_EQ(form->title(), kind->editTitle);
            EXPECT_EQ(form->notOpenLabel()->text(), notice);
            EXPECT_EQ(form->detailsField()->text(), "Old words");
            EXPECT_EQ(form->preview()->layer().cornerRadius, 0);
            ASSERT_TRUE(kit::driver::goBack());
            kit::driver::runUntilIdle();
        }
        // Counting every item, not only this kind, catches an edit that inserts a row of any kind.
        const long long items = store->queryRow("SELECT COUNT(*) AS n FROM items")["n"].integerValue();
        auto form = kind->openEdit(id, 1);
        show(form);
        ASSERT_TRUE(kit::driver::clear(kit::driver::find(byAccessibilityLabel("Title"))));
        ASSERT_TRUE(kit::driver::type(byAccessibilityLabel("Title"), "Renamed"));
        kit::driver::scroll(300);
        tapControl(form->postButton());
        EXPECT_EQ(alertTitle(), "Confirmation");
        EXPECT_EQ(alertMessage(), "Transaction has completed.");
        dismissAlerts();
        EXPECT_EQ(store->queryRow("SELECT name FROM items WHERE id = ?", {id})["name"].stringValue(), "Renamed");
        EXPECT_EQ(store->queryRow("SELECT COUNT(*) AS n FROM items")["n"].integerValue(), items);
    }
}

// The captions read on the form: where each lies, once scrolled into view, its text is drawn
// light on the form's dark ground.
TEST_F(StampWallpaperForm, TheCaptionsReadOnTheForm) {
    // Highest relative luminance in the area, with Rec. 709 weights scaled to the range 0 to 1.
    const auto brightest = [](const kit::Image& screen, kit::Rect area) {
        double most = 0;
        for (int y = static_cast<int>(area.minY()); y < static_cast<int>(area.maxY()); ++y)
            for (int x = static_cast<int>(area.minX()); x < static_cast<int>(area.maxX()); ++x) {
                const auto p = support::pixel(screen, x, y);
                most = std::max(most, (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255);
            }
        return most;
    };
    for (const Kind* kind : {&kStamp, &kWallpaper}) {
        auto form = kind->openNew(kit::Image::filled(kind->width, kind->height, 0x3B7DD8FF));
        show(form);
        const std::vector<std::pair<std::string, double>> captions{
            {kind->nameCaption, 0}, {kind->infoCaption, 0}, {"Category", 300}, {"Color", 300}, {"Open level", 300}};
        for (const auto& [text, offset] : captions) {
            if (offset > 0) kit::driver::scroll(offset);
            const auto caption = kit::driver::find(byText(text)).view;
            ASSERT_TRUE(caption) << text;
            // Drawn at scale 1, so window coordinates map straight to pixels.
            const auto screen = kit::drawView(*app->window(), 1);
            // Above 0.6 means that at least one pixel of the caption is light.
            EXPECT_GT(brightest(*screen, caption->convertRectToWindow(caption->bounds())), 0.6)
                << kind->kind << ": " << text;
            if (offset > 0) kit::driver::scroll(-offset);
        }
    }
}

// The tag hint and the help button's title are shown whole (the rules' caption: below).
TEST_F(StampWallpaperForm, ItsLongerTextsAreShownWhole) {
    for (const Kind* kind : {&kStamp, &kWallpaper}) {
        SCOPED_TRACE(kind->kind);
        auto form = kind->openNew(kit::Image::filled(kind->width, kind->height, 0x3B7DD8FF));
        show(form);
        const auto hint = kit::driver::find(byText("Tag(You can only choose 3 tags)")).view;
        ASSERT_TRUE(hint);
        // shownText is what the label actually draws, so equality means the hint is not cut short.
        EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(hint)->shownText(), "Tag(You can only choose 3 tags)");
        kit::driver::scroll(300);
        const auto help = std::dynamic_pointer_cast<kit::Button>(
            kit::driver::find(byText("※Conditions to publish posted")).view);
        ASSERT_TRUE(help);
        // The title measured in the button's frame on one line, with its break mode, must come
        // back whole.
        EXPECT_EQ(kit::textShown(help->currentTitle(), help->titleLabel()->font(), help->frame().size, 1,
                                 help->titleLabel()->lineBreakMode()),
                  help->currentTitle());
    }
}

TEST_F(StampWallpaperForm, ATallWallpaperHasANarrowPreview) {
    logIn(kDemo);
    auto layout = newWallpaper(kit::Image::filled(640, 960, 0x3B7DD8FF), 960);
    // The 960 layout's preview frame is recorded first and must differ from the tall frame, so the
    // cases below can tell the two apart.
    show(layout);
    const kit::Rect laidOut = layout->preview()->frame();
    EXPECT_NE(laidOut, kit::Rect(135, 3, 51, 91));
    const struct {
        const char* name;
        int height;
        bool isNew;
        kit::Rect preview;
    } cases[] = {{"tall", 1136, true, kit::Rect(135, 3, 51, 91)},
                 {"standard", 960, true, laidOut},
                 {"edited", 0, false, laidOut}};
    // Only a new tall wallpaper gets the narrow 51×91 preview; a standard one and an edited one
    // keep the laid-out frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.isNew ? newWallpaper(kit::Image::filled(640, c.height, 0x3B7DD8FF), c.height)
                            : std::static_pointer_cast<PostWallpaperMainViewController>(
                                  kWallpaper.openEdit(ownItem("wp", kDemo), 1));
        show(form);
        EXPECT_EQ(form->preview()->frame(), c.preview);
    }
}

TEST_F(StampWallpaperForm, ThePublicRulesPageComesFromTheSecureWebHostUnderItsCaption) {
    logIn(kDemo);
    for (const Kind* kind : {&kStamp, &kWallpaper}) {
        SCOPED_TRACE(kind->kind);
        auto form = kind->openNew(kit::Image::filled(kind->width, kind->height, 0x3B7DD8FF));
        show(form);
        kit::driver::scroll(300);
        // Tapping Public brings up an alert, which is dismissed, and then shows the rule view with
        // its caption, which must be drawn whole.
        tapControl(kit::driver::find(byText("Public")).view);
        dismissAlerts();
        ASSERT_FALSE(form->publicPostRuleView()->isHidden());
        EXPECT_EQ(form->publicPostRuleLabel()->text(), "Do not post these sorts of images to public");
        EXPECT_EQ(form->publicPostRuleLabel()->shownText(), form->publicPostRuleLabel()->text());
        const auto& web = form->ruleWebView();
        EXPECT_EQ(web->request().url.absoluteString(), "https://www.tavelin.app/illustration_rule/alert");
        EXPECT_EQ(web->request().method, "POST");
        web->finishLoad();
        EXPECT_FALSE(kit::driver::find(kit::driver::byClass("ActivityIndicatorView")));
        // After loading from the rule page's path, its agree link hides the view and sets is_open
        // to "1".
        ASSERT_TRUE(web->redirect(*kit::URL::parse("https://www.tavelin.app/illustration_rule/alert")));
        EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_agree")));
        EXPECT_TRUE(form->publicPostRuleView()->isHidden());
        EXPECT_EQ(form->model().is_open, "1");
    }
}

}  // namespace
}  // namespace postingtest
