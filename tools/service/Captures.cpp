/*
 * Builds the capture objects a reply carries for a user from one query, which takes the viewer's
 * id (0 when no one is signed in) and the user's id; each row's thumbnail and picture names become
 * URLs through the session.
 */
#include "Captures.h"

#include "Store.h"

namespace service {

kit::Array captureObjects(const Session& session, long long user) {
    const long long viewer = session.account ? session.account->id : 0;
    kit::Array captures;
    // The thumbnail is the picture named 'capture_<id>_thumb.png' when the pictures table has it,
    // else the capture's own picture, and the height is 0 when the picture has no row; the
    // placeholders bind in order, the viewer for is_good and then the user.
    for (const auto& row : session.store.query(
             "SELECT h.id, h.image, h.likes, COALESCE(p.height, 0) AS height,"
             " COALESCE((SELECT name FROM pictures WHERE name = 'capture_' || h.id || '_thumb.png'), h.image)"
             " AS thumbnail,"
             " EXISTS (SELECT 1 FROM home_image_likes l WHERE l.user_id = ? AND l.home_image_id = h.id) AS is_good"
             " FROM home_images h LEFT JOIN pictures p ON p.name = h.image"
             " WHERE h.user_id = ? ORDER BY h.position, h.id LIMIT 3",
             {viewer, user}))
        captures.emplace_back(kit::Dict{{"id", row["id"]},
                                        {"thumbnail", session.pictureURL(row["thumbnail"].stringValue())},
                                        {"image", session.pictureURL(row["image"].stringValue())},
                                        {"img_height", row["height"]},
                                        {"is_good", row["is_good"]},
                                        {"good_count", row["likes"]}});
    return captures;
}

}  // namespace service
