// A desktop owns its frame loop and its files: the browser's versions are in its page code.
#include "platform/Backends.h"

void RunUntilQuit(Engine& engine) { engine.Run(); }
std::function<void()> LastingStorageHook() { return {}; }
