/*
 * Tests the topic picker presented over the fixture's composer. Typed text filters the stored
 * topics, Cancel closes the picker without inserting anything, and choosing a row inserts the
 * topic wrapped in # marks. open sets the topics before presenting. Each case drives the search
 * field, the table and the cancel button through the touch and typing drivers, then settles the
 * presentation before checking that the picker is gone.
 */
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "TCWeiBoSDK/RelayModule/TCWBTopicViewController.h"
#include "driver/Touch.h"
#include "driver/Typing.h"

namespace {

using tcweibotest::Rows;

// The third topic contains the second, so typing the second one matches two stored rows.
const kit::Array kTopics{"旅行", "壁纸", "iPhone壁纸"};

class TopicPicker : public tcweibotest::PickerTest {
protected:
    std::shared_ptr<TCWBTopicViewController> open(const kit::Array& topics) {
        auto made = TCWBTopicViewController::create();
        made->setTopic(topics);
        present(made);
        return made;
    }
    static kit::driver::Element searchField(TCWBTopicViewController& picker) {
        return kit::driver::Element(picker.searchBar()->searchField());
    }
};

struct FilterCase {
    const char* name;
    kit::Array topics;
    const char* typed;
    int deleted;  // delete-key presses after typing
    std::vector<std::string> rows;
};

TEST_F(TopicPicker, TheTypedTextComesFirstThenTheTopicsHoldingIt) {
    // The typed text is always offered first as its own row, followed by each stored topic that
    // contains it, including one equal to it. Matching respects case, deleting the typed
    // characters brings back the full list, and entries that are not text are dropped.
    const std::vector<FilterCase> cases = {
        {"nothing typed", kTopics, "", 0, {"#旅行#", "#壁纸#", "#iPhone壁纸#"}},
        {"a stored topic is offered twice", kTopics, "壁纸", 0, {"#壁纸#", "#壁纸#", "#iPhone壁纸#"}},
        {"case-sensitive", kTopics, "iphone", 0, {"#iphone#"}},
        {"emptied again", kTopics, "壁纸", 2, {"#旅行#", "#壁纸#", "#iPhone壁纸#"}},
        {"no topics", {}, "新", 0, {"#新#"}},
        {"entries that are no text are skipped", {"旅行", 3, kit::Dict{}}, "", 0, {"#旅行#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picker = open(c.topics);
        EXPECT_TRUE(picker->searchBar()->showsCancelButton());
        // An empty typed string skips typing altogether.
        if (*c.typed) {
            ASSERT_TRUE(kit::driver::type(searchField(*picker), c.typed));
        }
        if (c.deleted) {
            ASSERT_TRUE(kit::driver::deleteBackward(c.deleted));
        }
        EXPECT_EQ(rowTexts(*picker->tableView()), Rows{c.rows});
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(picker->searchBar()->cancelButton())));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(pickerShown());
    }
    EXPECT_EQ(composed(), "abc");  // Cancel inserts nothing
}

TEST_F(TopicPicker, ChoosingARowInsertsTheTopicAndCloses) {
    // Rows index what is shown: with the second topic typed, row 0 is the typed text and row 2 is
    // the longer topic.
    const std::vector<std::tuple<const char*, kit::IndexPath, const char*>> cases = {
        {"", {0, 2}, "#iPhone壁纸#"},
        {"壁纸", {0, 0}, "#壁纸#"},
        {"壁纸", {0, 2}, "#iPhone壁纸#"},
        {"新", {0, 0}, "#新#"},
    };
    for (const auto& [typed, row, inserted] : cases) {
        SCOPED_TRACE(inserted);
        // The composer text is reset each round, so the insertion is checked against a known
        // prefix.
        composer->textView()->setText("abc");
        const auto picker = open(kTopics);
        if (*typed) {
            ASSERT_TRUE(kit::driver::type(searchField(*picker), typed));
        }
        ASSERT_TRUE(kit::driver::selectRow(kit::driver::Element(picker->tableView()), row));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(pickerShown());
        EXPECT_EQ(composed(), std::string("abc") + inserted);
    }
}

TEST_F(TopicPicker, AnEmptyListIsRefusedAndKeepsTheTopics) {
    const auto picker = TCWBTopicViewController::create();
    // setTopic reports whether it accepted the list. An empty list is refused and the three
    // earlier topics remain, as the row count after presenting shows; a null controller is refused
    // the same way.
    EXPECT_TRUE(picker->setTopic(kTopics));
    EXPECT_FALSE(picker->setTopic({}));
    EXPECT_FALSE(picker->setRebroadcatstMsgViewController(nullptr));
    present(picker);
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 3);
}

}  // namespace
