/*
 * Keeps one delegate for the whole process, created on the first call, and records or clears the
 * maintenance end text.
 */
#include "core/AppDelegate.h"

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    static const std::shared_ptr<AppDelegate> delegate(new AppDelegate());
    return delegate;
}

void AppDelegate::showMaintenanceView(const std::string& endText) { maintenanceText_ = endText; }

void AppDelegate::removeMaintenanceView() { maintenanceText_.reset(); }
