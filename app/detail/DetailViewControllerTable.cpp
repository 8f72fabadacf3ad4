// The detail table: sections, rows, heights and headers, and the top-row rules the kinds share.
#include "core/GuestAllowance.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "core/UVContentRecord.h"
#include "core/ui/IconCategoryCell.h"
#include "core/ui/IconCommentCell.h"
#include "detail/DetailTopCell.h"
#include "detail/DetailViewController.h"
#include "detail/IconCommentButtonCell.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"

namespace {

// Row height for a missing or empty description; any other description gets its measured height
// plus 20.
constexpr double kEmptyDescriptionHeight = 30;
constexpr double kAdRowHeight = 50;
constexpr double kCommentRowHeight = 60;
constexpr double kCommentButtonRowHeight = 50;
constexpr double kMoreCommentsRowHeight = 50;
constexpr double kCategoryRowHeight = 73;
constexpr double kHeaderHeight = 40;
// Comment text width, shared by the comment cell and commentRowHeight so that the measured height
// fits the label.
constexpr double kCommentTextWidth = 265;

const kit::Color& disabledGrey() {
    static const kit::Color grey = kit::Color::rgba(0.862745, 0.862745, 0.862745, 1);
    return grey;
}

// Disables the button, and greys the title only when grey is set. This way the like and comment
// buttons keep their colours when configureTopRow disables them.
void disable(kit::Button& button, bool grey) {
    button.setEnabled(false);
    if (grey) button.setTitleColor(disabledGrey());
}

// A category or colour button: the name with its action, or "--".
template <class Action>
void fillListButton(kit::Button& button, const UVText& name, const std::shared_ptr<DetailViewController>& screen,
                    Action action) {
    // An absent name is handled like an empty one.
    const std::string text = name.value_or("");
    // An empty name shows "--" and gets no target, so tapping it does nothing.
    if (text.empty()) {
        button.titleLabel()->setText("--");
        button.setTitle("--");
        return;
    }
    button.setTitle(text, kit::ControlStateNormal);
    button.setTitle(text, kit::ControlStateHighlighted);
    // Tapping calls action on the screen, which is pushCategoryName or pushColorName.
    button.addTarget(screen, action, kit::ControlEventTouchUpInside);
}

}  // namespace

int DetailViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    // One section per entry of table_items_, which also holds the header titles.
    return static_cast<int>(table_items_.size());
}

int DetailViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // The comments section has comments_.cell_low_count() rows; every other section has one.
    return section == commentsSectionIndex() ? comments_.cell_low_count() : 1;
}

std::shared_ptr<kit::TableViewCell> DetailViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                          kit::IndexPath indexPath) {
    const int section = indexPath.section;
    // Sections 0 to 2 are fixed as top, description and ad. The comments and category sections sit
    // at computed indices, and any other section is a related row.
    if (section == 0) return topCell(tableView);
    if (section == 1) return descriptionCell(tableView);
    if (section == 2) return adCell(tableView);
    if (section == commentsSectionIndex()) return commentsCell(tableView, indexPath.row);
    if (section == categorySectionIndex()) return categoryCell();
    return relatedCell();
}

double DetailViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const int section = indexPath.section;
    // The top row's height comes from the kind.
    if (section == 0) return kind_.topRowHeight;
    if (section == 1) return descriptionHeight();
    if (section == 2) return kAdRowHeight;
    if (section == commentsSectionIndex()) return commentRowHeight(indexPath.row);
    if (section == categorySectionIndex()) return kCategoryRowHeight;
    return relatedRowHeight();
}

double DetailViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    // The top, description and ad sections have no header, and the comments header is hidden while
    // no comments are loaded.
    if (section < 3) return 0;
    if (section == commentsSectionIndex() && commnets_.empty()) return 0;
    return kHeaderHeight;
}

std::shared_ptr<kit::View> DetailViewController::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                                  int section) {
    // The upper bound keeps the title lookup below inside table_items_.
    if (section < 3 || section >= static_cast<int>(table_items_.size())) return nullptr;
    if (section == commentsSectionIndex() && commnets_.empty()) return nullptr;
    auto bar = kit::ImageView::create(kit::Rect(0, 0, 320, kHeaderHeight));
    bar->setImage(kit::Image::imageNamed("about_icon_sectionbar.png"));
    // The label shows the section's entry of table_items_ in white over the bar image.
    auto label = kit::Label::create(kit::Rect(5, 0, 200, kHeaderHeight), table_items_[static_cast<std::size_t>(section)]);
    label->setTextColor(kit::Color::white());
    label->setBackgroundColor(kit::Color::clear());
    bar->addSubview(label);
    return bar;
}

