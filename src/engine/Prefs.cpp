#include "engine/Prefs.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "engine/EngineTexts.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/PrefsFiles.h"

namespace fs = std::filesystem;
using namespace prefs_files;

namespace {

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
constexpr int kSchemaVersion = 1;

enum class ValueType { integer = 0, real = 1, text = 2 };

struct SqlError : std::runtime_error {
    SqlError(int rc, const std::string& what) : std::runtime_error(what), code(rc) {}
    int code;
};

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
    return text ? std::string(text, sqlite3_column_bytes(stmt.get(), 0)) : std::string();
}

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
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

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

}  // namespace

namespace prefs_detail {
struct Db {
    // Released last, after SQLite has let go of the file.
    std::unique_ptr<prefs_files::RunLock> lock;
    DbHandle handle;  // declared before the statements so they are finalized before it closes
    Stmt set, clear;

    sqlite3* get() const { return handle.get(); }

    void PrepareStatements() {
        set =
            Prepare(get(),
                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        clear = Prepare(get(), "DELETE FROM prefs");
    }

    // Runs a write statement whose bindings are in place; "" when it went through, else why not.
    std::string Run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(get());
    }

    std::string Upsert(std::string_view key, const Value& value) {
        ResetOnExit q(set.get());
        BindKey(q.get(), key);
        switch (value.index()) {
            case 1:
                sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::integer));
                sqlite3_bind_int(q.get(), 3, std::get<int>(value));
                break;
            case 2:
                sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::real));
                sqlite3_bind_double(q.get(), 3, std::get<float>(value));
                break;
            case 3: {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(q.get(), 2, static_cast<int>(ValueType::text));
                sqlite3_bind_text(q.get(), 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            default:
                return {};  // the game never sets an unreadable value
        }
        return Run(q.get());
    }

    std::string Exec(const char* sql) {
        int rc = sqlite3_exec(get(), sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? std::string() : sqlite3_errmsg(get());
    }
};
}  // namespace prefs_detail

namespace {

using prefs_detail::Value;
using Values = std::map<std::string, Value, std::less<>>;

// Enough digits for a float, few enough that 2.9f reads as 2.9.
std::string Shortest(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
std::string Quoted(std::string_view text) { return "\"" + Debug::Quote(text, 40) + "\""; }
std::string DescribeFloat(double v) {
    return EngineTexts::Format(EngineText::valueDecimal, {Shortest(v)});
}
std::string DescribeText(std::string_view text) {
    return EngineTexts::Format(EngineText::valueText, {Quoted(text)});
}

// What a row holds, for a row no getter accepts.
std::string DescribeColumn(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return EngineTexts::Format(EngineText::valueInteger,
                                       {std::to_string(sqlite3_column_int64(row, column))});
        case SQLITE_FLOAT:
            return DescribeFloat(sqlite3_column_double(row, column));
        case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            return DescribeText(std::string_view(text, sqlite3_column_bytes(row, column)));
        }
        case SQLITE_BLOB:
            return EngineTexts::Format(EngineText::valueBlob);
        default:
            return EngineTexts::Format(EngineText::valueNull);
    }
}

// Rows as the typed getters accept them: the type mark and the value agree, and an integer fits
// in 32 bits (a wider one is never cut down to its low bits).
Value RowValue(sqlite3_stmt* row) {
    const long long type = sqlite3_column_int64(row, 1);
    const int column = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(ValueType::integer) && column == SQLITE_INTEGER) {
        long long v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (type == static_cast<int>(ValueType::real) && column == SQLITE_FLOAT) {
        // SQLite keeps a NaN as NULL; such a row reads as the default.
        return static_cast<float>(sqlite3_column_double(row, 2));
    } else if (type == static_cast<int>(ValueType::text) && column == SQLITE_TEXT) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::string(text, sqlite3_column_bytes(row, 2));
    }
    return prefs_detail::Unreadable{DescribeColumn(row, 2)};
}

Values ReadAll(sqlite3* db) {
    Values values;
    Stmt all = Prepare(db, "SELECT key, type, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        values.emplace(std::string(key, sqlite3_column_bytes(all.get(), 0)), RowValue(all.get()));
    }
    if (rc != SQLITE_DONE) Throw(db, rc, "reading the preferences");
    return values;
}

// Only SQLite's own proof of a damaged or foreign file moves it aside; a full disk, a missing
// descriptor, a lock or a permission says nothing about the file.
enum class Verdict { ok, bad, unavailable };

Verdict Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::bad;
        default:
            return Verdict::unavailable;
    }
}

struct Attempt {
    std::unique_ptr<prefs_detail::Db> db;
    Verdict verdict = Verdict::ok;
    std::string why;
    Values values;  // what could be read, even when the file cannot be written
};

