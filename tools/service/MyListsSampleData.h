#pragma once
// The samples of the signed-in user's own lists: demo's own items of each kind that are private
// ("Private <kind> n", not open) and in review ("Waiting <kind> n"), beside the open ones the
// items' samples gave; and the users that user search finds by name: "sora" matches exactly 20
// ("Sora 1" to "Sora 20"), "yuki" exactly 21 ("Yuki 1" to "Yuki 21", the first followed by demo).
namespace service {

class Store;

inline constexpr int kPrivateSamplesPerKind = 3;
inline constexpr int kWaitingSamplesPerKind = 4;

// Called once, inside the sample data's transaction, after the items' and the users' samples.
void seedMyListsSamples(Store& store);

}  // namespace service
