#include "Commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>

#include "CommandLine.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/SegmentedControl.h"
#include "ui/TableViewCell.h"

namespace device {
namespace {

namespace driver = kit::driver;
using driver::Result;

// Nothing when the words do not fit the command's usage.
using Reply = std::optional<Outcome>;

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    Reply (*run)(const Arguments& args);
    bool readsWords = true;  // false: the handler reads the text as typed
};

// What a person points at: "#12" is the view with tag 12; anything else, "#12" in quotes too, a text.
driver::Query pointedAt(const Arguments& args) {
    if (args.size() == 1 && !args[0].quoted && args[0].text.starts_with('#'))
        if (const auto tag = wholeNumber(std::string_view(args[0].text).substr(1))) return driver::byTag(*tag);
    return driver::byText(args.textFrom(0));
}

// `act` on each match in turn until one succeeds; else the first match's failure.
Result onFirstMatch(const driver::Query& query, const std::function<Result(const driver::Element&)>& act) {
    const auto matches = driver::findAll(query);
    if (matches.empty()) return Result::failure("no view with " + query.describe() + " on screen");
    Result first;
    for (const auto& match : matches) {
        Result result = act(match);
        if (result) return result;
        if (first) first = std::move(result);
    }
    return first;
}

// A lone unquoted whole number is an index; anything else a title.
template <class Act>
Reply byIndexOrTitle(const Arguments& args, Act act) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 1 && !args[0].quoted)
        if (const auto index = wholeNumber(args[0].text)) return act(*index);
    return act(std::string_view(args.textFrom(0)));
}

// For the commands that take no words.
template <class Act>
Reply bare(const Arguments& args, Act act) {
    if (!args.empty()) return std::nullopt;
    return Outcome(act());
}

Reply tap(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    return driver::tap(pointedAt(args));
}

Reply type(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    if (args.size() >= 2 && args[0].quoted) return driver::type(driver::byText(args[0].text), args.textFrom(1));
    return driver::type(args.textFrom(0));
}

Reply clear(const Arguments& args) {
    if (!args.empty())
        return onFirstMatch(driver::byText(args.textFrom(0)),
                            [](const driver::Element& field) { return driver::clear(field); });
    auto field = kit::FirstResponder::current();
    if (!field) return Result::failure("no field is being edited");
    return driver::clear(driver::Element(field));
}

Result tapRowShowing(const driver::Element& element) {
    for (auto view = element.view; view && !element.isItem(); view = view->superview())
        if (std::dynamic_pointer_cast<kit::TableViewCell>(view)) return driver::tap(driver::Element(view));
    return Result::failure(element.describe() + " is not in a row");
}

Reply row(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 2 && !args[0].quoted && !args[1].quoted) {
        const auto section = wholeNumber(args[0].text);
        const auto row = wholeNumber(args[1].text);
        if (section && row) return driver::selectRow(kit::IndexPath{*section, *row});
    }
    return onFirstMatch(driver::byText(args.textFrom(0)), tapRowShowing);
}

Reply alert(const Arguments& args) {
    return byIndexOrTitle(args, [](auto button) { return driver::pressAlertButton(button); });
}

Reply tab(const Arguments& args) {
    return byIndexOrTitle(args, [](auto tab) { return driver::selectTab(tab); });
}

Reply segment(const Arguments& args) {
    const auto index = args.size() == 1 ? wholeNumber(args[0].text) : std::nullopt;
    if (!index) return std::nullopt;
    auto control = driver::findView<kit::SegmentedControl>(driver::byClass("SegmentedControl"));
    if (!control) return Result::failure("no segmented control on screen");
    return driver::selectSegment(driver::Element(control), *index);
}

Reply scroll(const Arguments& args) {
    const auto dy = args.size() == 1 ? number(args[0].text) : std::nullopt;
    if (!dy) return std::nullopt;
    return driver::scroll(*dy);
}

