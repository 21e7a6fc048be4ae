// A GET that the calling thread waits for, for the rare caller that needs a file before it goes
// on. It holds up the frame, so it has a time-out; everything else uses Http's transfers.
#pragma once
#include "engine/net/network_event.h"

#include <string>

namespace eng {

// The answer's status and body; status -1 and isError on a transport error or time-out.
NetworkEvent blockingGet(const std::string& url, long timeoutMs);

// What every transfer of the engine sets on its curl handle: web schemes only (redirects too, at
// most five), no signals, no proxy for loopback.
void setTransferDefaults(void* curlHandle);

} // namespace eng
