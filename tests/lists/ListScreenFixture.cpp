/*
 * Implements ListScreenTest: a loopback server that answers list and ranking POSTs with made-up
 * items, plus helpers that wait, read the parameters sent, find the error panel and scroll tables
 * until all places show. serve decodes each request body with the application's request key,
 * passes its parameters to an answer function and writes the result as JSON. serveSearch and
 * serveRanking build those answers from item() and envelope(), so every value a screen shows can
 * be predicted from its place.
 */
#include "ListScreenFixture.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "core/ui/AttentionView.h"
#include "core/ui/LoadMoreCell.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"

namespace liststest {
namespace {

// Every field is derived from the place. For example, place 3 gives id 1003, is_gross and is_match
// 1 (odd places), user "user 3" and 497 downloads, so downloads fall as the place rises.
kit::Dict item(int place) {
    const int id = kFirstID + place;
    return kit::Dict{{"id", id},
                     {"name", "item " + std::to_string(id)},
                     {"image", "http://127.0.0.1:1/pic/" + std::to_string(id) + ".png"},
                     {"is_gross", place % 2},
                     {"is_match", place % 2},
                     {"img_height", 960},
                     {"user_name", "user " + std::to_string(place)},
                     {"downloads", 500 - place}};
}

// Status 1 leaves message empty; any other status carries two message lines.
kit::Dict envelope(kit::Dict result, int status = 1) {
    kit::Array message;
    if (status != 1) message = kit::Array{"Not now.", "Try later."};
    return kit::Dict{{"status", status}, {"message", message}, {"token_status", 0}, {"mainte", 0},
                     {"result", std::move(result)}};
}

}  // namespace

void ListScreenTest::SetUp() {
    hometest::HomeScreenTest::SetUp();
    // The application is launched after the base setup, so each test starts on the running app.
    launch();
}

void ListScreenTest::serve(const std::string& path, std::function<kit::Dict(const kit::Dict&)> answer, double delay) {
    // The key is read once at registration and captured, because the handler runs later, once per
    // request.
    const std::string key = AppSettings::shared().requestKey();
    server.on("POST", path, [key, answer = std::move(answer), delay](const loopback::RecordedRequest& request) {
        // A body that cannot be read is answered as if no parameters were sent, so the answer
        // function always gets a dictionary.
        const auto wire = service::readRequest(request.body, key);
        loopback::Reply reply{200, kit::json::write(answer(wire ? wire->params : kit::Dict()))};
        reply.delaySeconds = delay;
        return reply;
    });
}

void ListScreenTest::serveSearch(const std::string& path, int total, const std::string& idsKey, int status) {
    serve(path, [total, idsKey, status](const kit::Dict& params) {
        const int limit = params["limit"].intValue();
        // Page 0 or a missing page counts as page 1. With limit 20 and total 135, page 7 holds
        // places 120 to 134 and page 8 holds none; a limit of 0 gives no items.
        const int page = std::max(1, params["page"].intValue());
        kit::Array lists;
        for (int place = (page - 1) * limit; place < std::min(total, page * limit); ++place) lists.push_back(item(place));
        kit::Dict result{{"title", "Found"}, {"lists", std::move(lists)}, {"page", page}, {"count", total}};
        // Any of the three id flags adds, under idsKey, every id from place 0 through the end of
        // this page.
        if (params["isget_iconid"].stringValue() == "1" || params["isget_wpid"].stringValue() == "1" ||
            params["isget_stid"].stringValue() == "1") {
            kit::Array ids;
            for (int place = 0; place < std::min(total, page * limit); ++place) ids.push_back(kFirstID + place);
            result.set(idsKey, std::move(ids));
        }
        return envelope(std::move(result), status);
    });
}

void ListScreenTest::serveRanking(const std::string& path, std::map<std::string, int> placesByScope, double delay) {
    serve(
        path,
        [placesByScope = std::move(placesByScope)](const kit::Dict& params) {
            const auto found = placesByScope.find(params["scope"].stringValue());
            // A scope with no entry answers 50 places.
            const int places = found == placesByScope.end() ? 50 : found->second;
            kit::Array lists;
            for (int place = 0; place < places; ++place) lists.push_back(item(place));
            return envelope(kit::Dict{{"lists", std::move(lists)}});
        },
        delay);
}

std::shared_ptr<kit::NavigationController> ListScreenTest::navigation() const {
    // The Top tab is the tab bar's first view controller; if it is not a navigation controller the
    // cast gives null.
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
}

void ListScreenTest::settle() {
    // EXPECT rather than ASSERT, so a loop that never idles is reported but the test goes on.
    EXPECT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(kit::driver::wait(0.5));
}

std::vector<kit::Dict> ListScreenTest::paramsSentTo(const std::string& path) const {
    std::vector<kit::Dict> sent;
    for (const auto& request : wireRequests(path)) sent.push_back(request.params);
    return sent;
}

std::shared_ptr<AttentionView> ListScreenTest::errorPanel() const {
    // The error panel is found by its tag among the window's direct subviews.
    for (const auto& view : app->window()->subviews())
        if (view->tag() == kErrorPanelTag) return std::dynamic_pointer_cast<AttentionView>(view);
    return nullptr;
}

void ListScreenTest::revealOnce(kit::TableView& table) {
    const int last = table.numberOfRowsInSection(0) - 1;
    table.scrollToRowAtIndexPath({0, last}, kit::TableViewScrollPosition::Bottom, false);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    // Gives the reveal started by reaching the last row a second to finish.
    EXPECT_TRUE(kit::driver::wait(1.0));
}

void ListScreenTest::revealAll(kit::TableView& table, int times) {
    for (int i = 0; i < times; ++i) {
        const int last = table.numberOfRowsInSection(0) - 1;
        table.scrollToRowAtIndexPath({0, last}, kit::TableViewScrollPosition::Bottom, false);
        // Stops as soon as the last row is not a load-more cell, so `times` only bounds a list
        // that keeps offering more. Each pass scrolls first so the last row has a cell to inspect.
        if (!std::dynamic_pointer_cast<LoadMoreCell>(table.cellForRowAtIndexPath({0, last}))) return;
        revealOnce(table);
    }
}

}  // namespace liststest
