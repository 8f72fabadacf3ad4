/*
 * Checks the notification center's delivery rules through a fixture that owns one center and a
 * shared log of "name:tag" strings, so each test can compare that log against the exact order of
 * deliveries it expects. listen() registers a closure on behalf of an observer, optionally
 * filtered by sender. The cases cover matching by name and by sender, and registrations whose
 * observer or sender has died, which stop counting without any explicit removal. They also cover
 * removal at several levels of detail and changes made while a post is still walking its list:
 * removal, destruction, addition and reentrant posts.
 */
#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using kit::Notification;
using kit::NotificationCenter;

// An observer that records what it heard as "name:tag".
class Listener : public kit::Object {
public:
    explicit Listener(std::string tag = "") : tag(std::move(tag)) {}
    // With an empty tag only the name is logged, e.g. "ping"; a Listener built with tag "m" logs
    // "ping:m".
    void heard(const Notification& n) { log.push_back(n.name + (tag.empty() ? "" : ":" + tag)); }
    std::string tag;
    std::vector<std::string> log;
};

// Only its identity matters: instances serve as the object a post carries and as the sender a
// registration filters on.
class Sender : public kit::Object {};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> log;  // shared record of the handlers registered by listen()

    // The closure copies tag, so each registration logs its own label, and captures this, so it
    // writes to the fixture's log rather than to the observer's. The default nullptr sender means
    // the registration matches posts from any sender, including posts with none.
    void listen(const std::shared_ptr<kit::Object>& observer, const std::string& name, const std::string& tag,
                const kit::ObjectRef& sender = nullptr) {
        center.addObserver(observer, name, [this, tag](const Notification& n) { log.push_back(n.name + ":" + tag); },
                           sender);
    }
};

// Both "ping" handlers run in the order they were added; the "pong" registration is never reached
// because names must match exactly.
TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrderWithObjectAndUserInfo) {
    auto listener = std::make_shared<Listener>();
    auto sender = std::make_shared<Sender>();
    kit::ObjectRef seenObject;
    kit::Dict seenInfo;
    listen(listener, "ping", "first");
    center.addObserver(listener, "ping", [&](const Notification& n) {
        log.push_back("second");
        seenObject = n.object;
        seenInfo = n.userInfo;
    });
    listen(listener, "pong", "other");
    center.post("ping", sender, kit::Dict{{"count", 2}});
    EXPECT_EQ(log, (std::vector<std::string>{"ping:first", "second"}));
    EXPECT_EQ(seenObject, sender);
    EXPECT_EQ(seenInfo["count"].integerValue(), 2);
}

// The member-function overload calls heard on the observer itself, so the entry lands in
// listener->log and not in the fixture's log.
TEST_F(NotificationCenterTest, MemberFunctionObserver) {
    auto listener = std::make_shared<Listener>("m");
    center.addObserver(listener, &Listener::heard, "ping");
    center.post("ping");
    EXPECT_EQ(listener->log, (std::vector<std::string>{"ping:m"}));
}

// Trace: the post from a matches "fromA" and "any"; the post from b matches only "any"; the post
// with no sender also matches only "any". That gives four entries, with "fromA" first because it
// was registered first.
TEST_F(NotificationCenterTest, SenderFilterHearsOnlyThatSender) {
    auto listener = std::make_shared<Listener>();
    auto a = std::make_shared<Sender>();
    auto b = std::make_shared<Sender>();
    listen(listener, "ping", "fromA", a);
    listen(listener, "ping", "any");
    center.post("ping", a);
    center.post("ping", b);
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"ping:fromA", "ping:any", "ping:any", "ping:any"}));
}

