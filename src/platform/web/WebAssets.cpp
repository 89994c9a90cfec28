/*
 * Replaces an empty file with its real bytes on first demand. FetchIfDeferred keeps the caller's
 * callback under a fresh id and passes that id to the JavaScript fetch, which writes the file
 * through Emscripten's FS and reports the same id to tt_web_fetched. That call then runs the
 * callbacks waiting for the file.
 */
#include "platform/DeferredFiles.h"

#include <emscripten.h>

#include <map>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

// Fetches "music/<path below the assets root>" and writes it over the stand-in, once the player
// has tapped: until then the browser keeps sound off, and the bytes would only hold up the start.
EM_JS(void, StartFetch, (int id, const char* file, const char* url), {
    var path = UTF8ToString(file);
    var link = encodeURI(UTF8ToString(url));
    var afterTap = (Module.ttPage && Module.ttPage.afterTap) || function(f) { f(); };
    afterTap(function() { fetch(link)
        .then(function(r) {
            // fetch also resolves for replies such as 404; without this throw the error page would
            // be saved as the file.
            if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
            return r.arrayBuffer();
        })
        .then(function(data) {
            FS.writeFile(path, new Uint8Array(data));
            Module._tt_web_fetched(id, 1);
        })
        .catch(function(err) {
            console.warn('twintiles: cannot fetch ' + path + ': ' + err);
            Module._tt_web_fetched(id, 0);
        }); });
});

namespace {

struct Pending {
    std::filesystem::path file;
    std::vector<std::function<void(bool)>> done;
};
std::map<int, Pending> g_pending;
int g_next = 1;

}  // namespace

bool FetchIfDeferred(const std::filesystem::path& file, std::function<void(bool)> done) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) != 0 || ec) return false;
    for (auto& [id, p] : g_pending)
        if (p.file == file) {
            // A fetch of this file is already under way: the caller joins it.
            p.done.push_back(std::move(done));
            return true;
        }
    std::filesystem::path below = file.lexically_relative(Resources::Root());
    if (below.empty() || below.native().starts_with("..")) return false;
    int id = g_next++;
    g_pending[id] = {file, {std::move(done)}};
    StartFetch(id, file.c_str(), ("music/" + below.generic_string()).c_str());
    return true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tt_web_fetched(int id, int ok) {
    auto it = g_pending.find(id);
    if (it == g_pending.end()) return;
    // The entry leaves the map before the callbacks run, so one of them may call FetchIfDeferred
    // again without disturbing this loop.
    Pending p = std::move(it->second);
    g_pending.erase(it);
    if (!ok) Debug::LogWarning("music not fetched: " + p.file.string());
    for (auto& f : p.done) f(ok != 0);
}
