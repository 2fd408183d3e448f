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

// Every element of the two objects holds the same value, to any depth (a test failure names the
// first element that differs); the objects' types must agree.
void expectSameValues(const platform::soap::Remotable& expected, const platform::soap::Remotable& actual);

} // namespace services::testing
