/*
 * Tests the relay composer's widgets: the words-left counter, the attached picture preview and
 * thumbnail, the fading note, image rotation and the JPEG upload scaling. The widget tests run in
 * the sandbox fixture, create views straight from frames, then check subview frames found by tag,
 * colours and the counts a delegate records. The note test moves kit::Clock forward and drains the
 * main run loop to step its fade. The upload tests call the free functions in tcwb_upload and
 * compare their output with the image's own JPEG data.
 */
#include <gtest/gtest.h>

#include "TCWeiBoSDK/RelayModule/AttachedPictureCtrlView.h"
#include "TCWeiBoSDK/RelayModule/AttachedPictureView.h"
#include "TCWeiBoSDK/RelayModule/PictureUpload.h"
#include "TCWeiBoSDK/RelayModule/UIImageRotate.h"
#include "TCWeiBoSDK/RelayModule/UINoteView.h"
#include "TCWeiBoSDK/RelayModule/WordsLeftView.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

using Widgets = support::SandboxTest;

// The label is the measured text width plus 12 wide, so in a 320-wide view a count of 140 ends at
// x 315 and every other count, zero and negative included, ends at 308.
TEST_F(Widgets, WordsLeftSitsFiveFromTheRightAtTheFullCountAndTwelveOtherwiseAlwaysGrey) {
    auto view = WordsLeftView::create({0, 15, 320, 17});
    for (const int number : {140, 139, -1, 0}) {
        SCOPED_TRACE(number);
        view->setWordsNum(number);
        const auto& label = view->labelWord();
        EXPECT_EQ(label->tag(), 500);
        EXPECT_EQ(label->text(), std::to_string(number));
        const double width = WordsLeftView::getTextWidth(label->text()) + 12;
        EXPECT_EQ(label->frame(), kit::Rect(320 - width - (number == 140 ? 5 : 12), 0, width, 17));
        EXPECT_EQ(label->textColor(), kit::Color::rgba(0.5333, 0.5333, 0.5333, 1));
    }
    // An empty string measures zero width.
    EXPECT_EQ(WordsLeftView::getTextWidth(""), 0);
}

// One named row: the picture's size and the size the preview should show. The name becomes the
// test's suffix, so each name must be unique and a valid identifier.
struct FitCase {
    const char* name;
    kit::Size picture;
    kit::Size shown;
};

class PreviewFit : public testing::TestWithParam<FitCase> {};

