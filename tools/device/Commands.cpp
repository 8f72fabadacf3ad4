/*
 * Runs one shell line against the application: the line is split into a command name and the rest,
 * the name is looked up in one table, and the rest goes to that command's handler either as words
 * or as the text as typed. A handler returns nothing when the words do not fit its usage, and
 * runCommand then fails with the usage line. Handlers name views by a mark (@handle, #tag), by
 * shown text or by class, and act through the driver, often trying each match in turn.
 * Settings-like commands answer with a line that is printed in place of the screen, and helpText
 * prints the same table.
 */
#include "Commands.h"

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "CommandLine.h"
#include "Shots.h"
#include "TencentWeiboService.h"
#include "driver/Browser.h"
#include "driver/DeviceSettings.h"
#include "driver/Dialogs.h"
#include "driver/Find.h"
#include "driver/Handles.h"
#include "driver/Scrolling.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "foundation/AsciiCase.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "social/SocialSignIn.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/ImagePickerController.h"
#include "ui/Pasteboard.h"
#include "ui/PickerView.h"
#include "ui/SegmentedControl.h"
#include "ui/TableViewCell.h"

namespace device {
namespace {

namespace driver = kit::driver;
using driver::Result;

// Nothing when the words do not fit the command's usage.
using Reply = std::optional<Outcome>;

// Each side of a sample picture must lie in 1…4096, so "5000x10" is a usage error and not a failed
// pick.
constexpr int kLargestPicture = 4096;
// The size `picture` uses with no words, parsed by samplePicture as width 640 and height 960.
constexpr std::string_view kSamplePicture = "640x960";
// Used by `location` when only latitude and longitude are given.
constexpr double kDefaultFixAccuracy = 65;  // metres, as a phone's fix outdoors

// One row of kCommands; its usage and summary are also the lines helpText prints.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    // Returns nullopt for words that do not fit, which runCommand turns into "usage: …"; any
    // failure to act comes back inside the Outcome.
    Reply (*run)(const Arguments& args);
    // When false, runCommand passes Arguments::whole, so quotes and spacing reach the handler
    // untouched (push needs this for JSON).
    bool readsWords = true;  // false: the handler reads the text as typed
};

// A view named by a mark: "@17" is the view the dump shows with that handle, "#12" the view with
// tag 12. Quoted words are never marks.
std::optional<driver::Query> marked(const Word& word) {
    // A quoted "@17" or "#12" is treated as plain text, which lets a person tap a label that looks
    // like a mark.
    if (word.quoted) return std::nullopt;
    // A word that is a handle always wins over the tag form.
    if (const auto handle = driver::parseHandle(word.text)) return driver::byHandle(*handle);
    if (word.text.starts_with('#'))
        if (const auto tag = wholeNumber(std::string_view(word.text).substr(1))) return driver::byTag(*tag);
    return std::nullopt;
}

// What a person points at: a lone mark, else the text.
driver::Query pointedAt(const Arguments& args) {
    // Only a single word can be a mark; "@17 next" is looked up as the text "@17 next".
    if (args.size() == 1)
        if (auto query = marked(args[0])) return *query;
    // Several words are joined back from the first word onward as the person typed them.
    return driver::byText(args.textFrom(0));
}

// A view named by a mark or, for the commands that name containers, by its class ("ScrollView").
driver::Query markedOrClass(const Word& word) {
    // Anything that is not a mark is taken as a class name, so a misspelt class simply matches no
    // view.
    if (auto query = marked(word)) return *query;
    return driver::byClass(word.text);
}

// `act` on each match in turn until one succeeds; else the first match's failure.
Result onFirstMatch(const driver::Query& query, const std::function<Result(const driver::Element&)>& act) {
    // Every match is collected first, so `act` may change the screen without disturbing the list
    // being walked.
    const auto matches = driver::findAll(query);
    // The failure names the query so the person can see what was searched for.
    if (matches.empty()) return Result::failure("no view with " + query.describe() + " on screen");
    Result first;
    for (const auto& match : matches) {
        Result result = act(match);
        // The first success ends the walk; later matches are not touched.
        if (result) return result;
        if (first) first = std::move(result);
    }
    return first;
}

// A lone unquoted whole number is an index; anything else a title.
template <class Act>
Reply byIndexOrTitle(const Arguments& args, Act act) {
    if (args.empty()) return std::nullopt;
    // "alert 1" presses the button at index 1, while "alert \"1\"" presses the button titled 1.
    if (args.size() == 1 && !args[0].quoted)
        if (const auto index = wholeNumber(args[0].text)) return act(*index);
    // Several words make one title, e.g. "tab My Page".
    return act(std::string_view(args.textFrom(0)));
}

// For the commands that take no words.
template <class Act>
Reply bare(const Arguments& args, Act act) {
    // Extra words make the command a usage error rather than being ignored.
    if (!args.empty()) return std::nullopt;
    return Outcome(act());
}

// A text that no view shows names a control by its accessibility label (a button with only a picture).
Reply tap(const Arguments& args) {
    // A bare "tap" is a usage error.
    if (args.empty()) return std::nullopt;
    driver::Query query = pointedAt(args);
    if (query.kind == driver::Query::Kind::Text && driver::findAll(query).empty())
        if (auto labelled = driver::byAccessibilityLabel(query.text); !driver::findAll(labelled).empty()) query = labelled;
    return driver::tap(query);
}

Reply deleteBackward(const Arguments& args) {
    // At most one unquoted word, the count.
    if (args.size() > 1 || (args.size() == 1 && args[0].quoted)) return std::nullopt;
    // No word means one press; "delete 3" means three.
    const auto times = args.empty() ? std::optional<int>(1) : wholeNumber(args[0].text);
    // Zero, negative or non-numeric counts are usage errors, not no-ops.
    if (!times || *times < 1) return std::nullopt;
    return driver::deleteBackward(*times);
}

// The field named by the words before the index-th: one quoted word, or unquoted words as typed.
std::shared_ptr<kit::View> fieldNamedBy(const Arguments& args, std::size_t index) {
    // With index 1 a quoted first word is the whole field name, spaces included.
    if (index == 1 && args[0].quoted) return driver::fieldNamed(args[0].text);
    // Apart from that case, a quoted word among the name words rules the split out, since a field
    // name is either one quoted word or plain words.
    for (std::size_t i = 0; i < index; ++i)
        if (args[i].quoted) return nullptr;
    // The name is cut from the raw line up to where the index-th word begins, so the spacing typed
    // between name words is kept.
    std::string name = args.text().substr(0, args[index].begin);
    // Trailing spaces and tabs before the text are trimmed; when find_last_not_of gives npos, npos
    // + 1 wraps to 0 and the whole name is erased.
    name.erase(name.find_last_not_of(" \t") + 1);
    return driver::fieldNamed(name);
}

// type <text> | type <field> <text>: the field is a mark, or named by its placeholder or label
// (quoted when it has spaces, or the longest run of first words that names one). A first word that
// names no field starts the text only when the field being edited is the only one on screen.
Reply type(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // A single word is typed into whichever field is being edited.
    if (args.size() == 1) return driver::type(args.textFrom(0));
    // A marked first word names the field directly, and the rest is the text.
    if (const auto query = marked(args[0])) return driver::type(*query, args.textFrom(1));
    // Longest name first: for "type first name Ann" the name "first name" with text "Ann" is tried
    // before the name "first" with text "name Ann". The loop stops after index 1 because index is
    // unsigned and the test fails once it reaches 0.
    for (std::size_t index = args.size() - 1; index >= 1; --index)
        if (auto field = fieldNamedBy(args, index)) return driver::type(driver::Element(field), args.textFrom(index));
    // Every failure below lists the fields on screen so the person can retry with a correct name.
    const std::string fields = " (its fields: " + driver::fieldNames() + ")";
    if (args[0].quoted) return Result::failure("no field named \"" + args[0].text + "\" on screen" + fields);
    // A first word that names no field can only start the text when some field is being edited.
    if (!kit::FirstResponder::current())
        return Result::failure("no field is being edited, and \"" + args[0].text + "\" names none on screen" + fields);
    // With several inputs on screen, an unknown first word is more likely a misnamed field than
    // text, so it fails instead of typing.
    if (driver::textInputs().size() > 1)
        return Result::failure("\"" + args[0].text + "\" names no field on screen" + fields +
                               "; to type it into the field being edited, quote the whole text");
    // Only one input, so the whole text, first word included, goes into the field being edited.
    return driver::type(args.textFrom(0));
}

Reply clear(const Arguments& args) {
    if (!args.empty())
        return onFirstMatch(pointedAt(args), [](const driver::Element& field) { return driver::clear(field); });
    auto field = kit::FirstResponder::current();
    // A bare "clear" needs a field that is being edited.
    if (!field) return Result::failure("no field is being edited");
    return driver::clear(driver::Element(field));
}

Result tapRowShowing(const driver::Element& element) {
    // Walks from the element's own view up the superview chain and taps the nearest TableViewCell,
    // which is the view itself if it is a cell.
    for (auto view = element.view; view && !element.isItem(); view = view->superview())
        if (std::dynamic_pointer_cast<kit::TableViewCell>(view)) return driver::tap(driver::Element(view));
    return Result::failure(element.describe() + " is not in a row");
}

Reply row(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // Exactly two unquoted words that are both whole numbers form a section and row, e.g. "row 0
    // 3".
    if (args.size() == 2 && !args[0].quoted && !args[1].quoted) {
        const auto section = wholeNumber(args[0].text);
        const auto row = wholeNumber(args[1].text);
        // If either word is not a number, as in "row 1 a", the words fall through and are taken as
        // text.
        if (section && row) return driver::selectRow(kit::IndexPath{*section, *row});
    }
    // The row is found by what it shows, and the first match inside a row is tapped.
    return onFirstMatch(pointedAt(args), tapRowShowing);
}

Reply alert(const Arguments& args) {
    return byIndexOrTitle(args, [](auto button) { return driver::pressAlertButton(button); });
}

Reply tab(const Arguments& args) {
    return byIndexOrTitle(args, [](auto tab) { return driver::selectTab(tab); });
}

Reply segment(const Arguments& args) {
    if (args.empty() || args.size() > 2) return std::nullopt;
    // The index is always the last word: "segment 2" or "segment @5 2".
    const auto index = wholeNumber(args[args.size() - 1].text);
    if (!index) return std::nullopt;
    if (args.size() == 2)
        return onFirstMatch(markedOrClass(args[0]),
                            [&](const driver::Element& found) { return driver::selectSegment(found, *index); });
    // With no view named, the first segmented control found is used.
    auto control = driver::findView<kit::SegmentedControl>(driver::byClass("SegmentedControl"));
    if (!control) return Result::failure("no segmented control on screen");
    return driver::selectSegment(driver::Element(control), *index);
}

// spin <row> | spin <view> <row>
Reply spin(const Arguments& args) {
    if (args.empty() || args.size() > 2) return std::nullopt;
    // As with segment, the row is the last word and an optional view comes before it.
    const auto row = wholeNumber(args[args.size() - 1].text);
    if (!row) return std::nullopt;
    if (args.size() == 2)
        return onFirstMatch(markedOrClass(args[0]),
                            [&](const driver::Element& found) { return driver::spinPicker(found, *row); });
    // With no view named, the first picker found is used.
    auto picker = driver::findView<kit::PickerView>(driver::byClass("PickerView"));
    if (!picker) return Result::failure("no picker on screen");
    return driver::spinPicker(driver::Element(picker), *row);
}

// scroll <dy> | scroll <view> <dy> | scroll <view> <dx> <dy>
Reply scroll(const Arguments& args) {
    if (args.empty() || args.size() > 3) return std::nullopt;
    // dx defaults to 0, so "scroll TableView 300" drags by Point{0, 300}.
    std::optional<double> dx = 0;
    const std::optional<double> dy = number(args[args.size() - 1].text);
    // Only the three-word form reads dx, taken from the middle word.
    if (args.size() == 3) dx = number(args[1].text);
    if (!dx || !dy) return std::nullopt;
    // A lone number scrolls the first scroll view the driver picks.
    if (args.size() == 1) return driver::scroll(*dy);
    return onFirstMatch(markedOrClass(args[0]),
                        [&](const driver::Element& found) { return driver::scroll(found, kit::Point{*dx, *dy}); });
}

Reply pull(const Arguments& args) {
    if (args.size() > 1) return std::nullopt;
    // No view named leaves the choice of list to the driver.
    if (args.empty()) return driver::pullToRefresh();
    return onFirstMatch(markedOrClass(args[0]),
                        [](const driver::Element& found) { return driver::pullToRefresh(found); });
}

Reply link(const Arguments& args) {
    // A single word is the URL, followed in the first web view.
    if (args.size() == 1) return driver::clickLink(args[0].text);
    if (args.size() != 2) return std::nullopt;
    return onFirstMatch(markedOrClass(args[0]),
                        [&](const driver::Element& found) { return driver::clickLink(found, args[1].text); });
}

// load finish|fail | load <view> finish|fail
Reply load(const Arguments& args) {
    if (args.empty() || args.size() > 2) return std::nullopt;
    // The last word picks the ending; anything but finish or fail is a usage error.
    const std::string& how = args[args.size() - 1].text;
    if (how != "finish" && how != "fail") return std::nullopt;
    const bool finish = how == "finish";
    if (args.size() == 1) return finish ? driver::finishLoad() : driver::failLoad();
    // `finish` is captured by value, so each match gets the same ending.
    return onFirstMatch(markedOrClass(args[0]), [finish](const driver::Element& found) {
        return finish ? driver::finishLoad(found) : driver::failLoad(found);
    });
}

// page | page <view>: the loading web view takes its page from its loopback server
Reply page(const Arguments& args) {
    // No view named leaves the choice of loading web view to the driver.
    if (args.empty()) return driver::takePage();
    if (args.size() != 1) return std::nullopt;
    return onFirstMatch(markedOrClass(args[0]), [](const driver::Element& found) { return driver::takePage(found); });
}

// submit <button> | submit <view> <button>
Reply submit(const Arguments& args) {
    // A single word is the button, looked for in the first web view's form.
    if (args.size() == 1) return driver::submitForm(args[0].text);
    if (args.size() != 2) return std::nullopt;
    return onFirstMatch(markedOrClass(args[0]),
                        [&](const driver::Element& found) { return driver::submitForm(found, args[1].text); });
}

Reply copy(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // The pasteboard gets the words' text in one piece.
    kit::Pasteboard::general()->setString(args.text());
    // Letting the run loop settle gives the application a chance to react to the new pasteboard
    // before the screen is printed.
    return driver::runUntilIdle();
}

Reply mail(const Arguments& args) {
    if (args.size() != 1) return std::nullopt;
    // The std::less<> comparator lets find take the word without building a new key.
    static const std::map<std::string, kit::MailComposeResult, std::less<>> kResults{
        {"send", kit::MailComposeResult::Sent},
        {"save", kit::MailComposeResult::Saved},
        {"cancel", kit::MailComposeResult::Cancelled},
        {"fail", kit::MailComposeResult::Failed},
    };
    // Any word other than these four is a usage error.
    const auto result = kResults.find(args[0].text);
    if (result == kResults.end()) return std::nullopt;
    return driver::answerMail(result->second);
}

Reply openIn(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // Only an unquoted "dismiss" closes the menu; a quoted "dismiss" is treated as an application
    // name.
    if (args.size() == 1 && !args[0].quoted && args[0].text == "dismiss") return driver::dismissOpenInMenu();
    return driver::openIn(args.textFrom(0));
}

// person <index> | person phone|email <index> | person cancel
Reply person(const Arguments& args) {
    // "cancel" is checked before the index, so it is never read as a number.
    if (args.size() == 1 && args[0].text == "cancel") return driver::cancelPeoplePicker();
    if (args.size() == 1)
        if (const auto index = wholeNumber(args[0].text)) return driver::pickPerson(*index);
    if (args.size() != 2) return std::nullopt;
    const auto index = wholeNumber(args[1].text);
    if (!index) return std::nullopt;
    // "person phone 1" picks the card's second phone value.
    if (args[0].text == "phone") return driver::pickPersonProperty(kit::PersonProperty::Phone, *index);
    if (args[0].text == "email") return driver::pickPersonProperty(kit::PersonProperty::Email, *index);
    return std::nullopt;
}

// A sample photo of the size asked ("640x960"), or nothing for a word that is no such size.
std::shared_ptr<const kit::Image> samplePicture(std::string_view size) {
    // The width comes before the 'x' and the height after it: "640x960" splits at position 3 into
    // 640 and 960.
    const auto x = size.find('x');
    if (x == std::string_view::npos) return nullptr;
    const auto width = wholeNumber(size.substr(0, x));
    const auto height = wholeNumber(size.substr(x + 1));
    // Both sides must be whole numbers within 1…kLargestPicture.
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargestPicture || *height > kLargestPicture)
        return nullptr;
    // Every sample picture is one solid colour; only its size varies.
    return kit::Image::filled(*width, *height, 0x7fb2e5ff);
}

