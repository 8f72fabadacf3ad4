#pragma once
// The general pasteboard: values by type (a type is a uniform type identifier such as
// "public.utf8-plain-text"). Every write posts kPasteboardChangedNotification with the pasteboard
// as the object and the written types under kPasteboardChangedTypesAddedKey, at once, on the
// main thread. string() reads the plain-text value ("" when there is none).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Value.h"

namespace kit {

inline constexpr const char* kPasteboardChangedNotification = "UIPasteboardChangedNotification";
inline constexpr const char* kPasteboardChangedTypesAddedKey = "UIPasteboardChangedTypesAddedKey";
inline constexpr const char* kPasteboardTypeUTF8PlainText = "public.utf8-plain-text";

class Pasteboard : public Object {
public:
    static std::shared_ptr<Pasteboard> general();
    void reset();  // for tests: empty, without posting

    std::string string() const;
    void setString(std::string text);
    Value valueForPasteboardType(std::string_view type) const;
    void setValue(Value value, std::string type);
    std::vector<std::string> pasteboardTypes() const;
    int changeCount() const { return changeCount_; }

private:
    Dict values_;
    int changeCount_ = 0;
};

}  // namespace kit
