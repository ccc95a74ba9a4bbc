#pragma once

// The scripted stand-in by the path it had when it was part of the console layer, for the
// tests that still include it so; it lives in the test support now.
#include "tests/support/scripted_device.h"
