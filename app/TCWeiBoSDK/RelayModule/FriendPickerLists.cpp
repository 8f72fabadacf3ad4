/*
 * Turns the raw mutual and intimate arrays into the picker's sections and search pool. Every entry
 * becomes one shared FriendItem. The same item objects appear in both the sections and the pool,
 * so a picture cached on one is seen through the other. Letter sections are built first, in sorted
 * order, and the intimate section is then put at the front. `search` compares pinyin initials.
 */
#include "TCWeiBoSDK/RelayModule/FriendPickerLists.h"

#include <unordered_set>

#include "TCWeiBoSDK/RelayModule/PinyinInitial.h"

namespace {

std::vector<std::shared_ptr<FriendItem>> friendItemsOf(const kit::Array& entries) {
    std::vector<std::shared_ptr<FriendItem>> items;
    items.reserve(entries.size());
    for (const kit::Value& entry : entries) {
        // Non-dictionary entries are dropped, so the item count can be lower than the entry count.
        if (!entry.isDict()) continue;
        auto item = std::make_shared<FriendItem>();
        item->name = entry["name"].stringValue();
        item->nick = entry["nick"].stringValue();
        item->head = entry["head"].stringValue();
        item->initials = pinyinInitials(item->nick);
        items.push_back(std::move(item));
    }
    return items;
}

std::string friendSectionLetter(const FriendItem& item) {
    // Initials hold only a–z or '#', so 'b' maps to "B" and anything else to "#".
    if (item.initials.empty() || item.initials[0] == '#') return "#";
    return std::string(1, static_cast<char>(item.initials[0] - 'a' + 'A'));
}

}  // namespace

FriendPickerLists::FriendPickerLists(const kit::Array& mutual, const kit::Array& intimate) {
    const auto mutualItems = friendItemsOf(mutual);
    const auto intimateItems = friendItemsOf(intimate);
    pool_ = mutualItems;
    // When there are no mutual friends, the intimate list is used as it is. Otherwise only
    // intimate friends with unseen names are appended, so a name repeated among them is added
    // once.
    if (pool_.empty()) {
        pool_ = intimateItems;
    } else {
        std::unordered_set<std::string> names;
        for (const auto& item : pool_) names.insert(item->name);
        for (const auto& item : intimateItems)
            if (names.insert(item->name).second) pool_.push_back(item);
    }
    // Only mutual friends get letter sections; intimate friends appear only in their own section.
    for (const auto& item : mutualItems) addToLetterSection(item);
    hasIntimate_ = !intimateItems.empty();
    if (hasIntimate_) sections_.insert(sections_.begin(), FriendSection{kIntimateTitle, intimateItems});
}

// Sections stay in ascending std::string order. The item joins an equal section, or a new one is
// inserted before the first greater index. "#" (0x23) sorts before "A".
void FriendPickerLists::addToLetterSection(const std::shared_ptr<FriendItem>& item) {
    const std::string letter = friendSectionLetter(*item);
    for (auto section = sections_.begin(); section != sections_.end(); ++section) {
        if (section->index == letter) {
            section->indexFriend.push_back(item);
            return;
        }
        if (section->index > letter) {
            sections_.insert(section, FriendSection{letter, {item}});
            return;
        }
    }
    sections_.push_back(FriendSection{letter, {item}});
}

std::vector<std::string> FriendPickerLists::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& section : sections_) titles.push_back(section.index);
    // When intimate friends exist, the front section is always the intimate one, so its title is
    // swapped.
    if (hasIntimate_) titles.front() = kIntimateIndexTitle;
    return titles;
}

std::vector<std::shared_ptr<FriendItem>> FriendPickerLists::search(std::string_view text) const {
    const std::string key = pinyinInitials(text);
    std::vector<std::shared_ptr<FriendItem>> found;
    // A search key of "" matches nothing, not everything.
    if (key.empty()) return found;
    for (const auto& item : pool_)
        if (item->initials.find(key) != std::string::npos) found.push_back(item);
    return found;
}
