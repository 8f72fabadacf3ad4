#pragma once
// The broadcast composer, in its least form: the text to broadcast (the content given) with the
// picture given, Cancel and Send. Send tells the caller's start callback, posts the text (with the
// picture, as JPEG data, when there is one) and closes; the post's outcome goes to the caller's
// success or failure callback.
#include <memory>
#include <optional>
#include <string>

#include "TCWeiBoSDK/TCWBError.h"
#include "ui/ViewController.h"

class TCWBEngine;

namespace kit {
class Image;
class TextView;
}  // namespace kit

// What the engine hands the composer.
struct TCWBBroadcastParameters {
    DelegateObject requestDelegate;
    TCWBPlainSelector postStartCallback;
    TCWBResultSelector successCallback;
    TCWBErrorSelector failureCallback;
    std::optional<std::string> content;
    std::shared_ptr<const kit::Image> image;
    std::optional<kit::Dict> reserved;
};

class TCWBRebroadcastMsgViewController final : public kit::ViewController {
public:
    static std::shared_ptr<TCWBRebroadcastMsgViewController> create(std::shared_ptr<TCWBEngine> engine,
                                                                     TCWBBroadcastParameters parameters);
    TCWBRebroadcastMsgViewController(std::shared_ptr<TCWBEngine> engine, TCWBBroadcastParameters parameters);

    void viewDidLoad() override;
    void onCancel();
    void onSend();
    // Puts `text` into the text (the pickers' mentions and topics).
    void insertTextAtCurrentIndex(const std::string& text);

    const TCWBBroadcastParameters& parameters() const { return parameters_; }
    std::shared_ptr<kit::TextView> textView() const { return textView_; }

private:
    std::shared_ptr<TCWBEngine> weiboEngine_;
    TCWBBroadcastParameters parameters_;
    std::shared_ptr<kit::TextView> textView_;
};
