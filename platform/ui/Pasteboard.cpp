/*
 * Holds one process-wide dictionary of values by type. Each write replaces everything, increments
 * the change count and posts the change notification.
 */
#include "ui/Pasteboard.h"

#include "foundation/NotificationCenter.h"

namespace kit {

std::shared_ptr<Pasteboard> Pasteboard::general() {
    // Created once on first call and shared by every caller afterwards.
    static const auto pasteboard = std::make_shared<Pasteboard>();
    return pasteboard;
}

void Pasteboard::reset() {
    values_ = Dict();
    changeCount_ = 0;
}

// A type that is absent reads as an empty string.
std::string Pasteboard::string() const { return values_[kPasteboardTypeUTF8PlainText].stringValue(); }

void Pasteboard::setString(std::string text) { setValue(Value(std::move(text)), kPasteboardTypeUTF8PlainText); }

Value Pasteboard::valueForPasteboardType(std::string_view type) const { return values_[type]; }

void Pasteboard::setValue(Value value, std::string type) {
    values_ = Dict();  // a write replaces the pasteboard's items
    values_.set(type, std::move(value));
    // Counts writes since start or the last reset, which sets it back to 0.
    ++changeCount_;
    NotificationCenter::defaultCenter().post(kPasteboardChangedNotification, strongSelf(),
                                             Dict{{kPasteboardChangedTypesAddedKey, Array{Value(type)}}});
}

std::vector<std::string> Pasteboard::pasteboardTypes() const { return values_.keys(); }

}  // namespace kit
