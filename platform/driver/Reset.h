#pragma once
// For tests and the shutdown: first lets the background work run out (finishBackgroundWork),
// then puts every singleton of the platform's UI and services back as a fresh process has it
// (the application object, shown alerts, the first responder, the pasteboard, the URL cache,
// the device facts the pickers and composers ask, the address book, the photo library's
// authorization, named images, the text measurer, the services' records and answers, and the
// driver's own handles, installed applications and ways of waiting). The
// sandbox, clock, device, bundle and run loop are support::SandboxTest's.
namespace kit::driver {

void resetPlatform();

}  // namespace kit::driver
