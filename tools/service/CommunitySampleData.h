#pragma once
// The recommended users: every sample member, each shown with the newest items of one kind
// (icons, wallpapers or stamps, in turn).
namespace service {

class Store;

void seedCommunitySamples(Store& store);

}  // namespace service
