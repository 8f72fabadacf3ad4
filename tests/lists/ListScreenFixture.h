#pragma once
// The application launched against a loopback server (see HomeScreenFixture.h) that also answers
// the searches and rankings the list screens ask for, with items made up from the request, and a
// way to open a list screen on the Top tab's navigation stack.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "HomeScreenFixture.h"
#include "ServiceWire.h"
#include "ui/NavigationController.h"

class AttentionView;
namespace kit {
class TableView;
}

namespace liststest {

// Item ids start here: the item at place i of a search or ranking has the id kFirstID + i.
inline constexpr int kFirstID = 1000;

class ListScreenTest : public hometest::HomeScreenTest {
protected:
    void SetUp() override;

    // Answers `path` as a search of `total` items: page p (from 1; "0" is page 1) holds up to
    // "limit" of them, with "title" "Found", and with `idsKey` the ids up to that page when the
    // request carries a flag "1". `status` other than 1 refuses with two message lines.
    void serveSearch(const std::string& path, int total, const std::string& idsKey = "icon_ids", int status = 1);
    // Answers `path` as a ranking with the given number of places per scope (others: 50).
    void serveRanking(const std::string& path, std::map<std::string, int> placesByScope = {}, double delay = 0);
    // Answers `path` after `delay` seconds of real time, by `answer` of the request's parameters.
    void serve(const std::string& path, std::function<kit::Dict(const kit::Dict& params)> answer, double delay = 0);

    // Pushes the screen on the Top tab and lets it load.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::function<void(Screen&)>& configure = {}) {
        auto screen = Screen::create();
        if (configure) configure(*screen);
        navigation()->pushViewController(screen, false);
        settle();
        return screen;
    }
    std::shared_ptr<kit::NavigationController> navigation() const;
    void settle();  // runs the loop until idle, then lets the pushes' animations end
    std::vector<kit::Dict> paramsSentTo(const std::string& path) const;
    std::shared_ptr<AttentionView> errorPanel() const;  // the error panel on the window, if any
    // Scrolls to the last row and lets a reveal run, until no load-more row is left (at most `times`).
    void revealAll(kit::TableView& table, int times = 10);
    void revealOnce(kit::TableView& table);
};

}  // namespace liststest
