#pragma once
// A table view: sections of rows laid out top to bottom inside a scroll view (the table header
// view, then per section its header, rows and footer, then the table footer view). Its data source
// and delegate (both held weakly) are called as the platform calls them:
// - Loading is lazy: the first time the table is asked about its rows, scrolled or laid out after
//   a data source is set, and at every reloadData(). A load asks the section count, every
//   section's row count, section index titles, header titles, every row's height and every section
//   header and footer height, and sets the content size from them.
// - Only rows whose rectangle meets the visible rectangle (bounds at the content offset) have
//   cells: each newly visible row is asked tableViewCellForRowAtIndexPath, then
//   tableViewWillDisplayCell, in row order, at load and as scrolling brings it into view. A row
//   that leaves the view gives its cell back to the reuse pool of the cell's identifier (cells
//   without one are dropped); dequeueReusableCellWithIdentifier() hands such a cell out again,
//   after its prepareForReuse(), the last given back first. A pool keeps at most as many cells as
//   the table has ever shown at once plus kSpareCells, letting the longest-kept go. reloadData()
//   gives every shown cell back, the last row's first, and asks again: a reload that shows the same
//   rows with the same identifiers gives each row the cell it had.
// - Section headers and footers: the delegate's height, or for kTableViewAutomaticDimension
//   sectionHeaderHeight() when the section has a title and 0 otherwise (a footer: 0). A header
//   with height is asked for its view when it comes into view (a title without a view shows as a
//   label). Headers scroll with the rows in both styles.
// - tapRow() is the driver's finger: the row is scrolled into view, tableViewWillSelectRowAtIndexPath
//   may refuse or redirect it, the row is selected, then tableViewDidSelectRowAtIndexPath.
//   Selecting or deselecting in code tells the delegate nothing. reloadData forgets the selection.
// A data source that reloads or scrolls the table from inside one of its calls is served after
// the call returns.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

namespace kit {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

inline constexpr double kTableViewAutomaticDimension = -1;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView&, int section) = 0;
    // A null cell leaves the row empty.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath indexPath) = 0;
    virtual std::string tableViewTitleForHeaderInSection(TableView&, int /*section*/) { return {}; }  // "" for none
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
};

// A table's delegate also hears its scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);  // rowHeight()
    virtual double tableViewHeightForHeaderInSection(TableView&, int /*section*/) { return kTableViewAutomaticDimension; }
    virtual double tableViewHeightForFooterInSection(TableView&, int /*section*/) { return kTableViewAutomaticDimension; }
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView&, int /*section*/) { return nullptr; }
    virtual void tableViewWillDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    // The row to select instead, or none to refuse.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath indexPath) { return indexPath; }
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) {}
};

class TableView : public ScrollView {
public:
    static constexpr std::size_t kSpareCells = 4;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    static std::shared_ptr<TableView> create(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain) {
        return std::make_shared<TableView>(frame, style);
    }

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);

    // Views above the first and below the last section, as tall as their frames, as wide as the table.
    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    void reloadData();
    // Asks the heights again and the cells of those rows that are visible.
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    // endUpdates asks every height again and moves the rows; the shown cells stay.
    void beginUpdates() {}
    void endUpdates();

    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // A free cell of `identifier` that is a Cell, else make(identifier).
    template <class Cell, class Make>
    std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier, Make&& make) {
        if (auto cell = std::dynamic_pointer_cast<Cell>(dequeueReusableCellWithIdentifier(identifier))) return cell;
        return std::invoke(std::forward<Make>(make), identifier);
    }

    int numberOfSections();
    int numberOfRowsInSection(int section);
    Rect rectForRowAtIndexPath(IndexPath indexPath);  // empty for a row that does not exist
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);  // visible rows only
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();                 // in row order
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::vector<std::string> sectionIndexTitles();

    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);
    void selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    // The driver's tap on a row; false when the row does not exist, selection is off or refused.
    bool tapRow(IndexPath indexPath);

    void describe(Dict& out) const override;
    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    struct Section {
        double headerTop = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerTop = 0;
        double footerHeight = 0;
        std::string title;
    };

    bool exists(IndexPath indexPath) const;
    Rect rowRect(IndexPath indexPath) const;
    void settle();
    void layoutCells();
    void measure();
    void dropShownViews();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    static int firstRowEndingBelow(const Section& section, double y);
    void layoutPass();
    void showCell(TableViewDataSource& source, TableViewDelegate* delegate, IndexPath indexPath);
    void showSupplement(bool header, int section, bool visible, TableViewDelegate* delegate);
    void replaceTableView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = 22;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    bool allowsSelection_ = true;
    bool editing_ = false;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    bool loaded_ = false;
    bool inLayout_ = false;
    bool reloadPending_ = false;   // drop the shown cells, measure again
    bool measurePending_ = false;  // measure again, keep the cells
    bool layoutPending_ = false;
    std::vector<Section> sections_;
    double footerViewTop_ = 0;
    std::vector<std::string> indexTitles_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> cells_;
    std::map<int, std::shared_ptr<View>> headers_;  // null: asked, none given
    std::map<int, std::shared_ptr<View>> footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::size_t mostShown_ = 0;  // the most cells shown at once
    std::optional<IndexPath> selected_;
};

}  // namespace kit
