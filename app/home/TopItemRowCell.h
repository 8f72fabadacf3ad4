#pragma once
// The item rows of the home screen (new items, rankings and attention menus of icons, wallpapers
// and stamps; see TopMenuRowCell), filled from one UVTopMenu. A fill first tags the all button with
// `tag` and makes it send `allButtonSelector` to the screen, on every fill; then, unless the menu is
// empty, fills slot i with item i: with the row's id list, or without (the single-item setters).
// Slots past the last item keep what they showed.
#include <memory>
#include <string>
#include <utility>

#include "core/UVReplyList.h"
#include "home/TopMenuRowCell.h"

class ImageStore;
class UVTopMenu;

template <class Slot>
class TopItemRowCell : public TopMenuRowCell<Slot> {
public:
    void setUVTopMenuWithArray(const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<ImageStore>& mainImageStore,
                               const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector,
                               int tag, const UVReplyList& ids);
    void setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector, int tag);

protected:
    explicit TopItemRowCell(std::string reuseIdentifier) : TopMenuRowCell<Slot>(std::move(reuseIdentifier)) {}

private:
    void wire(const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector, int tag);
};

extern template class TopItemRowCell<IconButtonView>;
extern template class TopItemRowCell<StampButtonView>;
extern template class TopItemRowCell<WallPaperButtonView>;
