/*
 * Puts the platform back into the state of a fresh process. It first lets background work finish,
 * then resets each UI and service singleton and the driver's own state: shown alerts, first
 * responder, application, pasteboard, URL cache, device facts, address book, photo authorization,
 * named images, the text measurer, service records and answers, handles, installed applications
 * and the ways of waiting.
 */
#include "driver/Reset.h"

#include "driver/DeviceSettings.h"
#include "driver/Handles.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "services/AdConversionTask.h"
#include "services/AdcropsListController.h"
#include "services/LocationManager.h"
#include "services/ReviewPrompt.h"
#include "services/ServiceLog.h"
#include "ui/AddressBook.h"
#include "ui/Application.h"
#include "ui/ChoiceView.h"
#include "ui/DocumentInteractionController.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/ImagePickerController.h"
#include "ui/MailComposeViewController.h"
#include "ui/Pasteboard.h"
#include "ui/PhotoLibrary.h"
#include "ui/TextMetrics.h"
#include "ui/URLCache.h"

namespace kit::driver {

void resetPlatform() {
    finishBackgroundWork();  // before anything its jobs may touch goes
    ChoiceView::resetShown();
    FirstResponder::reset();
    Application::shared().reset();
    Pasteboard::general()->reset();
    URLCache::sharedURLCache().reset();
    DocumentInteractionController::resetApplications();
    AddressBook::shared().setPeople({});
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::NotDetermined);
    LocationManager::reset();
    ImagePickerController::setCameraAvailable(true);
    MailComposeViewController::setCanSendMail(true);
    Image::resetNamed();
    setTextMeasurer({});
    AdcropsListController::resetAnswer();
    ReviewPrompt::resetSettings();
    // Stops the conversion task only when it is running.
    if (AdConversionTask::isRunning()) AdConversionTask::stop();
    ServiceLog::reset();
    // The next screen dump starts numbering views at "@1" again.
    resetHandles();
    resetInstalledApplications();
    setBackgroundGrace(std::nullopt);
    setWaitingReport({});
}

}  // namespace kit::driver
