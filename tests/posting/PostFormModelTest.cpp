/*
 * Checks PostFormModel's static layout and input rules and its tag and request-building state
 * without any screen. Chip widths and tag-area heights are compared against tables of expected
 * numbers, and acceptsEdit is probed with edits just under and over a limit. A model built for the
 * icon kind is then given tags and choices, and the dictionaries it builds for creating and
 * modifying are compared whole.
 */
#include "posting/PostFormModel.h"

#include <gtest/gtest.h>

#include "core/UVTag.h"
#include "ui/Image.h"

namespace {

// Each call makes a new object, so two calls with the same id give distinct tags that share an id
// and a name; the duplicate test needs the model to match them by content, not by pointer.
std::shared_ptr<UVTag> tag(int id) {
    auto tag = std::make_shared<UVTag>();
    tag->setTag_id(id);
    tag->setName("t" + std::to_string(id));
    return tag;
}

// Rows are name lengths; the columns are category chips for English and for another first
// language, then tag chips for the same. For a category in another language, lengths up to 3 stay
// at 120 and each further character adds 11 (4 gives 131, 10 gives 197), capped at 245 from 11. In
// English a category stays at 120 through 10, then adds 8 per character (15 gives 160) and jumps
// to 245 at 16. English tags keep growing by 8 past 16 (20 gives 190).
TEST(PostFormChips, FollowTheNamesLengthAndTheFirstLanguage) {
    const struct {
        std::size_t length;
        double categoryEnglish, categoryOther, tagEnglish, tagOther;
    } cases[] = {
        {0, 120, 120, 110, 110},  {3, 120, 120, 110, 110},  {4, 120, 131, 110, 121},   {5, 120, 142, 110, 132},
        {10, 120, 197, 110, 187}, {11, 128, 245, 118, 230}, {12, 136, 245, 126, 230},  {15, 160, 245, 150, 230},
        {16, 245, 245, 158, 230}, {20, 245, 245, 190, 230},
    };
    for (const auto& c : cases) {
        // Tags each assertion in the loop with the length, so a failure names its row.
        SCOPED_TRACE("length " + std::to_string(c.length));
        EXPECT_EQ(PostFormModel::chipWidth(c.length, true, false), c.categoryEnglish);
        EXPECT_EQ(PostFormModel::chipWidth(c.length, false, false), c.categoryOther);
        EXPECT_EQ(PostFormModel::chipWidth(c.length, true, true), c.tagEnglish);
        EXPECT_EQ(PostFormModel::chipWidth(c.length, false, true), c.tagOther);
    }
}

// Height plus shift is 122 for every count (44 + 78, 42 + 80, 80 + 42, 122 + 0), so what lies
// under the tags ends at the same place. A fourth tag gives the same numbers as three.
TEST(PostFormTagArea, GrowsWithTheTagsAndMovesWhatIsUnderIt) {
    const struct {
        std::size_t tags;
        double height, higherThanLaidOut;
    } cases[] = {{0, 44, 78}, {1, 42, 80}, {2, 80, 42}, {3, 122, 0}, {4, 122, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PostFormModel::tagAreaHeight(c.tags), c.height) << c.tags << " tags";
        EXPECT_EQ(PostFormModel::shiftForTags(c.tags), c.higherThanLaidOut) << c.tags << " tags";
    }
}

// Lengths are counted in UTF-16 units after the range is replaced. 19 + 1 = 20 is accepted and 20
// + 1 is refused. Replacing 5 characters with 5 keeps 20, so it is accepted. The emoji adds 2
// units, giving 21, so it is refused. "x\ny" adds 3 units, giving exactly 100, so a line break
// counts as one unit and is not refused on its own.
TEST(PostFormLimits, RefuseAnEditThatWouldExceedWhole) {
    const std::string twenty(20, 'a');
    EXPECT_TRUE(PostFormModel::acceptsEdit(std::string(19, 'a'), {19, 0}, "a", 20));
    EXPECT_FALSE(PostFormModel::acceptsEdit(twenty, {20, 0}, "a", 20));
    EXPECT_FALSE(PostFormModel::acceptsEdit("", {0, 0}, std::string(25, 'b'), 20));
    EXPECT_TRUE(PostFormModel::acceptsEdit(twenty, {0, 5}, "bbbbb", 20));                 // a replacement
    EXPECT_FALSE(PostFormModel::acceptsEdit(std::string(19, 'a'), {19, 0}, "😀", 20));    // two UTF-16 units
    EXPECT_TRUE(PostFormModel::acceptsEdit(std::string(97, 'a'), {97, 0}, "x\ny", 100)); // a pasted line break
}

TEST(PostFormTags, IgnoreATagChosenAlreadyAndRefuseAFourth) {
    PostFormModel model(PostFormKind::icon());
    EXPECT_TRUE(model.addTag(tag(12)));
    EXPECT_TRUE(model.addTag(tag(12)));
    EXPECT_TRUE(model.addTag(tag(7)));
    EXPECT_TRUE(model.addTag(tag(30)));
    // Three distinct ids are already held, so a fourth is refused. The repeated 12 was accepted
    // but not stored, which the size of 3 confirms.
    EXPECT_FALSE(model.addTag(tag(5)));
    ASSERT_EQ(model.listOfSelectedTags()->size(), 3u);
    model.removeTag(5);
    EXPECT_EQ(model.listOfSelectedTags()->size(), 3u);
}

// With nothing chosen, only the name, the picture and the two flags are sent, the flags default to
// "0", and the empty description is left out. The name "  " is sent as is, not trimmed.
TEST(PostFormParameters, SendTheChoicesAndLeaveOutWhatIsEmpty) {
    PostFormModel model(PostFormKind::icon());
    const auto picture = kit::Image::filled(144, 144, 0xFF0000FF);
    EXPECT_EQ(model.createParameters("  ", "", picture),
              (kit::Dict{{"name", "  "}, {"image", kit::Value(picture)}, {"is_gross", "0"}, {"is_open", "0"}}));

    // The flags are public string fields that the parameter builders copy as they are.
    model.is_open = "1";
    model.is_gross = "1";
    model.selectedCategory_Color.set("category", "3");
    model.selectedCategory_Color.set("color", "8");
    for (int id : {12, 7, 30}) model.addTag(tag(id));
    // Tags are joined by commas in the order they were added, and the modify request carries the
    // target id but no picture.
    EXPECT_EQ(model.modifyParameters(41, "Blue", "Calls"),
              (kit::Dict{{"target_icon_id", "41"}, {"name", "Blue"}, {"is_gross", "1"}, {"is_open", "1"},
                         {"description", "Calls"}, {"category_id", "3"}, {"color_id", "8"}, {"tags", "12,7,30"}}));
    model.removeTag(0);
    // Removing position 0 drops tag 12, so the list becomes "7,30".
    EXPECT_EQ(model.modifyParameters(41, "Blue", "")["tags"], kit::Value("7,30"));
    EXPECT_FALSE(model.modifyParameters(41, "Blue", "").contains("image"));
}

}  // namespace
