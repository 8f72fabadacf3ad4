/*
 * Implements the comment-list fixture's helpers. openList builds the list screen, gives one id to
 * all three item setters, pushes it on the first tab's navigation stack and runs the driver until
 * idle. useRecorder points the app's base URL at a loopback server with canned replies, and sent
 * decodes what the app posted there. addListComment seeds the service store directly, and cellAt
 * puts a row on screen before fetching its cell. sent dereferences recorder, so useRecorder must
 * run before it.
 */
#include "CommentListFixture.h"

#include <gtest/gtest.h>

#include "ServiceWire.h"
#include "core/AppSettings.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "core/ui/UVNavigationController.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace detailtest {

std::shared_ptr<IconCommentListViewController> CommentListTest::openList(int kind, int itemID, bool openInput) {
    // With no app running, opening the third icon's detail screen first creates the tab bar whose
    // first navigation stack the list joins.
    if (!app) open(kThirdIcon);
    auto list = IconCommentListViewController::create();
    list->setCheckFrom(openInput);
    list->setContentsCheck(kind);
    list->setIconID(itemID);
    list->setWallpaperID(itemID);
    list->setStampID(itemID);
    // The dynamic cast yields null if the first tab's root is not a kit::NavigationController.
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
    navigation->pushViewController(list, false);
    // Running until idle lets the list's first "/comment/lists" reply arrive before callers read
    // rows or counts.
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return list;
}

void CommentListTest::useRecorder(kit::Array entries, int count) {
    if (!app) open(kThirdIcon);  // launched against the local service
    recorder = std::make_unique<loopback::TestServer>();
    // A negative count means "the number of entries". useRecorder({a, b}) reports 2, while
    // useRecorder({a}, 5) reports 5 over a single row, so a test can claim more comments than it
    // sends.
    const int total = count < 0 ? static_cast<int>(entries.size()) : count;
    const std::string lists = kit::json::write(kit::Dict{
        {"status", 1},
        {"result", kit::Dict{{"lists", std::move(entries)}, {"count", total}, {"page", 0}}}});
    // The body is built once and captured by value, so each lists request gets the same page,
    // whatever page it asks for.
    recorder->on("POST", "/comment/lists", [lists](const loopback::RecordedRequest&) { return loopback::Reply{200, lists}; });
    for (const char* path : {"/comment/make", "/comment/delete"})
        recorder->on("POST", path, [](const loopback::RecordedRequest&) {
            return loopback::Reply{200, R"({"status":1,"result":{}})"};
        });
    AppSettings::shared().set("api_base_url", recorder->baseURL());
}

std::vector<kit::Dict> CommentListTest::sent(const std::string& path) const {
    std::vector<kit::Dict> params;
    for (const auto& request : recorder->requests()) {
        if (request.path != path) continue;
        // Bodies are decoded with the app's request key. One that does not decode still adds an
        // empty dict, so the result has one entry per matching request.
        const auto wire = service::readRequest(request.body, AppSettings::shared().requestKey());
        params.push_back(wire ? wire->params : kit::Dict());
    }
    return params;
}

long long CommentListTest::addListComment(int itemID, int userID, const std::string& text, double age,
                                          long long answers) {
    // created is the clock minus age, so a larger age makes an older comment.
    const auto id = store->execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                                   {itemID, userID, text, kit::Date::now().timeIntervalSince1970() - age});
    // A nonzero answers is the id of the comment being replied to. The INSERT ... SELECT copies
    // that comment's id and user into the reply row and inserts nothing if no comment has that id.
    if (answers != 0)
        store->execute(
            "INSERT INTO comment_replies (comment_id, reply_to, reply_user_id)"
            " SELECT ?, id, user_id FROM comments WHERE id = ?",
            {id, answers});
    return id;
}

std::shared_ptr<kit::TableViewCell> CommentListTest::cellAt(IconCommentListViewController& list, int row) {
    auto table = list.CommentListTable();
    // Scrolling first puts the row on screen before its cell is asked for. The tests use this to
    // make the list see its last row shown.
    table->scrollToRowAtIndexPath({0, row}, kit::TableViewScrollPosition::Top, false);
    return table->cellForRowAtIndexPath({0, row});
}

}  // namespace detailtest
