#pragma once
// What makes the icon, wallpaper and stamp post forms differ: the one form model
// (PostFormModel) and screen (PostFormViewController) take these values.
#include <string>

struct PostFormKind {
    int contents_check;         // 0 icon, 1 wallpaper, 2 stamp: the kind of its category and colour lists
    std::string createPath;     // "/icon/create"
    std::string modifyPath;     // "/icon/modify"
    std::string targetIDKey;    // "target_icon_id", the edited item's id in a modify
    std::string imageKey;       // "image", the picture's file part in a create
    std::string categoryKey;    // "category_id", the chosen category in both requests
    std::string newTitle;       // localized keys
    std::string editTitle;
    std::string postedMessage;  // of the success alert after a create
    std::string failedReviewNotice;   // edit mode, public item with open_status 3
    std::string cannotReopenNotice;   // edit mode, public item with open_status 2
    bool hasGloss;              // a gloss switch and overlay, sent as is_gross
    double previewCornerRadius;
    std::string tagHint;        // the tag area's explanation
    std::string helpTitle;      // the help button's title
    // Set in code for the kinds whose captions the form writes itself; empty: no captions.
    std::string nameCaption;
    std::string infoCaption;
    std::string namePlaceholder;
    std::string ruleCaption;    // over the public posting rules page

    static const PostFormKind& icon();
    static const PostFormKind& stamp();
    static const PostFormKind& wallpaper();
};