// A picture whose longer side is at least 179.99 is scaled so that side becomes 180: 400x300 gives
// 180x135 and 179.99x100 gives 180x100. Smaller pictures drop to whole points, so 179.98 gives
// 179, while 100x50 and 0x0 stay as they are.
TEST_P(PreviewFit, FitsPicturesFrom17999PointsOnAndKeepsSmallerOnesInWholePoints) {
    EXPECT_EQ(AttachedPictureCtrlView::displayedSize(GetParam().picture), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PreviewFit,
                         testing::Values(FitCase{"Wide", {400, 300}, {180, 135}}, FitCase{"Tall", {300, 400}, {135, 180}},
                                         FitCase{"Small", {100, 50}, {100, 50}},
                                         FitCase{"JustFitted", {179.99, 100}, {180, 100}},
                                         FitCase{"JustNot", {179.98, 179.98}, {179, 179}},
                                         FitCase{"Nothing", {0, 0}, {0, 0}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The border is centred in the 180x180 preview. A 180x135 picture sits at y (180 - 135) / 2 =
// 22.5, and a 100x50 one sits at x 40, y 65. The picture is inset 3 on each side, the small delete
// mark starts 8 above and left of the border, and the wide delete target starts 10 above and left.
TEST_F(Widgets, ThePreviewCentresThePictureWithTheDeleteMarksAtItsCorner) {
    const struct {
        kit::Size picture;
        kit::Rect border;
    } cases[] = {{{400, 300}, {0, 22.5, 180, 135}}, {{100, 50}, {40, 65, 100, 50}}};
    auto preview = AttachedPictureCtrlView::create({80, 16, 180, 180});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border.y());
        // Both sizes are whole numbers, so the int casts lose nothing.
        preview->attachImage(kit::Image::filled(int(c.picture.width), int(c.picture.height), 0x102030FF));
        EXPECT_EQ(preview->baseView()->frame(), c.border);
        EXPECT_EQ(preview->baseView()->image()->name(), "composepic_biankuang.png");
        const auto shown = preview->baseView()->viewWithTag(AttachedPictureCtrlView::kPictureTag);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->frame(), kit::Rect(3, 3, c.border.width() - 6, c.border.height() - 6));
        EXPECT_EQ(preview->viewWithTag(AttachedPictureCtrlView::kDeleteMarkTag)->frame(),
                  kit::Rect(c.border.x() - 8, c.border.y() - 8, 20, 20));
        EXPECT_EQ(preview->viewWithTag(AttachedPictureCtrlView::kWideDeleteTag)->frame(),
                  kit::Rect(c.border.x() - 10, c.border.y() - 10, 58, 58));
    }
    // Each call replaced what the one before added.
    std::size_t added = 0;
    // After two attaches only two tagged subviews remain, so each delete button is there once. The
    // picture lives inside the base view, not here.
    for (const auto& view : preview->subviews()) added += view->tag() != 0;
    EXPECT_EQ(added, 2u);
    EXPECT_EQ(preview->baseView()->subviews().size(), 1u);
}

// Hears the attachment views' taps.
class Taps final : public kit::Object, public AttachedPictureViewDelegate, public AttachedPictureCtrlViewDelegate {
public:
    // Counts taps on the thumbnail.
    int thumbnail = 0;
    // Counts taps on either delete button.
    int deleted = 0;
    void AttachedPictureViewClicked() override { ++thumbnail; }
    void picCtrlViewDelBtnClicked() override { ++deleted; }
};

// The frame button's touch-up and a direct imageTaped call each count once. Each of the preview's
// two delete buttons counts as one delete.
TEST_F(Widgets, AttachmentViewsTellTheirDelegateOfEveryTap) {
    auto taps = std::make_shared<Taps>();
    auto thumbnail = AttachedPictureView::create({5, -2, 43, 32});
    thumbnail->setDelegate(taps);
    thumbnail->setAttachedImage(kit::Image::filled(10, 10, 0xFF0000FF));
    EXPECT_EQ(thumbnail->viewWithTag(AttachedPictureView::kPictureTag)->frame(), kit::Rect(16, 5, 24, 24));
    EXPECT_EQ(thumbnail->viewWithTag(AttachedPictureView::kFrameButtonTag)->frame(), kit::Rect(0, 0, 43, 32));
    std::static_pointer_cast<kit::Button>(thumbnail->viewWithTag(AttachedPictureView::kFrameButtonTag))
        ->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    thumbnail->imageTaped();
    EXPECT_EQ(taps->thumbnail, 2);

    auto preview = AttachedPictureCtrlView::create({80, 16, 180, 180});
    preview->setDelegate(taps);
    preview->attachImage(kit::Image::filled(10, 10, 0xFF0000FF));
    for (const int tag : {AttachedPictureCtrlView::kDeleteMarkTag, AttachedPictureCtrlView::kWideDeleteTag})
        std::static_pointer_cast<kit::Button>(preview->viewWithTag(tag))->sendActionsForControlEvents(kit::ControlEventTouchUpInside);
    EXPECT_EQ(taps->deleted, 2);
    // This drops the test's only reference, so BtnClicked runs after the delegate is released.
    taps.reset();
    preview->BtnClicked();  // a delegate gone hears nothing, and nothing breaks
}

// Empty text measures 0x0 and leaves the label's old text in place. Other text is centred across
// the 160-wide note at y 105 and kept within 140 wide. Timeline: shown at t=0, shown again at t=2,
// still visible at t=3.5, hidden by t=5.1. The first fade would have ended at t=3, so staying
// visible at 3.5 shows its end was dropped.
TEST_F(Widgets, TheNoteFadesOverThreeSecondsAndASecondShowStartsTheFadeOver) {
    auto note = UINoteView::create({80, 50, 160, 160});
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(note->setNoteText(""), (kit::Size{0, 0}));
    const kit::Size size = note->setNoteText("网络请求失败,稍候请重试");
    const auto label = note->viewWithTag(UINoteView::kTextTag);
    EXPECT_EQ(label->frame(), kit::Rect((160 - size.width) / 2, 105, size.width, size.height));
    EXPECT_LE(size.width, 140);
    EXPECT_EQ(note->setNoteText(""), (kit::Size{0, 0}));
    EXPECT_EQ(std::static_pointer_cast<kit::Label>(label)->text(), "网络请求失败,稍候请重试");  // kept

    note->showNoteView();
    EXPECT_FALSE(note->isHidden());
    kit::Clock::advance(2);
    kit::RunLoop::main().runUntilIdle();
    note->showNoteView();  // restarts: the first fade's end must not hide it
    EXPECT_EQ(note->viewWithTag(UINoteView::kBoxTag)->alpha(), 0);  // fading to nothing
    kit::Clock::advance(1.5);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(note->isHidden());
    kit::Clock::advance(1.6);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(note->isHidden());
}

// An Up image comes back as the very same object. A Right image stored 4x2 but seen as 2x4 comes
// back as a new Up image of the seen size.
TEST_F(Widgets, RotatingAnUpPictureGivesItselfAndAnyOtherAnUprightPictureOfTheSameSeenSize) {
    const auto stored = kit::Image::filled(4, 2, 0x00FF00FF);
    EXPECT_EQ(rotateImage(stored, kit::ImageOrientation::Up), stored);
    const auto camera = stored->withOrientation(kit::ImageOrientation::Right);  // taken upright: seen 2 × 4
    const auto upright = rotateImage(camera, camera->imageOrientation());
    ASSERT_TRUE(upright);
    EXPECT_NE(upright, camera);
    EXPECT_EQ(upright->imageOrientation(), kit::ImageOrientation::Up);
    EXPECT_EQ(upright->size(), camera->size());
    EXPECT_EQ(upright->size(), (kit::Size{2, 4}));
    // At another scale the picture is drawn at its size in points.
    const auto sharp = kit::Image::imageWithData(kit::Image::filled(8, 4, 0x00FF00FF)->pngData(), 2)
                           ->withOrientation(kit::ImageOrientation::Left);
    const auto drawn = rotateImage(sharp, sharp->imageOrientation());
    EXPECT_EQ(drawn->size(), (kit::Size{2, 4}));
    EXPECT_EQ(drawn->scale(), 1);
}

// Bytes are counted in whole KiB by integer division, so 500*1024+1023 is still 500 KiB and is not
// scaled. 501 KiB gives sqrt(500/501), and 600*1024+1023 counts as 600 KiB. The square root
// applies to each side, so the pixel area shrinks by 500 over the KiB count.
TEST(PictureUpload, ScalesOnlyAJpegOfMoreThan500WholeKiBOnce) {
    const struct {
        std::size_t bytes;
        std::optional<double> factor;
    } cases[] = {
        {1023, std::nullopt},
        {500 * 1024 + 1023, std::nullopt},
        {501 * 1024, std::sqrt(500.0 / 501)},
        {600 * 1024, std::sqrt(500.0 / 600)},
        {600 * 1024 + 1023, std::sqrt(500.0 / 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(tcwb_upload::scaleFor(c.bytes), c.factor);
    }
    // A small picture goes as its own JPEG.
    const auto small = kit::Image::filled(20, 10, 0x336699FF);
    // Without scaling, the upload is the picture's JPEG at quality 1.0, byte for byte.
    EXPECT_EQ(tcwb_upload::uploadJPEG(*small), small->jpegData(1.0));
}

TEST(PictureUpload, ALargeJpegIsDrawnSmallerByTheFactor) {
    // Noise compresses badly: well over 500 KiB at quality 1.0.
    std::vector<std::uint8_t> pixels(900 * 700 * 4);
    // A fixed seed gives the same noise, and so the same JPEG size, on every run. Each byte is the
    // top byte of the next step, except every fourth byte, alpha, which is 255.
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525 + 1013904223;
        pixels[i] = i % 4 == 3 ? 255 : std::uint8_t(seed >> 24);
    }
    const auto noisy = kit::Image::create(900, 700, std::move(pixels));
    const std::size_t whole = noisy->jpegData(1.0).size();
    ASSERT_GT(whole, tcwb_upload::kLargestUnscaled);
    // This is safe to dereference because the size was just asserted to be over the unscaled
    // limit.
    const double factor = *tcwb_upload::scaleFor(whole);
    const auto sent = kit::Image::imageWithData(tcwb_upload::uploadJPEG(*noisy));
    ASSERT_TRUE(sent);
    // The expected width and height truncate the scaled size to int.
    EXPECT_EQ(sent->width(), int(900 * factor));
    EXPECT_EQ(sent->height(), int(700 * factor));
}

}  // namespace
