#pragma once
// What the two plain menu views share (TopIconDetailView, TopUserDetailView; the home screen builds
// neither): a view with the menu title bar sized to its own width (see MenuTitleBar), arrow
// "top_list_allow.png", and five IconButtonView slots at (9 + 62·i, 53, 57, 72), tagged 32 + i,
// with no scroll view. A fill tags the all button and makes it send `allButtonSelector` to the
// screen, then fills slot i with icon i of the menu (the first five; later slots keep what they
// showed). The fill without a store looks pictures up through a store of the view's own.
#include <array>
#include <cstddef>
#include <memory>

#include "home/HomeRowTarget.h"
#include "ui/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

class IconButtonView;
class ImageStore;
class UVTopMenu;

class TopMenuPlainView : public kit::View {
public:
    static constexpr int kFirstSlotTag = 32;
    static constexpr std::size_t kSlots = 5;

    void setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action allButtonSelector, int tag);
    void setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu, const std::shared_ptr<HomeRowTarget>& mainView,
                      HomeRowTarget::Action allButtonSelector, int tag);

    const std::shared_ptr<kit::Label>& menuTitleLabel() const { return menuTitleLabel_; }
    const std::shared_ptr<kit::Button>& allButton() const { return allButton_; }
    const std::shared_ptr<IconButtonView>& slot(std::size_t index) const { return slots_.at(index); }
    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }  // the view's own

protected:
    explicit TopMenuPlainView(kit::Rect frame) : kit::View(frame) {}
    void setUp();

private:
    std::shared_ptr<kit::Label> menuTitleLabel_;
    std::shared_ptr<kit::Button> allButton_;
    std::array<std::shared_ptr<IconButtonView>, kSlots> slots_;
    std::shared_ptr<ImageStore> imageStore_;
};

// The plain icon menu view.
class TopIconDetailView final : public TopMenuPlainView {
public:
    static std::shared_ptr<TopIconDetailView> create(kit::Rect frame);

private:
    using TopMenuPlainView::TopMenuPlainView;
};

// The plain view of the popular users' menu, laid out and filled as the icon menu view.
class TopUserDetailView final : public TopMenuPlainView {
public:
    static std::shared_ptr<TopUserDetailView> create(kit::Rect frame);

private:
    using TopMenuPlainView::TopMenuPlainView;
};
