#pragma once

#include "about/KeyValue.h"

// Starts the system-information tool the registry names, or tells the user
// it is unavailable.
void StartSysInfo();
