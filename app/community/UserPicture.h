#pragma once
// A user's picture in a list row that may be reused for another user: the picture of the user's
// address, or "noimage_icon.png" for a user without one. A download still under way for the row's
// previous user is ended either way, and its spinner hidden, so that picture never lands here.
#include <memory>

#include "core/UVText.h"

class IconImage;
class ImageStore;

void showUserPicture(IconImage& view, const UVText& url, const std::shared_ptr<ImageStore>& store);
