/*
 * Clears a section's title and lists in place; the keyword fields stay untouched.
 */
#include "core/UVTopMenu.h"

void UVTopMenu::clearAllData() {
    title_ = "";
    if (contents_) contents_->clear();
    if (conditions_) *conditions_ = kit::Dict();
    if (id_arrays_) id_arrays_->clear();
}
