#pragma once
// One titled section of items on the home screen: its records (icons, wallpapers, stamps or apps,
// in reply order), their "id" values as the reply gives them, and the list query the section
// opens. A plain record: a new one has every text and list nil.
#include <memory>

#include "core/UVListOf.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/Object.h"

class UVTopMenu final : public kit::Object {
public:
    using Conditions = std::shared_ptr<kit::Dict>;

    const UVText& title() const { return title_; }
    void setTitle(UVText v) { title_ = std::move(v); }
    const UVListOf<kit::ObjectRef>& contents() const { return contents_; }
    void setContents(UVListOf<kit::ObjectRef> v) { contents_ = std::move(v); }
    const UVReplyList& id_arrays() const { return id_arrays_; }
    void setId_arrays(UVReplyList v) { id_arrays_ = std::move(v); }
    const Conditions& conditions() const { return conditions_; }  // kept, read by no screen
    void setConditions(Conditions v) { conditions_ = std::move(v); }
    const UVText& keyword_type() const { return keyword_type_; }
    void setKeyword_type(UVText v) { keyword_type_ = std::move(v); }
    const UVText& keyword() const { return keyword_; }
    void setKeyword(UVText v) { keyword_ = std::move(v); }

    // Title "", and `contents`, `conditions` and `id_arrays` emptied in place: whoever holds those
    // lists sees them empty. A nil list stays nil.
    void clearAllData();

private:
    UVText title_;
    UVListOf<kit::ObjectRef> contents_;
    UVReplyList id_arrays_;
    Conditions conditions_;
    UVText keyword_type_;
    UVText keyword_;
};