// The description.

std::shared_ptr<kit::TableViewCell> DetailViewController::descriptionCell(kit::TableView& tableView) {
    // Cells are reused under "FirstCell", and the label is set up again each time.
    auto cell = tableView.dequeueReusableCellWithIdentifier("FirstCell");
    if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "FirstCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto label = cell->textLabel();
    label->setNumberOfLines(0);
    label->setLineBreakMode(kit::LineBreakMode::WordWrap);
    label->setFont(kit::Font::systemFont(14));
    // Before the record arrives, the label keeps whatever text the reused cell had. With a record,
    // an empty description shows "--".
    if (record()) {
        const std::string text = descriptionText();
        label->setText(text.empty() ? "--" : text);
    }
    return cell;
}

double DetailViewController::descriptionHeight() const {
    // Measured with the cell's 14-point font inside the table's bounds, plus 20; text measuring 51
    // gives a 71-point row.
    const std::string text = record() ? descriptionText() : std::string();
    if (text.empty()) return kEmptyDescriptionHeight;
    const kit::Rect bounds = table_->bounds();
    return 20 + kit::sizeWithFont(text, kit::Font::systemFont(14), {bounds.width(), bounds.height()},
                                  kit::LineBreakMode::Clip)
                    .height;
}

// The ad row.

std::shared_ptr<kit::TableViewCell> DetailViewController::adCell(kit::TableView& /*tableView*/) {
    // A new cell each time. The spinner goes in first, so the ad view, when there is one, lies
    // over it.
    auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto holder = kit::View::create(kit::Rect(0, 0, 320, kAdRowHeight));
    holder->setBackgroundColor(kit::Color::black());
    auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    spinner->setCenter({160, kAdRowHeight / 2});
    spinner->startAnimating();
    holder->addSubview(spinner);
    // cellAdView_ is empty after stopLoadAdView outside the region, which leaves only the spinner.
    if (cellAdView_) holder->addSubview(cellAdView_);
    cell->contentView()->addSubview(holder);
    return cell;
}

// The comments section.

