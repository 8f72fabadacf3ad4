#pragma once
// The promoted-apps row of the home screen (see TopMenuRowCell): laid out as TopIconDetailCell, with
// CPI_IconButtonView slots. A fill tags the all button with `tag` and makes it send
// `allButtonSelector` to the screen; then, unless the menu is empty, fills slot i with app i.
#include <memory>
#include <string>

#include "home/TopMenuRowCell.h"

class ImageStore;
class UVTopMenu;

class TopSPIDetailCell final : public TopMenuRowCell<CPI_IconButtonView> {
public:
    static std::shared_ptr<TopSPIDetailCell> create(std::string reuseIdentifier);

    void setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector, int tag);

private:
    using TopMenuRowCell::TopMenuRowCell;
};