// picture | picture <width>x<height> | picture cancel
Reply picture(const Arguments& args) {
    if (args.empty()) return driver::pickImage(samplePicture(kSamplePicture));
    if (args.size() != 1) return std::nullopt;
    // "cancel" is checked before the size, so it never reaches samplePicture.
    if (args[0].text == "cancel") return driver::cancelImagePicker();
    auto image = samplePicture(args[0].text);
    // A word that is not a valid size is a usage error rather than a failed pick.
    if (!image) return std::nullopt;
    return driver::pickImage(std::move(image));
}

// A setting's outcome: a line saying what is set now, printed in place of the screen.
Outcome said(Result result, std::string text) {
    Outcome outcome(std::move(result));
    // The line is set only on success, so a failure is reported as usual and the screen is not
    // replaced.
    if (outcome.result) outcome.text = std::move(text) + "\n";
    return outcome;
}

Reply pushTypes(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    static const std::map<std::string, std::uint32_t, std::less<>> kTypes{
        {"alert", kit::RemoteNotificationTypeAlert},
        {"badge", kit::RemoteNotificationTypeBadge},
        {"sound", kit::RemoteNotificationTypeSound},
    };
    std::uint32_t types = kit::RemoteNotificationTypeNone;
    // A lone "none" leaves types at None; otherwise every word must be a known type, so "none
    // alert" is a usage error.
    if (args.size() != 1 || args[0].text != "none") {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const auto type = kTypes.find(args[i].text);
            if (type == kTypes.end()) return std::nullopt;
            // The types are ORed together, so a repeated word changes nothing.
            types |= type->second;
        }
    }
    Result set = driver::setPermittedPushTypes(types);
    // The echoed line repeats the words as given, not the flags they were turned into.
    return said(std::move(set), "push alert types permitted: " + args.text());
}

