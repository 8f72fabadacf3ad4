#pragma once
// What the category and colour picker tells the post form that opened it: the chosen entry as
// {category_check: 0 category or 1 colour (a number), id: its id as decimal text, name: its name}.
#include "foundation/Value.h"

class PostIconListDelegate {
public:
    virtual ~PostIconListDelegate() = default;
    virtual void postIconListSelected(const kit::Dict& selection) = 0;
};
