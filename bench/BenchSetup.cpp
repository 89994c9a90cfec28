// The benchmarks read files and open stores as the game does: through this system's services,
// with the game's log lines.
#include "engine/AppConfig.h"
#include "platform/Backends.h"

namespace {

const bool kInstalled = [] {
    UsePlatform(SystemServices());
    EngineTexts::Use(GameAppConfig().texts);
    return true;
}();

}  // namespace
