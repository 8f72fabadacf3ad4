#pragma once
// The Top tab's icons page as the service answers it, full: five banners, ten items in every row
// and five attention menus, with picture addresses on a closed loopback port.
#include "foundation/Value.h"

kit::Dict sampleIconsPage();
