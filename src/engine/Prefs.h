#pragma once
// Persistent key-value preferences: 32-bit integers, 32-bit floats and texts by key.
// Backed by one SQLite file that this process alone writes, so every value is also kept in
// memory and reads never touch the file. A set outside a frame is its own committed transaction;
// the sets of one frame are one transaction, committed at the end of that frame. A killed game
// loses nothing that was set before its last completed frame.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace prefs_detail {
struct Db;  // the SQLite connection and its prepared statements
// A row no reader accepts (another program's type, a 64-bit integer): it reads as the default,
// and `found` says what it holds for the log.
struct Unreadable {
    std::string found;
    bool operator==(const Unreadable&) const = default;
};
// A stored value by type.
using Value = std::variant<Unreadable, int, float, std::string>;
}  // namespace prefs_detail

class PreferenceStore {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    // Opens (or creates) the store in `file`, creating missing directories. Only a regular file
    // that SQLite proves damaged or foreign is moved aside (never overwritten) for a fresh store.
    // Any other trouble (no space, no descriptors, read-only, locked by another program or held by
    // another copy of the game, not a regular file) leaves the file untouched and gives a store in
    // memory, holding what could be read, that says progress is not saved (`unsaved()`). Never
    // returns null.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // The game's store: `chosen`, else the default location; with no location at all, an
    // unsaved store in memory, with an error line saying why.
    static std::unique_ptr<PreferenceStore> OpenForGame(std::string_view appName,
                                                        const std::filesystem::path& chosen);
    // A store that is in memory by design (tests, benchmarks): not `unsaved()`.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    // prefs.sqlite in the platform's data folder for `appName` (on POSIX systems
    // $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>). Empty when it gives none.
    static std::filesystem::path DefaultPath(std::string_view appName);

    PreferenceStore(Passkey, std::unique_ptr<prefs_detail::Db> db, std::filesystem::path file,
                    std::map<std::string, prefs_detail::Value, std::less<>> values);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is absent, or stored with another type, reads as `def`; the latter says once in
    // the log what the key holds and that `def` is used instead.
    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Logs a warning about `key`'s stored value, the first time only for that key in this run of
    // the store (or since the key was last set): a value the game cannot use is found at every
    // read, and said once.
    void WarnOnce(std::string_view key, std::string_view text) const;
    void DeleteAll();

    // Between these, sets are gathered into one transaction that EndFrame commits. Nothing ever
    // waits for a lock: a file that cannot be written now is given up for the run, and play goes
    // on in memory.
    void BeginFrame();
    void EndFrame();

    // Runs after every write that committed (the browser build copies the file to lasting
    // storage then); never after a failed one.
    void SetCommitHook(std::function<void()> hook);
    // The lasting copy behind the file failed or is not this process's to write (the browser's
    // storage is full, missing, or held by another tab): writing stops for the run as after a
    // failed write, the values stay in memory, and `unsaved()` says why.
    void StopSaving(const std::string& why);
    // Moves what the journal holds into the file itself and empties the journal, so that the file
    // alone holds every committed value (the browser copies the store's files after each commit,
    // and a journal grown to megabytes would be copied whole every time). A no-op mid-frame.
    void Checkpoint();

    // The file behind the store; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return db_ == nullptr; }
    // Progress meant to be saved is not: the file could not be opened or written. Values still
    // read and write in memory for the rest of the run.
    bool unsaved() const { return !unsavedReason_.empty(); }
    const std::string& unsavedReason() const { return unsavedReason_; }

  private:
    void Put(std::string_view key, prefs_detail::Value value);
    template <class T, class D>
    const T* Find(std::string_view key, const D& def) const;
    void GiveUpWriting(const std::string& why);
    void Committed();

    std::unique_ptr<prefs_detail::Db> db_;
    std::filesystem::path file_;
    std::map<std::string, prefs_detail::Value, std::less<>> values_;
    std::string unsavedReason_;
    mutable std::set<std::string, std::less<>> warned_;  // keys WarnOnce has logged
    std::function<void()> afterCommit_;
    bool inFrame_ = false;
    bool inTransaction_ = false;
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
    // The frame loop's brackets around one frame's sets.
    static void BeginFrame() { Current().BeginFrame(); }
    static void EndFrame() { Current().EndFrame(); }
};
