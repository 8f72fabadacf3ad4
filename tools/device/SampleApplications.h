#pragma once
// What the shell's device holds at launch besides the application: a few other applications
// installed, with the URL schemes they open (some of the service's app list, so the installed-app
// search finds them), and the adcrops network's list of promoted apps.
namespace device {

void setSampleApplications();

}  // namespace device
