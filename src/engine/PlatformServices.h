#pragma once
// The services a platform gives the engine besides its backend: file access, storage and the
// process's figures. The resource loader and the preference store are used before any engine is
// made (and without one in tests), so the program installs them process-wide, first thing.
#include "engine/FileAccess.h"
#include "engine/ProcessStats.h"
#include "engine/StorageAccess.h"

struct PlatformServices {
    FileAccess& files;
    StorageAccess& storage;
    ProcessStats& process;
};

// The services installed; until a program installs some, stand-ins that find no file, keep no
// save and say once in the log that none were installed.
PlatformServices& Platform();
void UsePlatform(PlatformServices& services);
