#pragma once

// An entry point the host binds by name.
#define QUADREL_EXPORT extern "C" __attribute__((visibility("default")))
