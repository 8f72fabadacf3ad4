#pragma once
// How both user pages (another user's and the own) fill their cells in their cell-for-row step, and
// the heights of their two profile rows: written once, from the page's user, item lists, image
// store and the page itself, which the controls are wired to (UserPageTarget.h). A nil user fills
// nothing but the block mark, which it hides.
#include <memory>

#include "core/UVReplyList.h"

class HomeImageCell;
class ImageStore;
class MypageIconListCell;
class MypageSTListCell;
class MypageWPListCell;
class MyPageTopCell;
class ProfileCell;
class ProfileURLCell;
class UserPageTarget;
class UserPageTopCell;
class UVUser;

// The header of another user's page: icon ("noimage_icon.png" for an address of "", none without
// one), name, the three numbers and their captions, the gender and country marks, the block mark
// for `is_block` 1, the follow button selected with "Following" for `is_follow` 1 (else "Follow"),
// enabled exactly when the viewer is logged in (a reused cell's button, disabled by a tap, comes back).
void fillUserPageTopCell(UserPageTopCell& cell, const std::shared_ptr<UVUser>& user, bool isLogin,
                         const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page);
// The own page's header: the same profile, and the edit button with its caption.
void fillMyPageTopCell(MyPageTopCell& cell, const std::shared_ptr<UVUser>& user,
                       const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page);

// The introduction, hidden when empty, its label as high as its text; the web address as the
// button's title, the button hidden when there is none.
void fillProfileCell(ProfileCell& cell, const std::shared_ptr<UVUser>& user);
void fillProfileURLCell(ProfileURLCell& cell, const std::shared_ptr<UVUser>& user,
                        const std::shared_ptr<UserPageTarget>& page);
// Introduction row: 0 without a user or an introduction; else the introduction's height in
// Helvetica 12 within 300 x 4000 (word wrap), plus 20 up to 70 or plus 10 above, cut to whole points.
double profileCellHeight(const std::shared_ptr<UVUser>& user);
// Web-address row: 37 with an address, else 0.
double profileURLCellHeight(const std::shared_ptr<UVUser>& user);

// The captures of the user's `homeImages`, slot by slot: the thumbnail (tag = slot), the heart
// (tag = the capture's id, selected when liked) and the like count; a slot without a capture shows
// "no_homeimage.png", disabled, with a disabled heart and the count "0".
void fillHomeImageCell(HomeImageCell& cell, const std::shared_ptr<UVUser>& user,
                       const std::shared_ptr<ImageStore>& store, const std::shared_ptr<UserPageTarget>& page);

// A row of newest posted items (the reply's entries, read by `image`): slot i shows item i
// (tag i, enabled; icons rounded) or is disabled; the more button shows from three items on.
void fillPostedItems(MypageIconListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page);
void fillPostedItems(MypageWPListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page);
void fillPostedItems(MypageSTListCell& cell, const UVReplyList& items, const std::shared_ptr<ImageStore>& store,
                     const std::shared_ptr<UserPageTarget>& page);
