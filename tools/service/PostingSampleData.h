#pragma once
// The sample data of the post forms and their pickers: tags enough for 45 in all (the items carry
// the first ones, the rest are unused), and one member ("dan") whose status is none of the review
// statuses.
namespace service {

class Store;

void seedPostingSamples(Store& store);

}  // namespace service