// camera on | camera off
Reply camera(const Arguments& args) {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off")) return std::nullopt;
    // Setting the camera cannot fail, so success is reported outright.
    kit::ImagePickerController::setCameraAvailable(args[0].text == "on");
    return said(Result::success(), "camera: " + args[0].text);
}

// weibo: the broadcasts the Tencent Weibo stand-in took.
Reply weibo(const Arguments& args) {
    if (!args.empty()) return std::nullopt;
    auto* service = TencentWeiboService::running();
    if (!service) return Result::failure("no tencent weibo stand-in runs");
    return said(Result::success(), service->broadcasts());
}

// location <latitude> <longitude> [<accuracy>] | location allow | location deny
Reply location(const Arguments& args) {
    if (args.size() == 1 && (args[0].text == "allow" || args[0].text == "deny")) {
        // The echoed line names what was set, and it is shown only when the driver succeeds.
        return said(driver::setLocationAllowed(args[0].text == "allow"), "location: " + args[0].text);
    }
    if (args.size() != 2 && args.size() != 3) return std::nullopt;
    const auto latitude = number(args[0].text);
    const auto longitude = number(args[1].text);
    // A third word must be a number; it replaces the default accuracy.
    const auto accuracy = args.size() == 3 ? number(args[2].text) : std::optional<double>(kDefaultFixAccuracy);
    if (!latitude || !longitude || !accuracy) return std::nullopt;
    return said(driver::giveLocationFix(*latitude, *longitude, *accuracy), "location fix: " + args.text());
}

