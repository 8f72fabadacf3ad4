#pragma once
// A table row's view. Its parts are made on first use: the content view (a screen's own subviews
// go there), the text label, the detail text label (none in the default style) and the image
// view, which sit in the content view and are placed by the style on every layout. The accessory
// (a type, or a view of the screen's that takes its place) sits at the right, outside the content
// view; the background view is behind everything, the selected background view above it and shown
// only while selected or highlighted with a selection style. A table calls prepareForReuse() when
// it hands the cell out again; subclasses that override it call this one.
#include <memory>
#include <string>

#include "ui/View.h"

namespace kit {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle style, std::string reuseIdentifier) {
        return std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
    }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    std::shared_ptr<View> contentView();  // made when first asked for, under what the cell already holds
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();  // null in the default style
    std::shared_ptr<ImageView> imageView();

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void describe(Dict& out) const override;  // "text", "detail" (and what shows of them), "accessory", "selected"

private:
    std::shared_ptr<Label> makeLabel(bool detail);
    void replacePart(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
    void showSelection();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
};

}  // namespace kit
