/*
 * Keeps typed preferences in a SQLite file, with a store in memory to fall back on. Open goes
 * through TryOpen, which checks the file before writing to it; a bad file is moved aside and
 * replaced, an unavailable one is left where it is. After that, reads and writes share statements
 * prepared once in Db, each reset when its call ends. A read that finds nothing suitable returns
 * the caller's default, and a failed write is logged, so neither throws.
 */
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// sqlite3_close_v2 puts off the actual close while statements are still open, where sqlite3_close
// would refuse.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Marks our files, so a foreign SQLite database is never mistaken for a store.
constexpr int kApplicationId = 0x54775469;  // "TwTi"
// There is no upgrade step: a file with another version fails SchemaIsOurs and is moved aside as
// bad, so raising this number alone makes existing players start afresh.
constexpr int kSchemaVersion = 1;

// These numbers are stored in the `type` column of each row, so they must not change for existing
// files.
enum class ValueType { integer = 0, real = 1, text = 2 };

// Carries the SQLite code along so that TryOpen can tell a busy file from a bad one.
struct SqlError : std::runtime_error {
    SqlError(int rc, const std::string& what) : std::runtime_error(what), code(rc) {}
    int code;
};

// Without a connection the text comes from the code alone. The connection's message is copied
// before the throw, since unwinding may finalize statements or close it.
[[noreturn]] void Throw(sqlite3* db, int rc, std::string_view doing) {
    std::string msg = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    throw SqlError(rc, msg);
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) Throw(db, rc, sql);
    return stmt;
}

void Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Throw(db, rc, sql);
}

// First column of the first row as text ("" when there is no row).
std::string QueryText(sqlite3* db, const char* sql) {
    Stmt stmt = Prepare(db, sql);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) Throw(db, rc, sql);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    // A SQL NULL gives a null pointer and reads as "". The byte count is asked for after the text,
    // because fetching the text may convert the value.
    return text ? std::string(text, sqlite3_column_bytes(stmt.get(), 0)) : std::string();
}

// Unlike QueryText, a query without a row is an error here.
long long QueryInt(sqlite3* db, const char* sql) {
    Stmt stmt = Prepare(db, sql);
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) Throw(db, rc, sql);
    return sqlite3_column_int64(stmt.get(), 0);
}

// Resets a cached statement when the call that used it ends, however it ends.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() {
        // A SELECT that isn't reset keeps its read transaction open, and bindings survive a reset,
        // so both are cleared before the statement is used again.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite copy the key, so the view may go right after the call.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Id, version and the exact column order must all match. The loop puts a comma after each name,
// hence the one at the end of the expected text.
bool SchemaIsOurs(sqlite3* db) {
    if (QueryInt(db, "PRAGMA application_id") != kApplicationId) return false;
    if (QueryInt(db, "PRAGMA user_version") != kSchemaVersion) return false;
    Stmt info = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string columns;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        columns += reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
        columns += ',';
    }
    return columns == "key,type,value,";
}

// Everything is one transaction, so a crash halfway leaves an empty file, which the next start
// fills, and not half a schema, which it would reject. The `value` column has no declared type, so
// SQLite keeps integers, reals and text as they were bound.
void CreateSchema(sqlite3* db) {
    std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
        "ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version = " +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    Exec(db, sql.c_str());
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Appends to the full name and leaves the extension in place: prefs.sqlite with -wal becomes
// prefs.sqlite-wal, the name SQLite itself uses.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// Looks at the link itself, so a dangling symlink exists too. A path that can't be examined also
// counts as existing; only a definite "not found" gives false.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Picks a name no earlier move used: "<file>.corrupt-<stamp>", then "-2", "-3", ...
fs::path FreeAsideName(const fs::path& file) {
    std::string base = ".corrupt-" + Timestamp();
    for (int n = 1;; ++n) {
        fs::path target = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        // The companions' names must be free as well, since a POSIX rename silently replaces its
        // target.
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
            !Exists(WithSuffix(target, "-shm")))
            return target;
    }
}

// Moves the file and whatever WAL companions SQLite left (it may already have dropped an unusable
// WAL while checking) aside; they keep SQLite's naming so the moved copy opens as it is.
bool MoveAside(const fs::path& file, fs::path& target, std::string& why) {
    target = FreeAsideName(file);
    std::error_code ec;
    // The main file moves first: if that fails, nothing has been moved and the caller learns why.
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) Debug::LogError("无法移走 " + from.string() + "：" + ec.message());
    }
    return true;
}

}  // namespace

