#pragma once
// More sample items for the lists: 135 icons in all (three request pages of 60, the last of 15),
// 90 wallpapers and 90 stamps (two pages each), and the tag "rainbow" on 13 items of each kind.
// The added items reuse the pictures of the first items of their kind.
namespace service {

class Store;

// Called once, inside the sample data's transaction, after the first items are in.
void seedListSamples(Store& store);

}  // namespace service
