/*
 * Picks the next command line for the monkey from what the app shows. next() first drains lines
 * queued by an earlier login choice, then answers "foreground" while the app is in the background.
 * With an alert or dialog in front it chooses only among that one's answers and a wait; otherwise
 * it gathers weighted choices from touchable views, bar items, the navigation and tab bars, the
 * first responder, pending sign-ins, backgrounding, a random link and a login form, and draws one
 * by weight. When the drawn line starts the login, its remaining lines are queued for the
 * following calls.
 */
#include "Actions.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "driver/ScreenDump.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/FirstResponder.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/WebView.h"

namespace monkey {
namespace {

// loginLines turns one name into the mail "<name>@tavelin.test" and the password "<name>1234".
constexpr std::array kSampleAccounts{"demo", "aki", "ben", "chika", "dan", "emi"};
constexpr std::array kLinkCommands{"icon_detail", "wp_detail", "st_detail", "user_detail", "to_guide", "to_faq",
                                   "starting",    "unknown"};
// Passed as text after "wait".
constexpr std::array kWaits{"0.3", "1", "3", "10", "61"};

// weight is what Random::weighted draws by; line is the command as returned.
struct Choice {
    int weight;
    std::string line;
};

// The shell's quoting: inside double quotes, \" and \\ stand for " and \.
std::string quoted(std::string_view text) {
    // For example, a"b becomes "a\"b" and a\b becomes "a\\b".
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// "" when the view has no handle; callers skip such views.
std::string handle(const kit::View& view) {
    const auto number = kit::driver::handleOf(view);
    return number ? kit::driver::handleText(*number) : std::string();
}

std::string randomLink(Random& random) {
    const std::string command = kLinkCommands[random.below(kLinkCommands.size())];
    const std::string id = random.chance(80) ? std::to_string(random.below(40)) : "-1";
    return "open tavelin://a/" + command + "?id=" + id;
}

// The lines that answer the alert or the dialog in front; none when neither is.
std::vector<Choice> answers(const kit::Dict& screen) {
    std::vector<Choice> out;
    // Only the first alert counts: each of its buttons becomes "alert <index>" at weight 10, and
    // an alert hides any dialog even when it has no buttons.
    if (const kit::Array* alerts = screen["alerts"].asArray(); alerts && !alerts->empty()) {
        if (const kit::Array* buttons = (*alerts)[0]["buttons"].asArray())
            for (const auto& button : *buttons) out.push_back({10, "alert " + std::to_string(button["index"].intValue())});
        return out;
    }
    // A dialog of any other kind, or none, adds no lines.
    const std::string kind = screen["dialog"]["kind"].stringValue();
    if (kind == "mail composer") {
        for (const char* how : {"send", "save", "cancel", "fail"}) out.push_back({5, std::string("mail ") + how});
    } else if (kind == "open-in menu") {
        out.push_back({5, "openin dismiss"});
    } else if (kind == "people picker") {
        for (const char* line : {"person 0", "person 2", "person phone 0", "person email 0", "person cancel"})
            out.push_back({5, line});
    } else if (kind == "image picker") {
        for (const char* line : {"picture", "picture 2000x300", "picture cancel"}) out.push_back({5, line});
    }
    return out;
}

// Typing the sample account's mail and password into the login form on screen, if one is.
std::vector<std::string> loginLines(Random& random, const std::vector<std::shared_ptr<kit::TextField>>& fields) {
    // The first secure field becomes the password and the first other field the mail; without
    // both, or without handles for both, there are no lines.
    std::shared_ptr<kit::TextField> mail, password;
    for (const auto& field : fields) {
        auto& slot = field->isSecureTextEntry() ? password : mail;
        if (!slot) slot = field;
    }
    if (!mail || !password || handle(*mail).empty() || handle(*password).empty()) return {};
    const std::string name = kSampleAccounts[random.below(kSampleAccounts.size())];
    return {"clear " + handle(*mail), "type " + handle(*mail) + " " + quoted(name + "@tavelin.test"),
            "clear " + handle(*password), "type " + handle(*password) + " " + quoted(name + "1234"), "return"};
}

// choices must not be empty; next always adds a wait before drawing.
std::string chosen(Random& random, const std::vector<Choice>& choices) {
    std::vector<int> weights;
    for (const auto& choice : choices) weights.push_back(choice.weight);
    return choices[random.weighted(weights)].line;
}

}  // namespace

// Draws one of four kinds: a plain word, an emoji before a plain word, one kHostile string, or 200
// to 2199 copies of one lowercase letter; the result always comes back quoted for the shell.
std::string randomText(Random& random) {
    static const std::vector<std::string> kPlain{"hello", "Nice icon!", "a", "12345", "demo@tavelin.test", " "};
    static const std::vector<std::string> kEmoji{"\xF0\x9F\x98\x80", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                                                 "\xE2\x9D\xA4\xEF\xB8\x8F", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"};
    static const std::vector<std::string> kHostile{
        "\x01\x02\x1b[31m", "\xE2\x80\xAE" "abc" "\xE2\x80\xAC", "\"'`;--", "<script>alert(1)</script>",
        "%s%n%x", "\xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "a\tb\rc", "\xEF\xBB\xBF", "\\\\"};
    std::string text;
    switch (random.below(4)) {
        case 0: text = random.pick(kPlain); break;
        case 1: text = random.pick(kEmoji) + random.pick(kPlain); break;
        case 2: text = random.pick(kHostile); break;
        default: text = std::string(200 + random.below(2000), static_cast<char>('a' + random.below(26))); break;
    }
    return quoted(text);
}

std::string Actions::next(Random& random) {
    // Queued lines come before anything else, so the five login lines run back to back.
    if (!queued_.empty()) {
        std::string line = std::move(queued_.front());
        queued_.pop_front();
        return line;
    }
    // A backgrounded app is offered nothing else.
    if (kit::Application::shared().applicationState() == kit::ApplicationState::Background) return "foreground";

    const kit::Dict screen = kit::driver::dumpScreen();
    std::vector<Choice> choices = answers(screen);
    choices.push_back({2, std::string("wait ") + kWaits[random.below(kWaits.size())]});
    // An alert or dialog adds at least one answer to the wait, so a size above one means the front
    // alert or dialog decides the choice.
    if (choices.size() > 1) return chosen(random, choices);  // only the alert or dialog takes touches

    const auto front = kit::driver::FrontScreen::current();
    std::vector<std::shared_ptr<kit::TextField>> fields;
    // Bar items are tapped by title; a view needs a handle and no reason from whyUntouchable, or
    // it is skipped.
    for (const auto& element : front.elements()) {
        if (element.isItem()) {
            if (const std::string title = element.item->title(); !title.empty()) choices.push_back({3, "tap " + title});
            continue;
        }
        const kit::View& view = *element.view;
        const std::string mark = handle(view);
        if (mark.empty() || !front.whyUntouchable(view).empty()) continue;
        // Controls and table cells weigh 4 against 1 for other views.
        const bool control = dynamic_cast<const kit::Control*>(&view) || dynamic_cast<const kit::TableViewCell*>(&view);
        choices.push_back({control ? 4 : 1, "tap " + mark});
        if (auto field = std::dynamic_pointer_cast<kit::TextField>(element.view)) fields.push_back(field);
        if (const auto* segments = dynamic_cast<const kit::SegmentedControl*>(&view)) {
            // At least one, so random.below never gets zero.
            const auto count = static_cast<std::size_t>(std::max(segments->numberOfSegments(), 1));
            choices.push_back({3, "segment " + mark + " " + std::to_string(random.below(count))});
        }
        if (const auto* page = dynamic_cast<const kit::WebView*>(&view); page && page->isLoading()) {
            choices.push_back({4, "load " + mark + " finish"});
            choices.push_back({2, "load " + mark + " fail"});
        }
        if (dynamic_cast<const kit::ScrollView*>(&view)) {
            // From -600 up to 1799.
            const int dy = static_cast<int>(random.below(2400)) - 600;
            choices.push_back({2, "scroll " + mark + " " + std::to_string(dy)});
            choices.push_back({1, "pull " + mark});
        }
    }
    if (!screen["navigationBar"]["back"].isNull()) choices.push_back({6, "back"});
    if (const kit::Array* tabs = screen["tabBar"]["items"].asArray())
        for (std::size_t i = 0; i < tabs->size(); ++i) choices.push_back({1, "tab " + std::to_string(i)});
    if (kit::FirstResponder::current()) {
        choices.push_back({8, "type " + randomText(random)});
        choices.push_back({2, "clear"});
        choices.push_back({3, "return"});
        choices.push_back({1, "delete 3"});
    }
    if (FacebookManager::sharedManager().isSigningIn()) choices.push_back({6, "browser"});
    // Each network waiting for sign-in gets an "ok" line with a token between 90 and 99, plus
    // "fail" and "cancel".
    for (const std::string_view network : kSocialNetworks) {
        if (!socialSignInWaiting(network)) continue;
        const std::string signIn = "signin " + std::string(network);
        choices.push_back({4, signIn + " ok 9" + std::to_string(random.below(10)) + " Monkey token"});
        choices.push_back({2, signIn + " fail"});
        choices.push_back({2, signIn + " cancel"});
    }
    choices.push_back({1, "background"});
    choices.push_back({1, randomLink(random)});
    const auto login = loginLines(random, fields);
    // Only the first login line competes, at weight 10.
    if (!login.empty()) choices.push_back({10, login.front()});

    std::string line = chosen(random, choices);
    // When that line is drawn, the other four are queued for the next calls.
    if (!login.empty() && line == login.front()) queued_.assign(login.begin() + 1, login.end());
    return line;
}

}  // namespace monkey
