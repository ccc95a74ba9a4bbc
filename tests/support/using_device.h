#pragma once

#include "console/console.h"
#include "console/console_device.h"

// Points the console layer at `device` while it lives, and puts back the device it replaced:
// nothing leaves the console on a device that is gone.
class UsingDevice {
public:
    explicit UsingDevice(ConsoleDevice& device) : replaced_(UseConsoleDevice(&device)) {}
    ~UsingDevice() { UseConsoleDevice(replaced_); }
    UsingDevice(const UsingDevice&) = delete;
    UsingDevice& operator=(const UsingDevice&) = delete;

private:
    ConsoleDevice* replaced_;
};
