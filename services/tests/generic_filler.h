#pragma once
// Fills every element of a message object through its published element list, recursively, with
// values that differ per element; used by round-trip and ownership tests over every type.
#include "platform/soap/descriptor.h"
#include "platform/soap/remotable.h"

namespace services::testing {

struct FillOptions {
    int depth = 2;          // nested message levels below the filled object
    int arrayItems = 2;
};

void fillAll(platform::soap::Remotable& object, const FillOptions& options = {});

} // namespace services::testing
