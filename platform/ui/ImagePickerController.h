#pragma once
// The image picker: a controller presented modally that lets a person take a picture or choose one
// from the library. Its outcome is given by the driver: pick(image) or cancel(). The delegate (weak)
// then hears imagePickerControllerDidFinishPickingMediaWithInfo with the original image (and, when
// editing is allowed, the edited one) or imagePickerControllerDidCancel, and dismisses the picker.
// With no delegate left the picker dismisses itself. The library is always available; the camera
// is available unless a test or the shell says otherwise (setCameraAvailable).
#include <memory>
#include <optional>

#include "ui/Image.h"
#include "ui/ViewController.h"

namespace kit {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// Keys of the info dictionary; the values are images.
inline constexpr const char* kImagePickerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* kImagePickerEditedImage = "UIImagePickerControllerEditedImage";
inline constexpr const char* kImagePickerMediaType = "UIImagePickerControllerMediaType";  // "public.image"

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& /*picker*/,
                                                                    const Dict& /*info*/) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController& /*picker*/) {}
};

class ImagePickerController : public ViewController {
public:
    static std::shared_ptr<ImagePickerController> create() { return std::make_shared<ImagePickerController>(); }

    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static void setCameraAvailable(bool available);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The driver's outcomes. When editing is allowed the edited image is `edited`, else the original.
    // pick() without an image does nothing and answers false.
    bool pick(std::shared_ptr<const Image> image, std::shared_ptr<const Image> edited = nullptr);
    void cancel();

private:
    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace kit
