/*
 * Reads one comment entry into a UVComment, including the user it answers.
 */
#include "core/UVComment.h"

#include "core/ReplyFields.h"

std::shared_ptr<UVComment> UVComment::fromReply(const kit::Value& entry) {
    using namespace ReplyFields;
    auto comment = std::make_shared<UVComment>();
    comment->setComment_id(id(entry, "id"));
    comment->setComment_num(integer(entry, "num"));
    comment->setUser_id(id(entry, "user_id"));
    comment->setUser_name(text(entry, "user_name"));
    comment->setUser_image(text(entry, "user_image"));
    comment->setDate(text(entry, "date"));
    comment->setDescription(text(entry, "description"));
    const kit::Value& reply = entry["reply"];
    // is_reply is 1 only when "reply" is a dictionary with at least one member. The reply user's
    // fields are read from it regardless of that.
    comment->setIs_reply(reply.isDict() && reply.count() > 0 ? 1 : 0);
    comment->setRep_user_name(text(reply, "user_name"));
    comment->setRep_user_id(id(reply, "user_id"));
    return comment;
}
