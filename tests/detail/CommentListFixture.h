#pragma once
// The comment list pushed on the Top tab against the local service, or against a recording
// stand-in whose list replies the test writes (to read the deciphered parameters of each request).
#include <memory>
#include <string>
#include <vector>

#include "DetailScreenFixture.h"
#include "TestServer.h"
#include "detail/IconCommentListViewController.h"
#include "foundation/Value.h"

namespace detailtest {

class CommentListTest : public DetailScreenTest {
protected:
    // Pushes a list of the kind for the item (the id goes to all three setters) and runs until
    // its first reply has come.
    std::shared_ptr<IconCommentListViewController> openList(int kind, int itemID, bool openInput = false);
    // Sends the application's requests to a recording server that answers "/comment/lists" with
    // `entries` ("count" their number unless given) and every other path with status 1.
    void useRecorder(kit::Array entries = {}, int count = -1);
    // The deciphered parameters of the recorder's requests of `path`, oldest first.
    std::vector<kit::Dict> sent(const std::string& path) const;
    // A comment of the service, `age` seconds before the clock; returns its id.
    long long addListComment(int itemID, int userID, const std::string& text, double age, long long answers = 0);

    static std::shared_ptr<kit::TableViewCell> cellAt(IconCommentListViewController& list, int row);

    std::unique_ptr<loopback::TestServer> recorder;
};

}  // namespace detailtest
