#pragma once
// The one opener of an address that reaches a person: a call ("tel"), a mail ("mailto") or a
// message ("sms"), the scheme in any case, is handed to the system; any other address opens nothing.
#include "foundation/URL.h"

// Opens `url` with the system when it is a call, mail or message address; true when it did.
bool openContactAddress(const kit::URL& url);
