/*
 * Keeps the variable's old value from construction and puts it back at destruction, or clears the
 * variable if it had none.
 */
#pragma once
// Sets (or, for null, clears) an environment variable for the holder's lifetime.
#include <cstdlib>
#include <optional>
#include <string>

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
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    // Not copied, so the caller's string must outlive the holder.
    const char* name_;
    std::optional<std::string> saved_;
};
