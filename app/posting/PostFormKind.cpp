/*
 * Defines the three fixed post form kinds. Each is a function-local static, built once on the
 * first call and returned by reference, so a PostFormModel can hold a reference to it for as long
 * as the program runs. The values follow PostFormKind's field order by aggregate initialization:
 * list kind, create and modify paths, request keys, titles, messages, gloss flag, preview corner
 * radius, tag hint, help title, then the four caption texts.
 */
#include "posting/PostFormKind.h"

// Of the three kinds, only the icon has gloss and a corner radius of 8. Its four caption texts are
// empty, so loadView builds no captions for it.
const PostFormKind& PostFormKind::icon() {
    static const PostFormKind kind{
        0,
        "/icon/create",
        "/icon/modify",
        "target_icon_id",
        "image",
        "category_id",
        "Post Icon",
        "Edit the icon",
        "Please check your icons at Mypage.",
        "※Can not disclose icons that are once failed in public evaluation.",
        "Can not change the icon from Private status to Public status.(Please delete the icon if you do not wish it "
        "to be displayed.)",
        true,
        8,
        "Add up to 3 tags.",
        "Posting rules",
        "",
        "",
        "",
        "",
    };
    return kind;
}

// The stamp's contents_check is 2 and the wallpaper's is 1, so the value is the list kind, not the
// order of these functions.
const PostFormKind& PostFormKind::stamp() {
    static const PostFormKind kind{
        2,
        "/st/create",
        "/st/modify",
        "target_st_id",
        "image",
        "st_category_id",
        "Post Stamp",
        "Edit the Stamp",
        "Please check your Stamp at Mypage.",
        "※Can not disclose stamps that are once failed in public evaluation.",
        "Can not change the stamp from Private status to Public status.(Please delete the stamp if you do not wish "
        "it to be displayed.)",
        false,
        0,
        "Tag(You can only choose 3 tags)",
        "※Conditions to publish posted",
        "Stamp name",
        "Stamp information",
        "within 20 characters",
        "Do not post these sorts of images to public",
    };
    return kind;
}

// Like the stamp, it has no gloss and square corners; its name caption marks the field as required
// and its info caption marks it as optional.
const PostFormKind& PostFormKind::wallpaper() {
    static const PostFormKind kind{
        1,
        "/wp/create",
        "/wp/modify",
        "target_wp_id",
        "image",
        "wp_category_id",
        "Post wallpaper",
        "Edit the wallpaper",
        "Please check your wallpaper  at Mypage. ",
        "※Can not disclose wallpapers that are once failed in public evaluation.",
        "Can not change the wallpaper  from Private status to Public status.(Please delete the wallpaper  if you do "
        "not wish it to be displayed.)",
        false,
        0,
        "Tag(You can only choose 3 tags)",
        "※Conditions to publish posted",
        "Wallpaper name(Required items)",
        "Wallpaper information(at will)",
        "within 20 characters",
        "Do not post these sorts of images to public",
    };
    return kind;
}
