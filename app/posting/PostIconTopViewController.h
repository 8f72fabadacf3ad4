#pragma once
// The post screen at the root of the centre tab; it keeps the image picker made at start-up.
// A stand-in until that screen is built: its title and the picker.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"
#include "ui/ImagePickerController.h"

class PostIconTopViewController final : public UVBaseViewController {
public:
    PostIconTopViewController() { setTitle(kit::Bundle::main().localizedString("Post")); }
    static std::shared_ptr<PostIconTopViewController> create() { return std::make_shared<PostIconTopViewController>(); }

    void setCameraController(std::shared_ptr<kit::ImagePickerController> picker) { cameraController_ = std::move(picker); }
    const std::shared_ptr<kit::ImagePickerController>& cameraController() const { return cameraController_; }

private:
    std::shared_ptr<kit::ImagePickerController> cameraController_;
};