std::string installedList() {
    std::string text = "installed applications:";
    // The list is printed as one line when nothing is installed and as one indented line per
    // application otherwise.
    if (driver::installedApplications().empty()) return text + " none";
    for (const auto& app : driver::installedApplications()) {
        text += "\n  " + app.name;
        for (const auto& scheme : app.schemes) text += " scheme:" + scheme;
        for (const auto& type : app.documentTypes) text += " type:" + type;
    }
    return text;
}

// install <name> [scheme:<scheme>]... [type:<document type>]...
Reply install(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // The first word is the name; each later word adds a scheme or a document type.
    driver::InstalledApplication app{args[0].text, {}, {}};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view word = args[i].text;
        const auto colon = word.find(':');
        // A word with no colon gets an empty value, so it is rejected just below.
        const auto value = colon == std::string_view::npos ? std::string_view() : word.substr(colon + 1);
        // "scheme:" with nothing after the colon is a usage error, as is any word with no colon.
        if (value.empty()) return std::nullopt;
        if (word.starts_with("scheme:")) {
            app.schemes.emplace_back(value);
        } else if (word.starts_with("type:")) {
            app.documentTypes.emplace_back(value);
        } else {
            // A word with a colon but another prefix, such as "kind:x", is a usage error.
            return std::nullopt;
        }
    }
    Result installed = driver::installApplication(std::move(app));
    // On success the whole installed list is printed, so the person sees the new state.
    return said(std::move(installed), installedList());
}

