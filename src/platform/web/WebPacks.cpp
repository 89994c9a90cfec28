// The browser's packs live in the page (tools/web/page/page.js): these ask it.
#include <emscripten.h>

#include <string>

#include "engine/Packs.h"

namespace {

// The numbers are shared with the page, whose packState result is cast straight to this type.
enum class PackState { unknown = 0, absent = 1, coming = 2, ready = 3, failed = 4 };

EM_JS(int, PageState, (const char* name), {
    var page = Module.ttPage;
    return page && page.packState ? page.packState(UTF8ToString(name)) : 0;
});
// `which` picks from the page's pair: 0 for the loaded amount, 1 for the total.
EM_JS(double, PageProgress, (const char* name, int which), {
    var page = Module.ttPage;
    return page && page.packProgress ? page.packProgress(UTF8ToString(name))[which] : 0;
});
EM_JS(void, PageRequest, (const char* name), {
    var page = Module.ttPage;
    if (page && page.requestPack) page.requestPack(UTF8ToString(name));
});
EM_JS(void, PagePrefetch, (const char* names), {
    var page = Module.ttPage;
    if (page && page.prefetch) page.prefetch(UTF8ToString(names).split('\n'));
});

PackState StateOf(std::string_view pack) {
    // A string_view need not end in a zero byte, so it is copied before c_str() goes to
    // JavaScript.
    return static_cast<PackState>(PageState(std::string(pack).c_str()));
}

}  // namespace

namespace Packs {

bool AllAvailable() { return false; }

bool Available(std::string_view pack) {
    PackState s = StateOf(pack);
    // A page without packState reports 0, unknown, which counts as available so that nothing waits
    // for a pack the page cannot deliver.
    return s == PackState::unknown || s == PackState::ready;
}

void Request(std::string_view pack) { PageRequest(std::string(pack).c_str()); }

Progress State(std::string_view pack) {
    std::string name(pack);
    Progress p;
    p.loaded = static_cast<std::uint64_t>(PageProgress(name.c_str(), 0));
    p.total = static_cast<std::uint64_t>(PageProgress(name.c_str(), 1));
    p.failed = StateOf(pack) == PackState::failed;
    return p;
}

void Prefetch(const std::vector<std::string>& order) {
    std::string names;
    // Names travel as one string split again at the line breaks, so "a" and "b" go as two lines
    // and no name may contain a break.
    for (const std::string& n : order) names += (names.empty() ? "" : "\n") + n;
    PagePrefetch(names.c_str());
}

}  // namespace Packs
