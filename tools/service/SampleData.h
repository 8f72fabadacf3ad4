#pragma once
// The sample service: six accounts (mail "<name>@tavelin.test", password "<name>1234", for demo, aki,
// ben, chika, dan and emi; demo is user 1 with unread news), icons, wallpapers and stamps with
// categories, colours and tags, attention menus, banners, promoted apps, home-screen captures,
// follows and notices, and a generated picture for everything that shows one. The same every time.
namespace service {

class Store;

// Fills a store that has no accounts yet, in one transaction; a store with accounts is left alone.
void seedSampleData(Store& store);

}  // namespace service