const UVComment* DetailViewController::shownComment(int row) const {
    // Maps a row to a comment index through comments_. An index outside commnets_ gives null,
    // which gives a blank cell and a zero height.
    const int index = comments_.commentIndex(row);
    if (index < 0 || index >= static_cast<int>(commnets_.size())) return nullptr;
    return commnets_[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<kit::TableViewCell> DetailViewController::commentsCell(kit::TableView& /*tableView*/, int row) {
    auto self = strongSelf<DetailViewController>();
    switch (comments_.kind(row)) {
        case DetailCommentsSection::Row::Button: {
            // The comment-button row: a guest's button is disabled but still gets ClickDoComment.
            auto cell = IconCommentButtonCell::create(kNotReused);
            if (!isLogin_) {
                cell->comment_button()->setEnabled(false);
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            }
            cell->comment_button()->addTarget(self, &DetailViewController::ClickDoComment, kit::ControlEventTouchUpInside);
            return cell;
        }
        case DetailCommentsSection::Row::More: {
            auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, kNotReused);
            cell->textLabel()->setFont(kit::Font::named("Helvetica-Bold", 14));
            cell->textLabel()->setTextColor(kit::Color::rgba(0.098039, 0.098039, 0.439216, 1));
            // Shows the total comment count in brackets after the localized text, as in "Browse
            // all comments(12)".
            cell->textLabel()->setText(localized("Browse all comments") + "(" +
                                       std::to_string(comments_.comment_count) + ")");
            return cell;
        }
        case DetailCommentsSection::Row::Comment: break;
    }
    const UVComment* comment = shownComment(row);
    // A row without a comment gets a blank cell, matching its zero height in commentRowHeight.
    if (!comment) return kit::TableViewCell::create(kit::TableViewCellStyle::Default, kNotReused);
    auto cell = IconCommentCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto text = cell->comment_text();
    text->setNumberOfLines(0);
    text->setLineBreakMode(kit::LineBreakMode::WordWrap);
    const std::string description = comment->description().value_or("");
    text->setText(description);
    text->setFont(kit::Font::named("Helvetica", 12));
    // Measured with the label's font at the fixed 265 width, up to 4000 tall. The frame takes that
    // height plus 5, then sizeToFit adjusts it.
    const kit::Size measured =
        kit::sizeWithFont(description, text->font(), {kCommentTextWidth, 4000}, kit::LineBreakMode::WordWrap);
    const kit::Rect frame = text->frame();
    text->setFrame(kit::Rect(frame.x(), frame.y(), kCommentTextWidth, measured.height + 5));
    text->sizeToFit();
    cell->comment_date()->setText(comment->date().value_or(""));
    cell->username()->setTitle(comment->user_name().value_or(""));
    // The tag carries the commenter's id for pushUserName.
    cell->username()->setTag(comment->user_id());
    cell->username()->addTarget(self, &DetailViewController::pushUserName, kit::ControlEventTouchUpInside);
    cell->line()->setHidden(true);
    cell->delete_button()->setHidden(true);
    // Only the signed-in user's own comments show the delete button. Its tag is the comment id
    // that Push_Comment_Delete keeps.
    if (comment->user_id() == UVConnection::instance().getUserID()) {
        cell->delete_button()->setHidden(false);
        cell->delete_button()->setTag(comment->comment_id());
        cell->delete_button()->addTarget(self, &DetailViewController::Push_Comment_Delete,
                                         kit::ControlEventTouchUpInside);
    }
    return cell;
}

double DetailViewController::commentRowHeight(int row) const {
    switch (comments_.kind(row)) {
        case DetailCommentsSection::Row::Button: return kCommentButtonRowHeight;
        case DetailCommentsSection::Row::More: return kMoreCommentsRowHeight;
        case DetailCommentsSection::Row::Comment: break;
    }
    const UVComment* comment = shownComment(row);
    if (!comment) return 0;
    // Measured in the 12-point system font at width 265, up to 1000 tall, wrapping by character.
    const double height = kit::sizeWithFont(comment->description().value_or(""), kit::Font::systemFont(12),
                                            {kCommentTextWidth, 1000}, kit::LineBreakMode::CharacterWrap)
                              .height;
    // Text up to 21 tall gets the standard 60; taller text gets 39 more than itself, so 42 gives
    // 81.
    return height <= 21 ? kCommentRowHeight : height + 39;
}

// The category, colour and tags.

std::shared_ptr<kit::TableViewCell> DetailViewController::categoryCell() {
    auto cell = IconCategoryCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto content = record();
    // Without a record the cell stays empty.
    if (!content) return cell;
    auto self = strongSelf<DetailViewController>();
    fillListButton(*cell->category_label_button_(), content->category_name(), self,
                   &DetailViewController::pushCategoryName);
    fillListButton(*cell->color_label_button_(), content->color_name(), self, &DetailViewController::pushColorName);
    const auto& buttons = cell->tag_label_buttons();
    // All tag buttons start hidden; one is then shown per tag, and tags beyond the last button are
    // left out. Three tags with five buttons show buttons 0 to 2.
    for (const auto& button : buttons) button->setHidden(true);
    const auto& tags = content->tags();
    // No tags shows "--" on the first button, with no target.
    if (!tags || tags->empty()) {
        buttons[0]->setHidden(false);
        buttons[0]->setTitle("--");
        return cell;
    }
    for (std::size_t i = 0; i < tags->size() && i < buttons.size(); ++i) {
        buttons[i]->setHidden(false);
        buttons[i]->setTitle((*tags)[i]["name"].stringValue());
        // The tag index is what pushTagName reads back.
        buttons[i]->setTag(static_cast<int>(i));
        buttons[i]->addTarget(self, &DetailViewController::pushTagName, kit::ControlEventTouchUpInside);
    }
    return cell;
}

// The top-row rules, in their order.

void DetailViewController::configureTopRow(DetailTopCell& cell) {
    auto self = strongSelf<DetailViewController>();
    auto content = record();
    cell.setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    auto& comment = *cell.comment_button();
    comment.titleLabel()->setLineBreakMode(kit::LineBreakMode::WordWrap);
    comment.titleLabel()->setTextAlignment(kit::TextAlignment::Center);
    comment.titleLabel()->setNumberOfLines(0);
    const std::string commentTitle =
        localized("Comment") + "\n(" + std::to_string(comments_.comment_count) + ")";
    comment.setTitle(commentTitle, kit::ControlStateNormal);
    comment.setTitle(commentTitle, kit::ControlStateHighlighted);
    comment.addTarget(self, &DetailViewController::ClickTopCellCommentButton, kit::ControlEventTouchUpInside);

    cell.report_button()->addTarget(self, &DetailViewController::pushReportButton, kit::ControlEventTouchUpInside);
    cell.report_button()->setTitle(localized("Report"));
    cell.share_button()->setTitle(localized("Share this image"));
    cell.not_open_view()->setHidden(true);

    cell.dl_count()->setText(std::to_string(content->dl_count()));
    cell.foot_count()->setText(std::to_string(content->access_count()));
    cell.like_count_button()->setTitle(std::to_string(content->good_count()));
    cell.like_count_button()->addTarget(self, &DetailViewController::Push_LIKEButton, kit::ControlEventTouchUpInside);

    // A guest's or a loading row; the guest's allowance is read here only, so a logged-in user
    // never sees it.
    std::int64_t allowance = 0;
    // Runs for a guest or while loading. canDL_ is set only here, so a logged-in user's value is
    // left as it was.
    if (!isDataSet_ || !isLogin_) {
        disable(*cell.like_button_(), false);
        disable(*cell.share_button(), true);
        disable(comment, false);
        disable(*cell.report_button(), true);
        allowance = guestAllowance(kind_.guestItem);
        canDL_ = allowance >= 1;
    }
    // The main action button shows the remaining allowance only once data is set. An allowance of
    // 3 replaces %d, giving "Remaining 3 times" under the kind's title.
    if (allowance >= 1 && isDataSet_) {
        auto& ok = *cell.ok_button();
        ok.titleLabel()->setLineBreakMode(kit::LineBreakMode::WordWrap);
        ok.titleLabel()->setTextAlignment(kit::TextAlignment::Center);
        ok.titleLabel()->setNumberOfLines(0);
        std::string remaining = localized("Remaining %d times");
        if (const auto at = remaining.find("%d"); at != std::string::npos)
            remaining.replace(at, 2, std::to_string(allowance));
        ok.setTitle(localized(kind_.mainActionTitle) + "\n" + remaining);
    }

    // The not-open rules come after the guest rules and may disable the same buttons again; the
    // like count button is disabled only here.
    if (isNotOpen()) {
        cell.not_open_view()->setHidden(false);
        cell.not_open_label()->setText(localized(notOpenText()));
    }
    // Kinds with notOpenKeepsSharing set keep sharing, reporting and the like list usable when the
    // item is not open.
    if (isNotOpen() && !kind_.notOpenKeepsSharing) {
        disable(*cell.share_button(), true);
        disable(*cell.report_button(), true);
        disable(*cell.like_count_button(), true);
    }

    // Targets are added even to buttons disabled above. The like selection comes from is_good, so
    // a reload after a failed like restores it.
    cell.like_button_()->addTarget(self, &DetailViewController::Push_LikeButton, kit::ControlEventTouchUpInside);
    cell.like_button_()->setSelected(content->is_good() == 1);
    cell.share_button()->addTarget(self, &DetailViewController::PushShareButton, kit::ControlEventTouchUpInside);
    // The main action stays disabled until data is set; for a set item this rule leaves the button
    // as the cell has it.
    if (!isDataSet_) cell.ok_button()->setEnabled(false);
    cell.ok_button()->addTarget(self, &DetailViewController::PushOK, kit::ControlEventTouchUpInside);
}

bool DetailViewController::isNotOpen() const {
    auto content = record();
    // Not open unless is_open is 1 and open_status is neither 1 nor 3; is_open 1 with status 2
    // counts as open.
    return content->is_open() != 1 || content->open_status() == 1 || content->open_status() == 3;
}

const char* DetailViewController::notOpenText() const {
    auto content = record();
    // The examination text is used only for is_open 1 with open_status 1. Any other not-open case,
    // such as status 3, gets the private text.
    const bool examined = content->is_open() == 1 && content->open_status() == 1;
    return examined ? kind_.examinationText : kind_.privateText;
}
