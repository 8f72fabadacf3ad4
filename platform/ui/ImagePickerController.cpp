/*
 * Carries the picker's outcome to its delegate: pick builds the info dictionary and cancel sends
 * the cancel call, and each dismisses the picker itself when no delegate is left. Camera
 * availability is one atomic flag shared by the whole process.
 */
#include "ui/ImagePickerController.h"

#include <atomic>

namespace kit {

namespace {

std::atomic<bool> cameraAvailable{true};

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    // Every source other than the camera is always available.
    return type != ImagePickerSourceType::Camera || cameraAvailable;
}

void ImagePickerController::setCameraAvailable(bool available) { cameraAvailable = available; }

bool ImagePickerController::pick(std::shared_ptr<const Image> image, std::shared_ptr<const Image> edited) {
    if (!image) return false;
    // The strong reference keeps the picker alive until this call returns, even if the delegate's
    // dismissal drops every other owner.
    auto keep = weak_from_this().lock();  // the delegate usually dismisses the last owner
    Dict info{{kImagePickerMediaType, "public.image"}, {kImagePickerOriginalImage, image}};
    // Without an edited image the original is given under both keys.
    if (allowsEditing_) info.set(kImagePickerEditedImage, edited ? std::move(edited) : std::move(image));
    if (auto d = delegate())
        d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
    else
        dismissViewController(true);
    return true;
}

void ImagePickerController::cancel() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        d->imagePickerControllerDidCancel(*this);
    else
        dismissViewController(true);
}

}  // namespace kit
