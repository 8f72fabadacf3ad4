// Typing into the inquiry form's text view (Settings, FAQs, Inquiry) one character at a time, as a
// person does through the driver: 1,000 characters into an empty form, then 2,000 into another, of
// English words, of Japanese (a break opportunity between any two characters) and of one unbroken
// word. Goal: 2,000 characters in under 1 s ("typing_2000_us"), at most 4.5 times the time of 1,000
// ("typing_2000_over_typing_1000"): each keystroke lays the text out once, so the time grows no
// faster than the square of the length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "account/AAMFeedbackViewController.h"
#include "core/AppDelegate.h"
#include "driver/Reset.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TextUnits.h"
#include "ui/TextView.h"

namespace {

// `length` characters of `words` repeated, the last one cut where the length ends.
std::string typed(const std::vector<std::string>& words, std::size_t length) {
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; characters < length; ++i) {
        for (const kit::CodePoint& c : kit::decodeUTF8(words[i % words.size()])) {
            if (characters == length) break;
            text += words[i % words.size()].substr(c.offset, c.size);
            ++characters;
        }
    }
    return text;
}

const std::vector<std::string> kEnglish = {"The ", "third ", "page ", "stops ", "after ", "a ", "like, ", "every ",
                                           "time. ", "Then ", "nothing ", "moves. "};
const std::vector<std::string> kJapanese = {"壁紙", "とアイコン", "を", "ホーム画面", "に", "飾り", "ます。",
                                            "毎日", "新しい", "デザイン", "が", "届き", "ます。"};
const std::vector<std::string> kUnbrokenWord = {"Pneumonoultramicroscopicsilicovolcanoconiosis"};

// The application launched with the inquiry form presented over it.
struct InquiryFormOnScreen {
    InquiryFormOnScreen() {
        kit::driver::resetPlatform();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
        app = AppDelegate::create();
        kit::Application::shared().launch(app);
        form = AAMFeedbackViewController::create();
        app->navigationController()->presentViewController(kit::NavigationController::create(form), false);
        kit::driver::runUntilIdle();
    }
    ~InquiryFormOnScreen() {
        form.reset();
        app.reset();
        kit::driver::resetPlatform();
    }
    InquiryFormOnScreen(const InquiryFormOnScreen&) = delete;
    InquiryFormOnScreen& operator=(const InquiryFormOnScreen&) = delete;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<AAMFeedbackViewController> form;
};

// Types `text` into a fresh form, timed; false when it was not all typed.
bool typeInto(Stopwatch& watch, const std::string& text) {
    InquiryFormOnScreen screen;
    const auto view = screen.form->descriptionTextView();
    if (!view) return false;
    watch.time([&] { benchmark::DoNotOptimize(kit::driver::type(kit::driver::Element(view), text)); });
    return view->text() == text;
}

void BM_TypeIntoInquiryForm(benchmark::State& state, const std::vector<std::string>& words) {
    static AppSandbox environment;
    const std::string thousand = typed(words, 1000);
    const std::string twoThousand = typed(words, 2000);
    Stopwatch atThousand;
    Stopwatch atTwoThousand;
    for (auto _ : state) {
        if (!typeInto(atThousand, thousand) || !typeInto(atTwoThousand, twoThousand)) {
            state.SkipWithError("the text was not typed whole");
            break;
        }
    }
    reportAgainst(state, "typing_2000", atTwoThousand, "typing_1000", atThousand);
}

BENCHMARK_CAPTURE(BM_TypeIntoInquiryForm, English, kEnglish)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TypeIntoInquiryForm, Japanese, kJapanese)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TypeIntoInquiryForm, UnbrokenWord, kUnbrokenWord)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