Reply uninstall(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // The name is every word as typed, so names with spaces need no quotes.
    Result removed = driver::removeApplication(args.textFrom(0));
    return said(std::move(removed), installedList());
}

// The application routes a link of its own scheme itself and answers NO for it: the command then
// stands, and the screen printed after it shows what the link opened.
Reply open(const Arguments& args) {
    if (args.size() != 1) return std::nullopt;
    // The URL is handed over first; the parse below only decides how to read a failure.
    Result result = driver::openURL(args[0].text);
    const auto url = kit::URL::parse(args[0].text);
    // For a URL of the application's own scheme, a failed open means the application handled the
    // link itself, so it counts as success.
    if (!result && url && kit::Application::shared().hasOwnScheme(*url)) return Result::success();
    return result;
}

Reply push(const Arguments& args) {
    if (args.empty()) return std::nullopt;
    // push reads the text as typed, so the JSON's own quotes reach the parser.
    const kit::Value payload = kit::json::parse(args.text());
    const kit::Dict* fields = payload.asDict();
    // Arrays, strings and text that does not parse all fail here, and nothing is delivered.
    if (!fields) return Result::failure("the payload is not a JSON object: " + args.text());
    return driver::deliverPush(*fields);
}

// signin tencent ok <id> <name> <token> | fail | cancel
Reply signIn(const Arguments& args) {
    if (args.size() < 2) return std::nullopt;
    const std::string& network = args[0].text;
    // Only the tencent network is understood; other names are usage errors.
    if (network != "tencent") return std::nullopt;
    SNSSignInAnswer answer;
    const std::string& how = args[1].text;
    if (network == "tencent" && how == "allow" && args.size() == 2) {
        if (auto* weibo = TencentWeiboService::running()) return weibo->allowSignIn();
        return Result::failure("no tencent weibo stand-in runs");
    }
    if (how == "ok" && args.size() == 5) {
        answer = {SNSSignInAnswer::Kind::Success, args[2].text, args[3].text, args[4].text};
        if (auto* weibo = TencentWeiboService::running()) weibo->grant(answer.id, answer.name, answer.token);
    } else if ((how == "fail" || how == "cancel") && args.size() == 2) {
        answer.kind = how == "fail" ? SNSSignInAnswer::Kind::Failure : SNSSignInAnswer::Kind::Cancel;
    } else {
        return std::nullopt;
    }
    // An answer with no sign-in waiting is a failure, not a usage error.
    if (!answerSocialSignIn(network, answer)) return Result::failure("no " + network + " sign-in is waiting");
    return Result::success();
}