namespace prefs_detail {
struct Db {
    DbHandle handle;  // declared first so the statements are finalized before it closes
    Stmt get, set, has, clear;
    std::function<void()> afterCommit;

    // The table must exist by now, since SQLite checks names when it prepares a statement.
    void PrepareStatements() {
        sqlite3* db = handle.get();
        get = Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1");
        // A key has a single row, so writing it again replaces both type and value; an integer key
        // can become text.
        set =
            Prepare(db,
                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        has = Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1");
        clear = Prepare(db, "DELETE FROM prefs");
    }

    // Runs a write statement whose bindings are in place; a failure is logged, never thrown.
    void Write(sqlite3_stmt* stmt, std::string_view what) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            Debug::LogError("偏好存储写入失败 (" + std::string(what) +
                            "): " + sqlite3_errmsg(handle.get()));
            return;
        }
        // Writes run outside an explicit transaction, so once the step is done the change is
        // committed and the hook finds it in the database.
        if (afterCommit) afterCommit();
    }
};
}  // namespace prefs_detail

namespace {

// `bad` lets Open move the file aside; `unavailable` means the file must not be touched and this
// run uses memory.
enum class Verdict { ok, bad, unavailable };

// `db` is set only when the verdict is ok; otherwise `why` holds the reason for the log.
struct Attempt {
    std::unique_ptr<prefs_detail::Db> db;
    Verdict verdict = Verdict::ok;
    std::string why;
};

// A busy or locked file belongs to another running copy of the game: leave it alone.
Verdict Classify(int rc) {
    // Extended codes keep the primary one in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY. Codes not listed here count as bad.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return Verdict::unavailable;
        default:
            return Verdict::bad;
    }
}

Attempt TryOpen(const fs::path& file) {
    sqlite3* raw = nullptr;
    const bool memory = file.empty();
    int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto db = std::make_unique<prefs_detail::Db>();
    // Taken over before the result is checked, because SQLite usually hands out a connection even
    // when opening fails, and it has to be closed.
    db->handle.reset(raw);
    if (rc != SQLITE_OK)
        return {nullptr, Classify(rc), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    try {
        // Waits up to two seconds for another process's lock before reporting busy.
        sqlite3_busy_timeout(raw, 2000);
        // Read-only checks first: a bad file must reach the move-aside step byte for byte.
        std::string check = QueryText(raw, "PRAGMA quick_check");
        if (check != "ok") return {nullptr, Verdict::bad, "quick_check: " + check};
        // A file just created has no tables and no id yet, so it skips the schema check and gets
        // its schema below.
        const bool empty = QueryInt(raw, "SELECT count(*) FROM sqlite_master") == 0;
        if (!empty && !SchemaIsOurs(raw)) return {nullptr, Verdict::bad, "not a preference store"};
        if (!memory) {
            if (QueryText(raw, "PRAGMA journal_mode=WAL") != "wal")
                return {nullptr, Verdict::unavailable, "WAL mode refused"};
            // FULL: the few writes a level makes are cheap to sync, and progress survives power
            // loss.
            Exec(raw, "PRAGMA synchronous=FULL");
        }
        if (empty) CreateSchema(raw);
        db->PrepareStatements();
    } catch (const SqlError& e) {
        return {nullptr, Classify(e.code), e.what()};
    }
    return {std::move(db), Verdict::ok, {}};
}

}  // namespace

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<prefs_detail::Db> db, fs::path file)
    : db_(std::move(db)), file_(std::move(file)) {}
PreferenceStore::~PreferenceStore() = default;

