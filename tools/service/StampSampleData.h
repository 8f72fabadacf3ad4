#pragma once
// What the sample stamps' detail pages show: descriptions, comments, related stamps, a fourth tag,
// a private stamp and one under examination. The newest stamp has 8 comments and 6 related
// stamps, the second 5 comments, the third none and four tags, the fifth is under examination.
// The private stamp is an added one, named kPrivateStampName, kept out of the lists.
namespace service {

class Store;

inline constexpr const char* kPrivateStampName = "Secret Stamp";

// Adds the details to a store whose items are seeded; runs inside the seeding transaction.
void seedStampDetails(Store& store);

}  // namespace service
