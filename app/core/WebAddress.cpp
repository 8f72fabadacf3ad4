/*
 * Checks the scheme first, so any other scheme never reaches the application.
 */
#include "core/WebAddress.h"

#include "ui/Application.h"

bool openWebAddress(const kit::URL& url) { return kit::isWebURL(url) && kit::Application::shared().openURL(url); }
