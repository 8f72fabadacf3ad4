#pragma once
// The sample likes and blocks of the user lists: the first icon liked by aki, ben, chika and dan;
// demo blocks chika and dan.
namespace service {

class Store;

void seedUserListSamples(Store& store);

}  // namespace service
