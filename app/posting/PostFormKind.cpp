#include "posting/PostFormKind.h"

const PostFormKind& PostFormKind::icon() {
    static const PostFormKind kind{
        0,
        "/icon/create",
        "/icon/modify",
        "target_icon_id",
        "image",
        "Post Icon",
        "Edit the icon",
        "Please check your icons at Mypage.",
        "※Can not disclose icons that are once failed in public evaluation.",
        "Can not change the icon from Private status to Public status.(Please delete the icon if you do not wish it "
        "to be displayed.)",
        true,
        8,
    };
    return kind;
}
