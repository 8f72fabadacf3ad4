#pragma once
// The rows of a detail screen's comments section for the item's comment count n: the comment
// button row alone for none; the comments then the button row for 1 to 5; from 6 on the
// "Browse all comments" row, five comments and the button row. The button row is always last.
#include <cstdint>

struct DetailCommentsSection {
    enum class Row { More, Comment, Button };
    static constexpr int kShownComments = 5;

    std::int64_t comment_count = 0;

    int cell_low_count() const {
        return comment_count < 1 ? 1 : comment_count <= kShownComments ? static_cast<int>(comment_count) + 1 : 7;
    }
    bool check_morecomment_cell() const { return comment_count > kShownComments; }

    Row kind(int row) const {
        if (row >= cell_low_count() - 1) return Row::Button;
        if (check_morecomment_cell() && row == 0) return Row::More;
        return Row::Comment;
    }
    // The place in the reply's comments of a comment row.
    int commentIndex(int row) const { return check_morecomment_cell() ? row - 1 : row; }
};