// shot FILE.png: the screen as it stands, saved; a line saying so in place of the screen.
Reply shot(const Arguments& args) {
    if (args.size() != 1) return std::nullopt;
    const std::string& file = args[0].text;
    // The last four characters are lowercased, so ".PNG" is accepted; a name of four characters or
    // fewer gets an empty extension and is rejected.
    const std::string extension = kit::asciiLowercase(file.size() > 4 ? file.substr(file.size() - 4) : "");
    if (extension != ".png") return std::nullopt;
    return said(saveScreen(file), "saved " + file);
}

Reply wait(const Arguments& args) {
    // Only one word is accepted, and it must be a number of seconds.
    const auto seconds = args.size() == 1 ? number(args[0].text) : std::nullopt;
    // Zero is allowed; a negative wait is a usage error.
    if (!seconds || *seconds < 0) return std::nullopt;
    return driver::wait(*seconds);
}

// The table's order is the order help lists the commands in, and names must match exactly.
const std::array kCommands{
    Command{"tap", "tap <text> | tap #<tag> | tap @<handle>",
            "taps what shows the text (or has it as accessibility label), or the view with the tag or handle", tap},
    Command{"type", "type <text> | type <field> <text>",
            "types into the field being edited, or the one named by @<handle>, #<tag>, its placeholder or its "
            "label (quoted when it has spaces); a first word that names no field is typed too only when the "
            "field being edited is the only one on screen; a quoted text keeps its spaces",
            type},
    Command{"clear", "clear | clear <field>", "empties the field being edited, or the one named", clear},
    Command{"delete", "delete [<times>]", "presses the delete key of the field being edited (once)", deleteBackward},
    Command{"return", "return", "presses the return key",
            [](const Arguments& args) { return bare(args, driver::pressReturn); }},
    Command{"row", "row <section> <row> | row <text or view>",
            "selects a row of the first table, or the row showing the text or view", row},
    Command{"alert", "alert <button title or index>", "presses a button of the alert or sheet in front", alert},
    Command{"back", "back", "the back button of the navigation bar",
            [](const Arguments& args) { return bare(args, driver::goBack); }},
    Command{"tab", "tab <index or title>", "selects a tab of the tab bar", tab},
    Command{"segment", "segment [<view>] <index>", "selects a segment of the (first) segmented control", segment},
    Command{"spin", "spin [<view>] <row>", "spins the wheel of a picker (the first one) to the row", spin},
    Command{"scroll", "scroll [<view>] [<dx>] <dy>",
            "drags a scroll view (@<handle>, #<tag>, a class; the first) toward its end", scroll},
    Command{"pull", "pull [<view>]", "pulls a refreshable list (the first one) down to refresh", pull},
    Command{"link", "link [<view>] <url>", "follows a link inside a web view (the first one)", link},
    Command{"load", "load [<view>] finish|fail", "ends the load of a web view (the first one loading)", load},
    Command{"page", "page [<view>]", "a loading web view takes its page from its loopback server (the first one)", page},
    Command{"submit", "submit [<view>] <button>", "submits the form of a web view's page that has the button", submit},
    Command{"copy", "copy <text>", "copies the text to the pasteboard", copy},
    Command{"mail", "mail send|save|cancel|fail", "answers the mail composer", mail},
    Command{"openin", "openin <application> | openin dismiss", "answers the Open-in menu", openIn},
    Command{"person", "person <index> | person phone|email <index> | person cancel",
            "answers the people picker: a person, then a value on the card", person},
    Command{"picture", "picture [<width>x<height>] | picture cancel",
            "answers the image picker with a sample picture (640x960), or cancels", picture},
    Command{"camera", "camera on|off", "gives the device a camera or none (the library is always there)", camera},
    Command{"location", "location <latitude> <longitude> [<accuracy>] | location allow|deny",
            "the device finds itself there (accuracy in metres, 65 by default), or allows or denies its location",
            location},
    Command{"signin", "signin tencent ok <id> <name> <token> | fail | cancel | signin tencent allow",
            "answers the social network sign-in that is waiting (allow: on the stand-in's page)", signIn},
    Command{"weibo", "weibo", "lists the broadcasts the Tencent Weibo stand-in took", weibo},
    Command{"browser", "browser",
            "the browser visits the address the application sent it to and hands the link it ends on back",
            [](const Arguments& args) { return bare(args, driver::visitBrowser); }},
    Command{"pushtypes", "pushtypes alert|badge|sound... | pushtypes none",
            "sets the push alert types the device permits", pushTypes},
    Command{"install", "install <name> [scheme:<scheme>]... [type:<uti>]...",
            "installs an application that opens the schemes and document types", install},
    Command{"uninstall", "uninstall <name>", "removes an installed application", uninstall},
    Command{"open", "open <url>", "another application opens the URL in this one", open},
    Command{"push", "push <json payload>", "a push notification arrives with the payload", push, false},
    Command{"background", "background", "leaves the application for the home screen",
            [](const Arguments& args) { return bare(args, driver::enterBackground); }},
    Command{"foreground", "foreground", "comes back to the application",
            [](const Arguments& args) { return bare(args, driver::enterForeground); }},
    Command{"wait", "wait <seconds>", "lets the seconds pass on the clock", wait},
    Command{"shot", "shot <file>.png", "saves the screen as a picture", shot},
    Command{"dump", "dump", "prints the screen again",
            [](const Arguments& args) { return bare(args, [] { return Outcome(); }); }},
    Command{"help", "help", "lists the commands",
            [](const Arguments& args) {
                // help prints its text in place of the screen.
                return bare(args, [] {
                    Outcome help;
                    help.text = helpText();
                    return help;
                });
            }},
    Command{"quit", "quit", "ends the session",
            [](const Arguments& args) {
                // The Outcome only flags quit; the shell ends the session on it.
                return bare(args, [] {
                    Outcome quit;
                    quit.quit = true;
                    return quit;
                });
            }},
};

}  // namespace