TEST_F(NotificationCenterTest, RegistrationWhoseSenderDiedNeverMatches) {
    auto listener = std::make_shared<Listener>();
    auto sender = std::make_shared<Sender>();
    listen(listener, "ping", "fromSender", sender);
    // observerCount already leaves out a registration whose sender has died, before any post has
    // swept it.
    EXPECT_EQ(center.observerCount("ping"), 1u);
    sender.reset();
    EXPECT_EQ(center.observerCount("ping"), 0u);
    center.post("ping");
    // A fresh Sender is a different object, so it does not revive the dead filter.
    center.post("ping", std::make_shared<Sender>());
    EXPECT_TRUE(log.empty());
}

// A long-lived screen registers for each of its requests; the requests end. Their registrations go
// at the next post, or while registering once they could double the list, so neither the list
// nor the cost of a post grows with the requests made.
TEST_F(NotificationCenterTest, RegistrationsOfDeadSendersAreDropped) {
    auto screen = std::make_shared<Listener>();
    auto running = std::make_shared<Sender>();
    listen(screen, "finished", "running", running);
    // Each temporary Sender is destroyed at the end of its full expression, so every one of these
    // registrations is dead as soon as it is made.
    for (int request = 0; request < 1000; ++request) listen(screen, "finished", "ended", std::make_shared<Sender>());
    EXPECT_LT(center.registrationCount(), 200u);

    for (int request = 0; request < 10; ++request) listen(screen, "finished", "ended", std::make_shared<Sender>());
    center.post("finished", running);
    // Only the "running" registration survives the sweep done by the post.
    EXPECT_EQ(center.registrationCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"finished:running"}));
}

TEST_F(NotificationCenterTest, ADeadRegistrationMetMidPostIsDroppedAfterTheOutermostPost) {
    auto listener = std::make_shared<Listener>();
    auto sender = std::make_shared<Sender>();
    listen(listener, "ping", "dies", sender);
    center.addObserver(listener, "outer", [&](const Notification&) {
        sender.reset();
        center.post("inner");  // sweeps nothing while the outer post walks the list
        log.push_back("inner posted");
    });
    listen(listener, "outer", "after");
    center.post("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"inner posted", "outer:after"}));
    // Two remain, the outer closure and "after"; the "dies" entry is gone once the outer post has
    // ended.
    EXPECT_EQ(center.registrationCount(), 2u);
}

TEST_F(NotificationCenterTest, DestroyedObserverIsNeverCalled) {
    auto listener = std::make_shared<Listener>();
    auto keeper = std::make_shared<Listener>();
    listen(listener, "ping", "gone");
    listen(keeper, "ping", "kept");
    EXPECT_EQ(center.observerCount("ping"), 2u);
    // Dropping the only shared_ptr shows the center does not keep observers alive; the count falls
    // at once.
    listener.reset();
    EXPECT_EQ(center.observerCount("ping"), 1u);
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"ping:kept"}));
}

TEST_F(NotificationCenterTest, ObserverThatIsAlreadyGoneIsNotRegistered) {
    // The temporary Listener dies at the end of this statement, so the weak_ptr is already expired
    // when it is handed to addObserver.
    std::weak_ptr<kit::Object> gone = std::make_shared<Listener>();
    center.addObserver(gone, "ping", [&](const Notification&) { log.push_back("called"); });
    center.post("ping");
    EXPECT_EQ(center.observerCount("ping"), 0u);
    EXPECT_TRUE(log.empty());
}

