#pragma once
// The friend picker's lists, built from the mutual and the intimate friends as the list files
// hold them (dictionaries with "name", the account name, "nick", the display name, and "head",
// the head-picture address without size; entries that are no dictionary are skipped):
// - sections: the intimate friends under "常用联系人" first (when there are any), then the mutual
//   friends by the upper-case pinyin initial of their nick's first character, "#" for any other
//   or an empty nick, in code order ("#" before "A"), each keeping the list's order;
// - the search pool: the mutual friends, then the intimate friends whose name is none of them;
//   a search key matches a friend whose nick's pinyin initials contain the key's.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace kit {
class Image;
}

struct FriendItem {
    std::string name;
    std::string nick;
    std::string head;
    std::string initials;                                // of nick
    std::shared_ptr<const kit::Image> friendPortrait;  // the head picture, once read from its file
};

struct FriendSection {
    std::string index;
    std::vector<std::shared_ptr<FriendItem>> indexFriend;
};

class FriendPickerLists {
public:
    static constexpr const char* kIntimateTitle = "常用联系人";
    static constexpr const char* kIntimateIndexTitle = "常";

    FriendPickerLists() = default;
    FriendPickerLists(const kit::Array& mutual, const kit::Array& intimate);

    const std::vector<FriendSection>& sections() const { return sections_; }
    // Every section's index, the intimate one as "常".
    std::vector<std::string> sectionIndexTitles() const;
    // The friends of the pool whose nick's initials contain those of `text`, in order.
    std::vector<std::shared_ptr<FriendItem>> search(std::string_view text) const;

private:
    void addToLetterSection(const std::shared_ptr<FriendItem>& item);

    std::vector<std::shared_ptr<FriendItem>> pool_;
    std::vector<FriendSection> sections_;
    bool hasIntimate_ = false;
};