// The application routes a link of its own scheme itself and answers NO for it: the command then
// stands, and the screen printed after it shows what the link opened.
Reply open(const Arguments& args) {
    if (args.size() != 1) return std::nullopt;
    Result result = driver::openURL(args[0].text);
    const auto url = kit::URL::parse(args[0].text);
    const auto& own = kit::Application::shared().urlSchemes();
    if (!result && url && std::find(own.begin(), own.end(), url->scheme()) != own.end()) return Result::success();
    return result;
}

Reply push(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    const kit::Value payload = kit::json::parse(args.text());
    const kit::Dict* fields = payload.asDict();
    if (!fields) return Result::failure("the payload is not a JSON object: " + args.text());
    return driver::deliverPush(*fields);
}

Reply wait(const Arguments& args) {
    const auto seconds = args.size() == 1 ? number(args[0].text) : std::nullopt;
    if (!seconds || *seconds < 0) return std::nullopt;
    return driver::wait(*seconds);
}

const std::array kCommands{
    Command{"tap", "tap <text> | tap #<tag>", "taps what shows the text, or the view with the tag", tap},
    Command{"type", "type <text> | type \"<field>\" <text>",
            "types into the field being edited, or the one named", type},
    Command{"clear", "clear | clear <field>", "empties the field being edited, or the one named", clear},
    Command{"return", "return", "presses the return key",
            [](const Arguments& args) { return bare(args, driver::pressReturn); }},
    Command{"row", "row <section> <row> | row <text>",
            "selects a row of the first table, or the row showing the text", row},
    Command{"alert", "alert <button title or index>", "presses a button of the alert or sheet in front", alert},
    Command{"back", "back", "the back button of the navigation bar",
            [](const Arguments& args) { return bare(args, driver::goBack); }},
    Command{"tab", "tab <index or title>", "selects a tab of the tab bar", tab},
    Command{"segment", "segment <index>", "selects a segment of the first segmented control", segment},
    Command{"scroll", "scroll <dy>", "drags the first scroll view (positive dy: toward the end)", scroll},
    Command{"pull", "pull", "pulls the first refreshable list down to refresh",
            [](const Arguments& args) { return bare(args, [] { return driver::pullToRefresh(); }); }},
    Command{"open", "open <url>", "another application opens the URL in this one", open},
    Command{"push", "push <json payload>", "a push notification arrives with the payload", push, false},
    Command{"background", "background", "leaves the application for the home screen",
            [](const Arguments& args) { return bare(args, driver::enterBackground); }},
    Command{"foreground", "foreground", "comes back to the application",
            [](const Arguments& args) { return bare(args, driver::enterForeground); }},
    Command{"wait", "wait <seconds>", "lets the seconds pass on the clock", wait},
    Command{"dump", "dump", "prints the screen again",
            [](const Arguments& args) { return bare(args, [] { return Outcome(); }); }},
    Command{"help", "help", "lists the commands",
            [](const Arguments& args) {
                return bare(args, [] {
                    Outcome help;
                    help.text = helpText();
                    return help;
                });
            }},
    Command{"quit", "quit", "ends the session",
            [](const Arguments& args) {
                return bare(args, [] {
                    Outcome quit;
                    quit.quit = true;
                    return quit;
                });
            }},
};

}  // namespace

std::string helpText() {
    std::string text;
    for (const auto& command : kCommands) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-38.*s %.*s\n", static_cast<int>(command.usage.size()),
                      command.usage.data(), static_cast<int>(command.summary.size()), command.summary.data());
        text += line;
    }
    return text;
}

Outcome runCommand(std::string_view line) {
    const auto parsed = CommandLine::parse(line);
    if (parsed.name.empty()) return Result::failure("no command");
    const Command* command = nullptr;
    for (const auto& candidate : kCommands)
        if (candidate.name == parsed.name) command = &candidate;
    if (!command) return Result::failure("unknown command \"" + parsed.name + "\" (\"help\" lists the commands)");

    std::string whyNot;
    const auto args = command->readsWords ? Arguments::split(parsed.rest, &whyNot) : Arguments::whole(parsed.rest);
    if (!args) return Result::failure(whyNot);
    if (auto outcome = command->run(*args)) return std::move(*outcome);
    return Result::failure("usage: " + std::string(command->usage));
}

}  // namespace device
