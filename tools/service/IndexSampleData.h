#pragma once
// The sample data of the index and the category lists: every icon filed under the first icon
// category (three request pages), the 13 "rainbow" icons under the first colour and the other
// icons under the second, and the popular users: 50 weekly places (users added to make them up)
// and 7 total ones, with follower counts of one to six digits.
namespace service {

class Store;

// Called once, inside the sample data's transaction, after the list samples.
void seedIndexSamples(Store& store);

}  // namespace service
