#pragma once
// What the tag pickers tell the post form that opened them. The form's chosen tags are one list
// object that the tag picker edits in place; two tags are the same tag when their tag_id is.
//   postIconTagSelectedArray  the picker's "Done": the whole list (at most three), to be shown
//   postIconTagSelected       one tag the new tag page made or found, to be added
#include <memory>
#include <vector>

class UVTag;


using UVTagList = std::vector<std::shared_ptr<UVTag>>;

class PostIconTagDelegate {
public:
    virtual ~PostIconTagDelegate() = default;
    virtual void postIconTagSelected(const std::shared_ptr<UVTag>& tag) = 0;
    virtual void postIconTagSelectedArray(const std::shared_ptr<UVTagList>& tags) = 0;
};

// The new tag page's answer; the post forms take it through their PostIconTagDelegate method of
// the same name.
class PostAddTagDelegate {
public:
    virtual ~PostAddTagDelegate() = default;
    virtual void postIconTagSelected(const std::shared_ptr<UVTag>& tag) = 0;
};
