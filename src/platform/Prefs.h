#pragma once
// Persistent key-value preferences: 32-bit integers, 32-bit floats and texts by key.
// Backed by one SQLite file; every set is its own committed transaction, so a killed game
// loses nothing that was set before.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace prefs_detail {
struct Db;  // the SQLite connection and its prepared statements
}

class PreferenceStore {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    // Opens (or creates) the store in `file`, creating missing directories. A file that is not
    // a readable store of ours is moved aside, never overwritten, and a fresh store is made in its
    // place; if even that fails the result is an in-memory store. Never returns null.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    // $XDG_DATA_HOME/twintiles/prefs.sqlite, else ~/.local/share/twintiles/prefs.sqlite.
    // Empty when neither variable gives a usable directory.
    static std::filesystem::path DefaultPath();

    PreferenceStore(Passkey, std::unique_ptr<prefs_detail::Db> db, std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is absent, or stored with another type, reads as `def`.
    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteAll();

    // Runs after every write that committed (the browser build copies the file to lasting
    // storage then); never after a failed one.
    void SetCommitHook(std::function<void()> hook);

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return file_.empty(); }

  private:
    std::unique_ptr<prefs_detail::Db> db_;
    std::filesystem::path file_;
};

// The store the game reads and writes. Until a store is installed, a process-wide in-memory one
// serves, so nothing crashes for want of a store.
class Preferences {
  public:
    // The caller keeps ownership; pass nullptr to go back to the in-memory store.
    static void Use(PreferenceStore* store);
    static PreferenceStore& Current();

    static int GetInt(std::string_view key, int def) { return Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def) { return Current().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def) {
        return Current().GetString(key, def);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
};