// Each case builds a fresh center with four registrations, applies one removal, then posts ping
// from a, ping with no sender, and pong. With nothing removed that yields any, fromA and other,
// then any and other, then pong:any. Removal takes raw pointers, so observers and senders are
// matched by identity. Passing nullptr as the sender removes both ping registrations of the
// observer, not only the one that listens to any sender.
TEST_F(NotificationCenterTest, RemovalVariants) {
    using Remove = std::function<void(NotificationCenter&, const kit::Object*, const kit::Object*)>;
    struct Case {
        const char* what;
        Remove remove;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto, auto) {},
         {"ping:any", "ping:fromA", "ping:other", "ping:any", "ping:other", "pong:any"}},
        {"observer", [](auto& c, auto o, auto) { c.removeObserver(o); }, {"ping:other", "ping:other"}},
        {"observer+name", [](auto& c, auto o, auto) { c.removeObserver(o, "ping"); },
         {"ping:other", "ping:other", "pong:any"}},
        {"observer+name+sender", [](auto& c, auto o, auto a) { c.removeObserver(o, "ping", a); },
         {"ping:any", "ping:other", "ping:any", "ping:other", "pong:any"}},
        {"observer+name+any sender", [](auto& c, auto o, auto) { c.removeObserver(o, "ping", nullptr); },
         {"ping:other", "ping:other", "pong:any"}},
        {"a name never registered", [](auto& c, auto o, auto) { c.removeObserver(o, "pang"); },
         {"ping:any", "ping:fromA", "ping:other", "ping:any", "ping:other", "pong:any"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NotificationCenter local;
        std::vector<std::string> heard;
        // Each handler copies its tag but shares the case's heard vector by reference.
        auto record = [&heard](std::string tag) {
            return [&heard, tag](const Notification& n) { heard.push_back(n.name + ":" + tag); };
        };
        auto observer = std::make_shared<Listener>();
        auto other = std::make_shared<Listener>();
        auto a = std::make_shared<Sender>();
        local.addObserver(observer, "ping", record("any"));
        local.addObserver(observer, "ping", record("fromA"), a);
        local.addObserver(other, "ping", record("other"));
        local.addObserver(observer, "pong", record("any"));
        c.remove(local, observer.get(), a.get());
        local.post("ping", a);
        local.post("ping");
        local.post("pong");
        EXPECT_EQ(heard, c.heard);
    }
}

// The handler removes its own observer during the first post, so the second post finds no
// registration.
TEST_F(NotificationCenterTest, HandlerRemovingItselfIsCalledOnce) {
    auto listener = std::make_shared<Listener>();
    center.addObserver(listener, "ping", [&](const Notification&) {
        log.push_back("self");
        center.removeObserver(listener.get());
    });
    center.post("ping");
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    EXPECT_EQ(center.observerCount("ping"), 0u);
}

// second was registered when the post began, but removing it from first's handler stops its
// delivery in that same post.
TEST_F(NotificationCenterTest, ObserverRemovedMidPostIsSkipped) {
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    center.addObserver(first, "ping", [&](const Notification&) {
        log.push_back("first");
        center.removeObserver(second.get(), "ping");
    });
    listen(second, "ping", "second");
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, ObserverDestroyedMidPostIsSkipped) {
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    center.addObserver(first, "ping", [&](const Notification&) {
        log.push_back("first");
        second.reset();
    });
    listen(second, "ping", "second");
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Only first's registration still counts once second has been destroyed.
    EXPECT_EQ(center.observerCount("ping"), 1u);
}

TEST_F(NotificationCenterTest, ObserverAddedMidPostHearsOnlyLaterPosts) {
    auto first = std::make_shared<Listener>();
    auto late = std::make_shared<Listener>();
    center.addObserver(first, "ping", [&](const Notification&) {
        log.push_back("first");
        // The count guard adds late only during the first post. The registration does not join
        // that post, so late is heard only in the second post, after first.
        if (center.observerCount("ping") == 1) listen(late, "ping", "late");
    });
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    center.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "ping:late"}));
}

// The inner post is delivered completely inside the outer handler, before the outer post goes on
// to "after".
TEST_F(NotificationCenterTest, ReentrantPostIsDeliveredInPlace) {
    auto listener = std::make_shared<Listener>();
    center.addObserver(listener, "outer", [&](const Notification&) {
        log.push_back("outer begins");
        center.post("inner");
        log.push_back("outer ends");
    });
    listen(listener, "inner", "heard");
    listen(listener, "outer", "after");
    center.post("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner:heard", "outer ends", "outer:after"}));
}

}  // namespace
