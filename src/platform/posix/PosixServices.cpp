// Every platform the game builds for today has POSIX files and processes; one that reads its
// assets from a package (an Android APK, an iOS bundle) defines SystemServices() with its own
// FileAccess instead.
#include "platform/Backends.h"
#include "platform/posix/Posix.h"

PlatformServices& SystemServices() {
    static PosixFiles files;
    static PosixStorage storage;
    static PosixProcess process;
    static PlatformServices services{files, storage, process};
    return services;
}
