#pragma once

#include "platform/format/format_settings.h"

// Restores the library's format settings when a test that changes them ends.
class SettingsGuard {
public:
    SettingsGuard() : saved_(platform::fmt::formatSettings()) {}
    ~SettingsGuard() { platform::fmt::formatSettings() = saved_; }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    platform::fmt::FormatSettings saved_;
};