// Fails the attempt unless the connection may write now: read-only files and files another
// program holds the write lock of are noticed here, not at the first lost write.
void ProbeWritable(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) throw SqlError(SQLITE_READONLY, "read-only file");
    Exec(db, "BEGIN IMMEDIATE");
    Exec(db, "ROLLBACK");
}

Attempt TryOpen(const fs::path& file) {
    Attempt a;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto db = std::make_unique<prefs_detail::Db>();
    db->handle.reset(raw);
    if (rc != SQLITE_OK) {
        a.verdict = Classify(rc);
        a.why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return a;
    }
    db->lock = std::make_unique<RunLock>(file);
    // A file another copy of the game holds is read, never judged or written.
    const bool ours = db->lock->held();
    try {
        // Never wait for a lock: another program's lock means the file is not ours to write.
        sqlite3_busy_timeout(raw, 0);
        // Read-only checks first: a bad file must reach the move-aside step byte for byte.
        std::string check = QueryText(raw, "PRAGMA quick_check");
        if (check != "ok")
            return {
                nullptr, ours ? Verdict::bad : Verdict::unavailable, "quick_check: " + check, {}};
        const bool empty = QueryInt(raw, "SELECT count(*) FROM sqlite_master") == 0;
        if (!empty && !SchemaIsOurs(raw))
            return {
                nullptr, ours ? Verdict::bad : Verdict::unavailable, "not a preference store", {}};
        if (!empty) a.values = ReadAll(raw);
        if (!ours) throw SqlError(SQLITE_BUSY, db->lock->why());
        if (QueryText(raw, "PRAGMA journal_mode=WAL") != "wal")
            throw SqlError(SQLITE_READONLY, "WAL mode refused");
        // FULL: a frame's writes are one cheap sync, and progress survives power loss.
        Exec(raw, "PRAGMA synchronous=FULL");
        if (empty) CreateSchema(raw);
        ProbeWritable(raw);
        db->PrepareStatements();
    } catch (const SqlError& e) {
        a.verdict = Classify(e.code);
        a.why = e.what();
        return a;
    }
    a.db = std::move(db);
    return a;
}

// A write past the file-size limit (ulimit -f) would kill the game with SIGXFSZ. Ignored, the
// write fails with EFBIG instead, and the store gives the file up as it does on a full disk. A
// handler someone else installed is left in place.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<prefs_detail::Db> db, fs::path file,
                                 Values values)
    : db_(std::move(db)), file_(std::move(file)), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() {
    if (inFrame_) EndFrame();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::make_unique<PreferenceStore>(Passkey{}, nullptr, fs::path{}, Values{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
    auto unsaved = [&](const std::string& why, Values values = {}) {
        Debug::LogError(EngineTexts::Format(EngineText::storeUnusable, {file.string(), why}));
        auto store = std::make_unique<PreferenceStore>(Passkey{}, nullptr, file, std::move(values));
        store->unsavedReason_ = why;
        return store;
    };
    if (file.empty()) return unsaved("no file");
    const FileStatus status = Platform().files.Status(file, Links::follow);
    // The path itself is unusable (a name too long, a loop of links): say why, not what it is.
    if (status.kind == PathKind::unusable) return unsaved(status.error);
    if (std::string kind = NotARegularFile(file, status.kind); !kind.empty()) return unsaved(kind);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return unsaved(ec.message());

    IgnoreFileSizeSignal();
    Attempt a = TryOpen(file);
    if (a.verdict == Verdict::unavailable) return unsaved(a.why, std::move(a.values));
    if (a.verdict == Verdict::bad) {
        if (Exists(file)) {
            // A link is not moved: that would leave the damaged file where it is.
            if (std::string kind =
                    NotARegularFile(file, Platform().files.Status(file, Links::keep).kind);
                !kind.empty())
                return unsaved("damaged (" + a.why + ") but " + kind + ", so it is not moved");
            fs::path target;
            std::string why;
            if (!MoveAside(file, target, why))
                return unsaved("cannot move the bad file aside: " + why);
            Debug::LogError(
                EngineTexts::Format(EngineText::storeDamagedMoved, {a.why, target.string()}));
        }
        a = TryOpen(file);
        if (!a.db) return unsaved(a.why);
    }
    return std::make_unique<PreferenceStore>(Passkey{}, std::move(a.db), file, std::move(a.values));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenForGame(std::string_view appName,
                                                              const fs::path& chosen) {
    fs::path file = chosen.empty() ? DefaultPath(appName) : chosen;
    if (!file.empty()) return Open(file);
    const std::string why = EngineTexts::Format(EngineText::storeNowhere);
    Debug::LogError(EngineTexts::Format(EngineText::storeUnusableWhy, {why}));
    auto store = OpenInMemory();
    store->unsavedReason_ = why;
    return store;
}

fs::path PreferenceStore::DefaultPath(std::string_view appName) {
    fs::path folder = Platform().storage.DataFolder(appName);
    return folder.empty() ? folder : folder / "prefs.sqlite";
}

namespace {
std::string Describe(const Value& v) {
    switch (v.index()) {
        case 1:
            return EngineTexts::Format(EngineText::valueInteger,
                                       {std::to_string(std::get<int>(v))});
        case 2:
            return DescribeFloat(std::get<float>(v));
        case 3:
            return DescribeText(std::get<std::string>(v));
        default:
            return std::get<prefs_detail::Unreadable>(v).found;
    }
}
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, int>) return EngineTexts::Format(EngineText::typeInteger32);
    if constexpr (std::is_same_v<T, float>) return EngineTexts::Format(EngineText::typeDecimal);
    return EngineTexts::Format(EngineText::typeText);
}
std::string Shown(int v) { return std::to_string(v); }
std::string Shown(float v) { return Shortest(v); }
std::string Shown(std::string_view v) { return Quoted(v); }
}  // namespace

// The value of `key` when it holds a T; otherwise null, and a key that holds something else
// says so once.
template <class T, class D>
const T* PreferenceStore::Find(std::string_view key, const D& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    WarnOnce(key, EngineTexts::Format(EngineText::storedWrongType,
                                      {Describe(it->second), TypeName<T>(), Shown(def)}));
    return nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key, def);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key, def);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key, def);
    return v ? *v : std::string(def);
}

