/*
 * Runs the new tag page: it builds a label and a text view, limits what the text view accepts, and
 * on "Done" posts the typed name to "/tag/add". Each request goes through send, which binds both
 * its success handler and uVConnectionDidFailReceive to this screen through ActionRequest. A
 * create reply with status 1 becomes a UVTag. A refusal stores its text in refusal_ and searches
 * "/tag/search" for the name, and a found tag goes through handOver to the delegate and back to
 * the post form. TagName_ holds the name last sent, and the search handler compares each found
 * entry against it.
 */
#include "posting/PostIconAddTagViewController.h"

#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/UVConnection.h"
#include "core/UVTag.h"
#include "core/ui/LocalizedAlert.h"
#include "posting/PostFormViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TextUnits.h"

void PostIconAddTagViewController::loadView() {
    UVBaseViewController::loadView();
    const double width = view()->bounds().width();
    // Frames come from the view's width at load, 10 points inside each side. For a width of 320
    // the label is 300 wide at y 10, and the 300 by 60 text view sits at y 36, just under the
    // 21-high label.
    tag_label_ = kit::Label::create(kit::Rect(10, 10, width - 20, 21));
    tag_label_->setBackgroundColor(kit::Color::clear());
    view()->addSubview(tag_label_);
    TagTextField_ = kit::TextView::create(kit::Rect(10, 36, width - 20, 60));
    TagTextField_->setAccessibilityLabel(localized("Tag name"));
    view()->addSubview(TagTextField_);
}

void PostIconAddTagViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // The keyboard opens as soon as the page loads. The Done return key is only a key label,
    // because textViewShouldChangeTextInRange catches the "\n" it types.
    TagTextField_->becomeFirstResponder();
    TagTextField_->setReturnKeyType(kit::ReturnKeyType::Done);
    TagTextField_->setDelegate(weakSelf<PostIconAddTagViewController>());
    setTitle(localized("New tag"));
    // The bar button is given a strong reference to this screen, while the text view delegate
    // above is weak.
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Plain, strongSelf<PostIconAddTagViewController>(),
        &PostIconAddTagViewController::pushPostButton));
    tag_label_->setText(localized("Tag (within 30 characters)"));
}

void PostIconAddTagViewController::viewWillAppear(bool animated) {
    // Whenever this page appears, the shared AppDelegate's main view is set to none; with no
    // shared delegate this step is skipped.
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void PostIconAddTagViewController::viewWillDisappear(bool animated) {
    // Drops every notification center registration for this object as the page goes away.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

bool PostIconAddTagViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                                   const std::string& replacement) {
    // A return key press arrives as a replacement of exactly "\n". It closes the keyboard and is
    // never inserted.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    // Any other edit is judged as a whole against the current text and the kLongestTagName limit.
    return PostFormModel::acceptsEdit(view.text(), range, replacement, kLongestTagName);
}

void PostIconAddTagViewController::pushPostButton(kit::BarButtonItem& /*sender*/) {
    // The name is read only when the button is tapped. An empty field stops here with an alert,
    // and no request is sent.
    TagName_ = TagTextField_->text();
    if (TagName_.empty()) {
        showLocalizedAlert("Confirmation", "Required items need to be entered.", "Yes");
        return;
    }
    // The two strings are passed to ActionRequest::send together with the handlers. The failure
    // side of every request goes to uVConnectionDidFailReceive.
    send("/tag/add", kit::Dict{{"name", TagName_}}, &PostIconAddTagViewController::uVConnectionDidReceivesData,
         "uVConnectionDidReceivesData", "uVConnectionDidReceivesError");
}

// The new tag reaches the form also when the page was covered while it was made.
void PostIconAddTagViewController::send(const char* path, kit::Dict params, Handler finish, std::string finishName,
                                        std::string failName) {
    // One strong reference is taken and shared by both handlers, so they bind to the same screen
    // object.
    const auto self = strongSelf<PostIconAddTagViewController>();
    ActionRequest::send(path, std::move(params), std::move(finishName), ActionRequest::toScreen(self, finish),
                        std::move(failName),
                        ActionRequest::toScreen(self, &PostIconAddTagViewController::uVConnectionDidFailReceive));
}

const kit::Dict* PostIconAddTagViewController::readReply(const kit::Notification& n, kit::Value& analyzed,
                                                         const std::function<void(const std::string&)>& refused) {
    // analyzed lives in the caller and is passed to successfulReply. Each handler reads the
    // returned reply while its own analyzed is still in scope.
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    return successfulReply(
        analyzed, [this](const std::string& description) { uVConnectionDidReceivesError(description); }, refused);
}

void PostIconAddTagViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    // A refusal is taken as a name that exists: its tag is looked up instead.
    const kit::Dict* reply = readReply(n, analyzed, [this](const std::string& refusal) {
        // The refusal text is kept so the search handler can show it when no exact match comes
        // back. TagName_ is reread from the field, so the search and its comparison use the text
        // as it is now.
        refusal_ = refusal;
        TagName_ = TagTextField_->text();
        send("/tag/search", kit::Dict{{"keyword", TagName_}, {"page", "1"}},
             &PostIconAddTagViewController::SearchDidReceivesData, "SearchDidReceivesData", "SearchDidReceivesError");
    });
    // No reply means an error was already reported, or a refusal was handled by the callback
    // above.
    if (!reply) return;
    // A tag without a record id can be neither chosen nor sent: the reply is unreadable.
    if (auto tag = replyRow((*reply)["result"], UVTag::fromReply))
        handOver(std::move(tag));
    else
        uVConnectionDidReceivesError("");
}

void PostIconAddTagViewController::SearchDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply =
        readReply(n, analyzed, [](const std::string& refusal) { showLocalizedAlert("Error", refusal, "OK"); });
    if (!reply) return;
    const auto named = replyRows((*reply)["result"]["tags"], [this](const kit::Value& entry) {
        // Only an entry whose "name" is a string equal to TagName_ gives a tag. Any other entry,
        // for example "Cat" against a typed "cat", gives nullptr.
        return entry["name"].isString() && entry["name"].stringValue() == TagName_ ? UVTag::fromReply(entry) : nullptr;
    });
    // With no exact match the page stays and shows the create's refusal, not a search error.
    if (named.empty())
        showLocalizedAlert("Error", refusal_, "OK");
    else
        handOver(named.front());
}

void PostIconAddTagViewController::handOver(std::shared_ptr<UVTag> tag) {
    // The delegate is told first, and a delegate that is already gone is skipped without stopping
    // the pop.
    if (auto delegate = delegate_.lock()) delegate->postIconTagSelected(tag);
    const auto navigation = navigationController();
    if (!navigation) return;
    // The stack is walked from the bottom, so with two post forms the earlier one is popped to.
    // With none, the page stays.
    for (const auto& screen : navigation->viewControllers())
        if (std::dynamic_pointer_cast<PostFormViewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
}

void PostIconAddTagViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // A failed request carries no error of its own, so the message is empty.
    uVConnectionDidReceivesError("");
}

void PostIconAddTagViewController::uVConnectionDidReceivesError(const std::string& description) {
    // Every failure path ends here, including unreadable replies and failed requests, which both
    // pass an empty description.
    showConnectionFailedAlert(description);
}
