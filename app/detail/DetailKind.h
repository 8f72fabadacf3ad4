#pragma once
// What tells the detail screens of icons, wallpapers and stamps apart where their shared parts
// meet the wire and the user: the request paths and the names their answers come under, the
// parameter that carries the item's id, and the texts, keys and events of the kind.
#include "core/GuestAllowance.h"

struct DetailKind {
    int contentsMode;  // 0 icon, 1 wallpaper, 2 stamp
    GuestItem guestItem;
    const char* idKey;  // "target_icon_id"
    const char* commentMode;  // the "mode" of "/comment/delete"

    // Requests: path, finish name, fail name.
    struct Request {
        const char* path;
        const char* finishName;
        const char* failName;
    };
    Request detail;
    Request like;
    Request unlike;
    Request deleteComment;
    Request deleteItem;
    Request report;

    // Texts (keys of the localized strings) and user-defaults keys.
    const char* title;            // "Details of the icon"
    const char* notFound;         // the refusal that shows the tag-4 alert
    const char* privateText;      // "This is a Private icon."
    const char* examinationText;  // "This icon is under examination."
    const char* mainActionTitle;  // "Set up link"
    const char* relatedTitle;     // "Related wallpaper"
    const char* editText;         // "Edit the icon"
    const char* deleteText;       // "Delete the icon"
    const char* deletedText;      // "The icon was successfully deleted."
    const char* shareText;        // K: "Recommend this icon ☆"
    const char* previewPath;      // "/icon/preview/" under the web base address
    const char* guideKey;         // "FirstAboutIconRead"
    const char* adPage;           // "detail.html" under the ad base address

    // Analytics.
    const char* screenTag;    // "アイコン詳細"
    const char* shareEvent;   // "shareボタン_アイコン詳細P"
    const char* mainEvent;    // "起動先設定ボタン_アイコン詳細P"

    // Where the kinds' pages differ further; the defaults are the icon page's.
    const char* guideText = "Like, comment and share from here.";
    double topRowHeight = 200;
    double pagingButtonsBelowMiddle = 0;  // the paging buttons' centre, below half the view's height
    int reportAlertTag = 5;
    int settingsAlertTag = 6;
    bool reportNeedsReason = true;  // an empty reason is refused before sending
    bool sharesToLINE = true;
    const char* weiboShareEvent = nullptr;  // the Tencent Weibo share's event, when not shareEvent
    bool notOpenKeepsSharing = false;  // a private or examined item keeps share, report and the likes list
};
