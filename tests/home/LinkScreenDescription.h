#pragma once
// A screen a link opened, written as one line for table-driven checks: "icon 101 single",
// "user 9", "own page", "wp category 0/7 wp_category_id", "icon list tag_id 5 tag", ...
#include <memory>
#include <string>

namespace kit {
class ViewController;
}

namespace hometest {

std::string describeLinkScreen(const std::shared_ptr<kit::ViewController>& screen);

}  // namespace hometest
