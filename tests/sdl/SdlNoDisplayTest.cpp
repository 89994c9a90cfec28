// Without a display the window backend refuses to start rather than draw unseen into memory,
// unless a driver was asked for by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Backends.h"

namespace {

// Sets or clears an environment variable for the test's duration.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) saved_ = was;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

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
