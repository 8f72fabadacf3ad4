#include "core/ui/BundlePictures.h"

#include <cstdint>
#include <string>

#include "ui/Image.h"

namespace {

struct Picture {
    const char* name;
    kit::Size size;
};

// Single pictures; their sizes follow the frames the screens give them.
constexpr Picture kPictures[] = {
    {"n_tab_post.png", {64, 59}},  // 10 points taller than the tab bar: the centre button rises above it
    {"n_tab_post_selected.png", {64, 59}},
    {"n_tab_home.png", {30, 30}},
    {"n_tab_feed.png", {30, 30}},
    {"n_tab_news.png", {30, 30}},
    {"n_tab_mypage.png", {30, 30}},
    {"first_navi_left.png", {44, 44}},
    {"first_navi_right.png", {44, 44}},
    {"top_menu_back.png", {320, 45}},
    {"user_back.png", {50, 50}},
    {"top_menu_icon.png", {90, 35}},  // the Top tab's page buttons
    {"top_menu_wp.png", {90, 35}},
    {"top_menu_st.png", {90, 35}},
    {"top_menu_bar.png", {320, 40}},  // section and row title bars
    {"top_section.png", {320, 40}},
    {"about_icon_sectionbar.png", {320, 40}},
    {"top_to_all.png", {44, 33}},
    {"about_icon_button.png", {120, 36}},
    {"keyboard_closebutton.png", {60, 35}},
    {"batsu.png", {30, 30}},
    {"foryouicon_2@2x.png", {41, 25}},
    {"new_like_button.png", {81, 30}},
    {"new_like_button_selected.png", {81, 30}},
    {"new_comment_button.png", {81, 30}},
    {"newspage_accessary.png", {20, 20}},
    {"feedpage_baloon.png", {265, 80}},
    {"composeupbg.png", {320, 44}},  // the Tencent Weibo composer
    {"composequxiaobtn.png", {52, 33}},
    {"composesentbtn.png", {52, 33}},
    {"composesentbtnhover.png", {52, 33}},
    {"composeAt.png", {22, 22}},
    {"composeAthover.png", {22, 22}},
    {"compose#.png", {22, 22}},
    {"compose#hover.png", {22, 22}},
    {"composeCameraEnable.png", {22, 22}},
    {"composeCamerahover.png", {22, 22}},
    {"composedingwei.png", {22, 22}},
    {"composedingweihover.png", {22, 22}},
    {"composeEmotionBg", {40, 40}},
    {"composeImageFrame.png", {43, 32}},
    {"composepic_biankuang.png", {180, 180}},
    {"composeImageDel.png", {20, 20}},
    {"netError.png", {67, 56}},
};

// Pictures that texts lie on, their stand-ins in a ground chosen for those texts to read on
// (0xRRGGBBAA): the first-launch guide's card under its dark texts, the settings' pattern under
// their white headers and footer, the lists' alternating white and pink rows, the comments' rows
// (a reply to the user in pink) and the Tencent Weibo composer's tool strip under its grey counter.
struct Ground {
    const char* name;
    kit::Size size;
    std::uint32_t ground;
};

constexpr Ground kGrounds[] = {
    {"first_navi_background.png", {300, 420}, 0xFFF7FAFF},
    {"border_back_pattern.png", {8, 8}, 0x3C3344FF},
    {"list_white_back.png", {320, 44}, 0xFFFFFFFF},
    {"list_pink_back.png", {320, 44}, 0xFFF0F5FF},
    {"about_comment_back_4.png", {320, 105}, 0xFFFFFFFF},
    {"about_comment_rep_back_4.png", {320, 105}, 0xFFF5F8FF},
    {"composeiconbg.png", {320, 45}, 0xF5F5F5FF},
};

// Numbered families: prefix + n + ".png" for n from 1 to `count`.
struct Family {
    const char* prefix;
    int count;
    kit::Size size;
};

constexpr Family kFamilies[] = {
    {"first_navi_bottom_1-", 6, {60, 10}},  // the guide's page indicator
    {"Step1-", 3, {69, 18}},
    {"ja_preview1-", 5, {200, 120}},  // the guide's previews, one set for each language
    {"ko_preview1-", 5, {200, 120}},
    {"hz_preview1-", 5, {200, 120}},
    {"en_preview1-", 5, {200, 120}},
    {"frame_", 10, {44, 44}},  // the rank badges of the home rows
    {"wp_frame_", 10, {56, 70}},
    {"frame_user_", 10, {48, 48}},
};

}  // namespace

void registerBundlePictures() {
    for (const Picture& picture : kPictures) kit::Image::registerNamed(picture.name, picture.size);
    for (const Ground& picture : kGrounds) kit::Image::registerNamed(picture.name, picture.size, picture.ground);
    for (const Family& family : kFamilies)
        for (int n = 1; n <= family.count; ++n)
            kit::Image::registerNamed(family.prefix + std::to_string(n) + ".png", family.size);
}