void PreferenceStore::WarnOnce(std::string_view key, std::string_view text) const {
    if (!warned_.emplace(key).second) return;
    Debug::LogWarning(EngineTexts::Format(EngineText::storedValueNote, {Quoted(key), text}));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    // The file already holds what memory holds: an unchanged value costs no write or sync.
    if (it != values_.end() && it->second == value) return;
    if (auto w = warned_.find(key); w != warned_.end()) warned_.erase(w);  // judged afresh
    if (db_) {
        if (inFrame_ && !inTransaction_) {
            if (std::string why = db_->Exec("BEGIN IMMEDIATE"); !why.empty()) {
                GiveUpWriting(why);
            } else {
                inTransaction_ = true;
            }
        }
        if (db_) {
            if (std::string why = db_->Upsert(key, value); !why.empty())
                GiveUpWriting(why);
            else if (!inTransaction_)
                Committed();
        }
    }
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    warned_.clear();
    if (!db_) return;
    if (inFrame_ && !inTransaction_) {
        if (std::string why = db_->Exec("BEGIN IMMEDIATE"); !why.empty()) return GiveUpWriting(why);
        inTransaction_ = true;
    }
    ResetOnExit q(db_->clear.get());
    if (std::string why = db_->Run(q.get()); !why.empty())
        GiveUpWriting(why);
    else if (!inTransaction_)
        Committed();
}

void PreferenceStore::BeginFrame() { inFrame_ = true; }

void PreferenceStore::EndFrame() {
    inFrame_ = false;
    if (!inTransaction_ || !db_) return;
    inTransaction_ = false;
    if (std::string why = db_->Exec("COMMIT"); !why.empty()) return GiveUpWriting(why);
    Committed();
}

void PreferenceStore::SetCommitHook(std::function<void()> hook) { afterCommit_ = std::move(hook); }

void PreferenceStore::StopSaving(const std::string& why) {
    if (db_) return GiveUpWriting(why);
    if (unsavedReason_.empty()) unsavedReason_ = why;
}

void PreferenceStore::Checkpoint() {
    if (!db_ || inTransaction_) return;
    // A failed checkpoint leaves the journal whole and still in use: nothing is lost.
    if (std::string why = db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)"); !why.empty())
        Debug::LogWarning(EngineTexts::Format(EngineText::storeJournalKept, {why}));
}

void PreferenceStore::Committed() {
    if (afterCommit_) afterCommit_();
}

// The values stay in memory, so play goes on correctly; the player is told through unsaved().
void PreferenceStore::GiveUpWriting(const std::string& why) {
    if (inTransaction_) db_->Exec("ROLLBACK");
    inTransaction_ = false;
    db_.reset();
    unsavedReason_ = why;
    Debug::LogWarning(EngineTexts::Format(EngineText::storeCannotWrite, {file_.string(), why}));
}

namespace {
PreferenceStore* g_installed = nullptr;
}

void Preferences::Use(PreferenceStore* store) { g_installed = store; }

PreferenceStore& Preferences::Current() {
    if (g_installed) return *g_installed;
    static std::unique_ptr<PreferenceStore> fallback = PreferenceStore::OpenInMemory();
    return *fallback;
}