// The last resort, so a failure here does throw.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    Attempt a = TryOpen({});
    if (!a.db) throw std::runtime_error("in-memory preference store: " + a.why);
    return std::make_unique<PreferenceStore>(Passkey{}, std::move(a.db), fs::path{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
    // Logs why the file can't be used and carries on in memory, so callers of Open get a working
    // store whose contents end with the run.
    auto inMemory = [&](const std::string& why) {
        Debug::LogError("偏好存储无法使用，本次运行不会保存进度：" + file.string() + "：" + why);
        return OpenInMemory();
    };
    if (file.empty()) return inMemory("no file");
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory(ec.message());

    Attempt a = TryOpen(file);
    if (a.verdict == Verdict::unavailable) return inMemory(a.why);
    if (a.verdict == Verdict::bad) {
        if (Exists(file)) {
            fs::path target;
            std::string why;
            if (!MoveAside(file, target, why))
                return inMemory("cannot move the bad file aside: " + why);
            Debug::LogError("偏好存储已损坏（" + a.why + "），原文件已移至：" + target.string());
        }
        // The bad file is out of the way, so this normally creates a new one. There is one retry
        // only; a second failure of either kind ends in memory.
        a = TryOpen(file);
        if (!a.db) return inMemory(a.why);
    }
    return std::make_unique<PreferenceStore>(Passkey{}, std::move(a.db), file);
}

// Prefers XDG_DATA_HOME, then .local/share under HOME. With neither it returns an empty path,
// which Open turns into a store in memory.
fs::path PreferenceStore::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "twintiles" / "prefs.sqlite";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "twintiles" / "prefs.sqlite";
    return {};
}

// Types aren't converted: a key written by SetFloat or SetString reads as the default here, just
// like a missing one.
int PreferenceStore::GetInt(std::string_view key, int def) const {
    ResetOnExit q(db_->get.get());
    BindKey(q.get(), key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return def;
    if (sqlite3_column_int(q.get(), 0) != static_cast<int>(ValueType::integer)) return def;
    if (sqlite3_column_type(q.get(), 1) != SQLITE_INTEGER) return def;
    long long v = sqlite3_column_int64(q.get(), 1);
    // SQLite integers have 64 bits; a stored 3000000000 gives the default and not a wrapped
    // number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    ResetOnExit q(db_->get.get());
    BindKey(q.get(), key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return def;
    if (sqlite3_column_int(q.get(), 0) != static_cast<int>(ValueType::real)) return def;
    // SQLite keeps a NaN as NULL; it reads as the default.
    if (sqlite3_column_type(q.get(), 1) != SQLITE_FLOAT) return def;
    return static_cast<float>(sqlite3_column_double(q.get(), 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    ResetOnExit q(db_->get.get());
    BindKey(q.get(), key);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return std::string(def);
    if (sqlite3_column_int(q.get(), 0) != static_cast<int>(ValueType::text))
        return std::string(def);
    if (sqlite3_column_type(q.get(), 1) != SQLITE_TEXT) return std::string(def);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
    // The text belongs to the statement and lasts only until its reset, so it is copied first; the
    // byte count keeps zero bytes inside it.
    return std::string(text, sqlite3_column_bytes(q.get(), 1));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    ResetOnExit q(db_->set.get());
    BindKey(q.get(), key);
    sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::integer));
    sqlite3_bind_int(q.get(), 3, value);
    db_->Write(q.get(), key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    ResetOnExit q(db_->set.get());
    BindKey(q.get(), key);
    sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::real));
    // Widening to double is exact, so GetFloat returns the same float.
    sqlite3_bind_double(q.get(), 3, value);
    db_->Write(q.get(), key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    ResetOnExit q(db_->set.get());
    BindKey(q.get(), key);
    sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::text));
    sqlite3_bind_text(q.get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    db_->Write(q.get(), key);
}

// Replaces any earlier hook; an empty function turns it off. It runs inside each successful write,
// so the setter returns only after it has finished.
void PreferenceStore::SetCommitHook(std::function<void()> hook) {
    db_->afterCommit = std::move(hook);
}

// True for a value of any type, so a typed read of the same key can still return its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    ResetOnExit q(db_->has.get());
    BindKey(q.get(), key);
    return sqlite3_step(q.get()) == SQLITE_ROW;
}

void PreferenceStore::DeleteAll() {
    ResetOnExit q(db_->clear.get());
    // Deleting from a store that is already empty succeeds too, and so still runs the hook.
    db_->Write(q.get(), "DeleteAll");
}

namespace {
PreferenceStore* g_installed = nullptr;
}

// The store isn't owned: it must outlive its use here or be replaced first. Null goes back to the
// fallback.
void Preferences::Use(PreferenceStore* store) { g_installed = store; }

PreferenceStore& Preferences::Current() {
    if (g_installed) return *g_installed;
    // Made once, at the first call with nothing installed, and kept until exit. Values written to
    // it aren't carried over to a store installed later.
    static std::unique_ptr<PreferenceStore> fallback = PreferenceStore::OpenInMemory();
    return *fallback;
}
