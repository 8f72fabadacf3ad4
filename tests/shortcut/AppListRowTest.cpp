/*
 * Tests LinkIconAdPageCell, a row that shows one UVAppli: its title, description and price labels,
 * plus an icon view with a background, a picture, a download mark and a spinner. setAddApp hands
 * the cell the entry and the screen's image store. The icon is taken from that store when it
 * already holds the address; otherwise it is downloaded once, and the picture is then added to the
 * store. PictureTest supplies the loopback server, request counts, settle() for loads to finish,
 * and screenStore.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFixture.h"
#include "core/ImageStore.h"
#include "core/UVAppli.h"
#include "core/ui/IconImage.h"
#include "shortcut/LinkIconAdPageCell.h"
#include "shortcut/LinkIconAdPageIconImageView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

using coretest::spinnerTurns;
constexpr int kSpinner = LinkIconAdPageIconImageView::kSpinnerTag;

// Name and comment are fixed; the image address, the is_dl value and the price vary, and a null
// price leaves the price label empty.
std::shared_ptr<UVAppli> app(std::string image, int isDL = 0, UVText price = "120円") {
    auto entry = std::make_shared<UVAppli>();
    entry->setName("Night Radio");
    entry->setComment("Listen to the night.");
    entry->setImage(std::move(image));
    entry->setPrice(std::move(price));
    entry->setIs_dl(isDL);
    return entry;
}

class AppListRow : public coretest::PictureTest {
protected:
    // The cell is shown before it is filled, so layout and loading run as they would on screen.
    std::shared_ptr<LinkIconAdPageCell> fill(const std::shared_ptr<UVAppli>& entry) {
        auto cell = LinkIconAdPageCell::create("Cell");
        show(cell);
        cell->setAddApp(entry, screenStore, cell);
        return cell;
    }
    // Name of the picture the icon holds now, or empty text when it holds none.
    static std::string picture(const LinkIconAdPageCell& cell) {
        const auto& image = cell.iconButtonView()->iconImage()->image();
        return image ? image->name() : "";
    }
};

TEST_F(AppListRow, LaysOutTheAppsNameDescriptionPriceAndIcon) {
    auto cell = fill(app("", 1, std::nullopt));
    const struct {
        const char* what;
        std::shared_ptr<kit::Label> label;
        kit::Rect frame;
        double size;
        kit::Color colour;
        std::string text;
    } labels[] = {
        {"title", cell->titleLabel(), {80, 5, 240, 21}, 15, kit::Color::black(), "Night Radio"},
        {"description", cell->descriptionLabel(), {80, 27, 190, 50}, 11, kit::Color::rgb255(210, 105, 30),
         "Listen to the night."},
        {"price", cell->priceLabel(), {270, 65, 40, 14}, 10, kit::Color::rgb255(105, 105, 105), ""},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.what);
        // Each label is a direct subview of the cell, not of the icon view.
        EXPECT_EQ(l.label->superview().get(), cell.get());
        EXPECT_EQ(l.label->frame(), l.frame);
        EXPECT_EQ(l.label->font().name, "Helvetica-Bold");
        EXPECT_EQ(l.label->font().pointSize, l.size);
        EXPECT_EQ(l.label->textColor(), l.colour);
        EXPECT_EQ(l.label->text(), l.text);
    }
    EXPECT_EQ(cell->descriptionLabel()->numberOfLines(), 0);  // as many lines as fit
    EXPECT_EQ(cell->priceLabel()->textAlignment(), kit::TextAlignment::Center);
    const auto& icon = cell->iconButtonView();
    EXPECT_EQ(icon->frame(), kit::Rect(5, 5, 70, 70));
    EXPECT_EQ(icon->iconImage()->frame(), kit::Rect(7, 7, 57, 57));
    // The mark sits in the top right corner: 40 plus its 30 point width reaches the icon's 70
    // point right edge.
    EXPECT_EQ(icon->dlMark()->frame(), kit::Rect(40, 0, 30, 30));
    EXPECT_EQ(icon->viewWithTag(LinkIconAdPageIconImageView::kBackgroundTag)->frame(), kit::Rect(0, 0, 70, 70));
    // No address: the placeholder and the spinner stay, nothing is asked.
    EXPECT_EQ(picture(*cell), "noimage_icon.png");
    EXPECT_TRUE(spinnerTurns(*icon, kSpinner));
}

TEST_F(AppListRow, ShowsTheDownloadMarkExactlyForOne) {
    for (int isDL : {0, 1, 2}) {
        SCOPED_TRACE(isDL);
        // Only the value 1 shows the mark; 0 and 2 both hide it.
        EXPECT_EQ(fill(app("", isDL))->iconButtonView()->dlMark()->isHidden(), isDL != 1);
    }
}

TEST_F(AppListRow, TakesTheIconFromTheScreensStoreWithoutARequest) {
    const std::string url = servePicture("/held.png", 57, 57);
    // Seeds the screen's store under the served address, so the cell should find the picture
    // without asking the server.
    screenStore->setImage(kit::Image::imageNamed("held"), url);
    auto cell = fill(app(url));
    settle();
    EXPECT_EQ(picture(*cell), "held");
    EXPECT_FALSE(spinnerTurns(*cell->iconButtonView(), kSpinner));
    // The server saw no request, and the picture is rounded to a corner radius of 10.
    EXPECT_EQ(requestsTo("/held.png"), 0u);
    EXPECT_EQ(cell->iconButtonView()->iconImage()->layer().cornerRadius, 10);
}

TEST_F(AppListRow, DownloadsOnceThroughItsOwnStoreAndFillsTheScreensStore) {
    const std::string url = servePicture("/icon.png", 57, 57);
    auto cell = fill(app(url));
    // Before settle, the placeholder shows and the spinner turns while the download runs.
    EXPECT_EQ(picture(*cell), "noimage_icon.png");
    EXPECT_TRUE(spinnerTurns(*cell->iconButtonView(), kSpinner));
    settle();
    EXPECT_EQ(requestsTo("/icon.png"), 1u);
    EXPECT_NE(picture(*cell), "noimage_icon.png");
    EXPECT_FALSE(spinnerTurns(*cell->iconButtonView(), kSpinner));
    // The finished download is also added to the screen's store under its address.
    EXPECT_TRUE(screenStore->getImageNoRequest(url));
    EXPECT_EQ(cell->iconButtonView()->iconImage()->layer().cornerRadius, 10);
    EXPECT_TRUE(cell->iconButtonView()->iconImage()->layer().masksToBounds);
}

TEST_F(AppListRow, AFailedOrUnreadableDownloadLeavesThePlaceholder) {
    const struct {
        const char* what;
        loopback::Reply reply;
    } failures[] = {{"status 404", {404, "gone"}}, {"no picture", {200, "not a picture", "image/png"}}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // Each failure gets its own path, so the request counts of the two cases do not mix.
        const std::string path = std::string("/") + (f.reply.status == 404 ? "gone" : "bad") + ".png";
        auto cell = fill(app(serve(path, f.reply)));
        settle();
        EXPECT_EQ(picture(*cell), "noimage_icon.png");
        EXPECT_FALSE(spinnerTurns(*cell->iconButtonView(), kSpinner));
        EXPECT_EQ(requestsTo(path), 1u);
        // Neither a failed reply nor an unreadable one is added to the screen's store.
        EXPECT_FALSE(screenStore->getImageNoRequest(server.baseURL() + path));
    }
}

TEST_F(AppListRow, NoAppHidesTheIconsFrameAndPicture) {
    // With no entry at all, the background, picture and mark are all hidden.
    auto cell = fill(nullptr);
    const auto& icon = cell->iconButtonView();
    EXPECT_TRUE(icon->viewWithTag(LinkIconAdPageIconImageView::kBackgroundTag)->isHidden());
    EXPECT_TRUE(icon->iconImage()->isHidden());
    EXPECT_TRUE(icon->dlMark()->isHidden());
}

}  // namespace