std::string helpText() {
    // Pads every usage to 39 characters after a two-space indent, so summaries start at column 41.
    // A 20-character usage gets 19 spaces; a 45-character one ends its line and its summary starts
    // on the next one after 41 spaces.
    constexpr std::size_t kColumn = 38;  // a longer usage puts its summary on the next line
    std::string text;
    for (const auto& command : kCommands) {
        std::string line = "  " + std::string(command.usage);
        line += command.usage.size() <= kColumn ? std::string(kColumn + 1 - command.usage.size(), ' ')
                                                : "\n" + std::string(kColumn + 3, ' ');
        text += line + std::string(command.summary) + "\n";
    }
    return text;
}

Outcome runCommand(std::string_view line) {
    const auto parsed = CommandLine::parse(line);
    // A blank line, or one with no command word, fails before any lookup.
    if (parsed.name.empty()) return Result::failure("no command");
    const Command* command = nullptr;
    // Names are compared exactly, so "Tap" is an unknown command.
    for (const auto& candidate : kCommands)
        if (candidate.name == parsed.name) command = &candidate;
    if (!command) return Result::failure("unknown command \"" + parsed.name + "\" (\"help\" lists the commands)");

    std::string whyNot;
    // Arguments::split can fail and explain why in whyNot; the whole-text form is used only for
    // commands with readsWords false.
    const auto args = command->readsWords ? Arguments::split(parsed.rest, &whyNot) : Arguments::whole(parsed.rest);
    // The split's own reason is shown instead of the usage line.
    if (!args) return Result::failure(whyNot);
    if (auto outcome = command->run(*args)) return std::move(*outcome);
    // A handler that returned nothing gets its usage line as the failure.
    return Result::failure("usage: " + std::string(command->usage));
}

}  // namespace device
