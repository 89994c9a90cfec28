// Without a display the window backend refuses to start rather than draw unseen into memory,
// unless a driver was asked for by name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Backends.h"
#include "sdl/EnvVar.h"

namespace {

TEST(SdlNoDisplay, RefusesWithAMessageUnlessADriverWasNamed) {
    EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    {
        EnvVar driver("SDL_VIDEODRIVER", nullptr);
        try {
            MakeSdlBackend({});
            ADD_FAILURE() << "a window backend started without a display";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("no display"), std::string::npos) << what;
            EXPECT_NE(what.find("--headless"), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos);  // one line
        }
    }
    EnvVar driver("SDL_VIDEODRIVER", "offscreen");
    EXPECT_NE(MakeSdlBackend({}), nullptr);
}

}  // namespace
