/*
 * Drives AdcropsListController through its static answer hook: setAnswer fixes what the next
 * request yields, either a list of entries or an Error, and resetAnswer in TearDown clears it. A
 * request never answers inside requestDataList; the Receiver hears on a later RunLoop turn,
 * through dataListLoaded or dataListFailed. Receiver copies the store IDs at the moment it is
 * told, so the tests can compare what it saw with dataList afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "services/AdcropsListController.h"
#include "support/SandboxFixture.h"

namespace {

using kit::AdcropsListController;

struct Receiver : kit::AdcropsListReceiver {
    // Counts successful loads only; a failure is kept separately and leaves this at zero.
    int loaded = 0;
    std::vector<std::string> storeIds;
    std::optional<kit::Error> failure;
    void dataListLoaded(AdcropsListController& controller) override {
        ++loaded;
        for (const auto& entry : controller.dataList()) storeIds.push_back(entry.storeId);
    }
    void dataListFailed(AdcropsListController&, const kit::Error& error) override { failure = error; }
};

class AdcropsListControllerTest : public support::SandboxTest {
protected:
    void TearDown() override {
        AdcropsListController::resetAnswer();
        support::SandboxTest::TearDown();
    }
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(AdcropsListControllerTest, TheListArrivesOnALaterTurn) {
    AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        {"11", "500000001", "Game", "http://img.example/1.png", "http://link.example/1", 0, "Free game"},
        {"12", "500000002", "Tool", "http://img.example/2.png", "http://link.example/2", 1.99, ""},
    });
    auto controller = AdcropsListController::create({}, receiver);
    controller->requestDataList();
    // Nothing yet: the list is handed over only when the run loop turns.
    EXPECT_EQ(receiver->loaded, 0);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(receiver->loaded, 1);
    EXPECT_EQ(receiver->storeIds, (std::vector<std::string>{"500000001", "500000002"}));
    // The second entry's price of 1.99 comes back unrounded through dataList.
    EXPECT_DOUBLE_EQ(controller->dataList()[1].price, 1.99);
}

TEST_F(AdcropsListControllerTest, WithNothingSetTheListIsEmpty) {
    auto controller = AdcropsListController::create({}, receiver);
    controller->requestDataList();
    kit::RunLoop::main().runUntilIdle();
    // With no answer set, the request still counts as one load, of an empty list, not as a
    // failure.
    EXPECT_EQ(receiver->loaded, 1);
    EXPECT_TRUE(controller->dataList().empty());
}

TEST_F(AdcropsListControllerTest, AFailureIsAnsweredWithItsError) {
    auto controller = AdcropsListController::create({}, receiver);
    controller->requestDataList();
    AdcropsListController::setAnswer(kit::Error{"NSURLErrorDomain", -1009, "The Internet connection appears to be offline."});
    kit::RunLoop::main().runUntilIdle();  // the answer is read when it comes
    ASSERT_TRUE(receiver->failure);
    // The error code set after the request is the one that arrives, and dataListLoaded is never
    // called.
    EXPECT_EQ(receiver->failure->code, -1009);
    EXPECT_EQ(receiver->loaded, 0);
}

TEST_F(AdcropsListControllerTest, AGoneControllerOrReceiverHearsNothing) {
    auto controller = AdcropsListController::create({}, receiver);
    controller->requestDataList();
    // The controller is dropped before the turn, so its receiver hears nothing.
    controller.reset();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(receiver->loaded, 0);

    // The receiver here is a temporary that dies at once; the turn must still run, and the
    // controller's list stays empty.
    auto orphan = AdcropsListController::create({}, std::make_shared<Receiver>());
    orphan->requestDataList();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(orphan->dataList().empty());
}

}  // namespace
