/*
 * Builds and fills a ranking row for each of the three record types. build picks its frame set by
 * overload on a null pointer of the record type, makes four labels and four fixed pictures, and
 * adds the thumbnail view named by DLRankingThumbnailKind. fill then writes the row's texts and
 * passes the item and store on to that thumbnail. build must run before fill, because fill
 * dereferences the labels and the thumbnail that build creates.
 */
#include "lists/DLRankingCell.h"

#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

// One frame for each subview of a row, read by build.
struct Frames {
    kit::Rect thumbnail, rank, name, count, user, arrow, crown, countIcon, userIcon;
};

// The icon and stamp sets differ only in the x of the count label (96 against 94). The wallpaper
// set moves every label down to sit beside its taller thumbnail frame (82 high).
const Frames kIconFrames{{5, 5, 57, 57},   {95, 7, 36, 25},  {130, 8, 155, 25}, {96, 40, 59, 16}, {190, 40, 127, 22},
                         {300, 23, 20, 20}, {70, 7, 28, 22}, {75, 40, 18, 17},   {162, 40, 18, 20}};
const Frames kStampFrames{{5, 5, 57, 57},   {95, 7, 36, 25},  {130, 8, 155, 25}, {94, 40, 59, 16}, {190, 40, 127, 22},
                          {300, 23, 20, 20}, {70, 7, 28, 22}, {75, 40, 18, 17},   {162, 40, 18, 20}};
const Frames kWallpaperFrames{{5, 3, 56, 82},    {90, 20, 36, 25}, {125, 21, 155, 25}, {90, 53, 59, 16},
                              {180, 53, 127, 22}, {300, 33, 20, 20}, {65, 20, 28, 22},  {70, 53, 18, 17},
                              {152, 53, 18, 20}};

// The overload is chosen at compile time by the pointer's type alone and the pointer is never
// read, so build passes a null one.
const Frames& frames(const UVIcon*) { return kIconFrames; }
const Frames& frames(const UVStamp*) { return kStampFrames; }
const Frames& frames(const UVWallpaper*) { return kWallpaperFrames; }

const kit::Color kTextColour = kit::Color::rgb255(113, 23, 86);

// Every text of the row uses this: bold Helvetica at the given size, on a clear background.
std::shared_ptr<kit::Label> rankingLabel(kit::Rect frame, double size, kit::Color colour) {
    auto made = kit::Label::create(frame);
    made->setFont(kit::Font::named("Helvetica-Bold", size));
    made->setTextColor(colour);
    made->setBackgroundColor(kit::Color::clear());
    return made;
}

std::shared_ptr<kit::ImageView> picture(kit::Rect frame, const char* name) {
    auto view = kit::ImageView::create(frame);
    view->setImage(kit::Image::imageNamed(name));
    return view;
}

}  // namespace

template <class Record>
void DLRankingCell<Record>::build() {
    const Frames& f = frames(static_cast<const Record*>(nullptr));
    // The place is drawn in red and centred; the other three labels share kTextColour.
    rank_label_ = rankingLabel(f.rank, 18, kit::Color::rgb255(236, 94, 94));
    rank_label_->setTextAlignment(kit::TextAlignment::Center);
    name_label_ = rankingLabel(f.name, 17, kTextColour);
    DL_count_label_ = rankingLabel(f.count, 12, kTextColour);
    DL_count_label_->setTextAlignment(kit::TextAlignment::Left);
    user_name_label_ = rankingLabel(f.user, 12, kTextColour);
    for (const auto& view : {rank_label_, name_label_, DL_count_label_, user_name_label_}) addSubview(view);
    addSubview(picture(f.arrow, "newspage_accessary.png"));
    addSubview(picture(f.crown, "icon_rank_crown.png"));
    addSubview(picture(f.countIcon, "about_icon_dlcount.png"));
    addSubview(picture(f.userIcon, "icon_rank_username_icon.png"));
    // The kind's create runs that view's own build, so the thumbnail is ready when it is added.
    thumbnail_ = DLRankingThumbnailKind<Record>::View::create(f.thumbnail);
    addSubview(thumbnail_);
}

template <class Record>
void DLRankingCell<Record>::fill(const std::shared_ptr<Record>& item, const std::shared_ptr<ImageStore>& mainImageStore,
                                 int row) {
    // row is zero-based, so row 0 reads "1.".
    rank_label_->setText(std::to_string(row + 1) + ".");
    // With a null item the name and user are empty and the count is 0, and the thumbnail hides its
    // pictures.
    name_label_->setText(item ? item->name().value_or("") : "");
    DL_count_label_->setText(std::to_string(item ? item->dl_count() : 0));
    user_name_label_->setText(item ? item->user_name().value_or("") : "");
    thumbnail_->fill(item, mainImageStore);
}

// These match the extern declarations of the header, so the template bodies are compiled only
// here.
template class DLRankingCell<UVIcon>;
template class DLRankingCell<UVStamp>;
template class DLRankingCell<UVWallpaper>;
