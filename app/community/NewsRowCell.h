#pragma once
// What the icon, wallpaper and stamp rows of the News tab share (NewsPageCell, NewsPageWPCell,
// NewsPageSTCell): the acting user's picture on the left, the news text (Helvetica-Bold 11, up to
// three lines), the relative time in grey under the item's picture (at y 47, 49 in the stamp row),
// and the arrow mark on the right; the content uses the top 64 points. The text follows the news
// type: a status notice of the row's kind ("icon_info", "wp_info", "st_info") by `status` (2 made
// public, 3 made non-public, else none), every other type through setMassage. The item's picture
// shows only for the four types of the row's kind.
#include <memory>
#include <string>

#include "core/UVText.h"
#include "ui/TableViewCell.h"

class ImageStore;

namespace kit {
class Label;
}

class CommunityRowTarget;
class NewsPageUserIconButtonView;
class UVNews;

class NewsRowCell : public kit::TableViewCell {
public:
    enum class Kind { Icon, Wallpaper, Stamp };

    // The row text of a type of this row's kind: the localized text, filled with `name` where it is
    // a format, followed by "「", `msg` and "」" where the type carries a message; other types: "".
    std::string setMassage(const UVText& type, const std::string& name, const std::string& msg) const;

    const std::shared_ptr<kit::Label>& news_label() const { return news_label_; }
    const std::shared_ptr<kit::Label>& time_label() const { return time_label_; }
    const std::shared_ptr<NewsPageUserIconButtonView>& userButtonView() const { return userButtonView_; }

protected:
    NewsRowCell(std::string reuseIdentifier, Kind kind);
    void build(const std::shared_ptr<kit::View>& picture);
    // Fills the user picture, the text and the time; returns whether the item picture shows.
    bool fill(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<CommunityRowTarget>& mainView);

private:
    Kind kind_;
    std::shared_ptr<kit::Label> news_label_;
    std::shared_ptr<kit::Label> time_label_;
    std::shared_ptr<NewsPageUserIconButtonView> userButtonView_;
};
