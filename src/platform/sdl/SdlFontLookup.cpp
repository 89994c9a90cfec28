/*
 * Picks a font file and face index for Chinese text. An Emscripten build answers with a fixed
 * path; elsewhere a fontconfig session is opened, two named families are tried in order, then
 * whatever matches zh-cn, and each match is checked before its file is read out. The result holds
 * its own copy of the path, so it outlives the session.
 */
#include "platform/sdl/SdlFontLookup.h"

#ifdef __EMSCRIPTEN__
// The page packages one font, cut to the characters of the game's texts.
namespace sdl {
std::optional<FontFile> FindChineseFont() { return FontFile{"/fonts/NotoSansCJK-game.otf", 0}; }
}  // namespace sdl
#else
#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <string_view>

namespace sdl {
namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

Pattern Match(const char* query) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern) return nullptr;
    // Both substitutions have to come before FcFontMatch, which expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

// Fontconfig always answers with its best guess, so the answer has to be checked.
bool HasFamily(FcPattern* font, std::string_view family) {
    FcChar8* name = nullptr;
    // A font may carry several family names, often one per language, so they are tried until the
    // index runs out.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(name)) return true;
    return false;
}

bool CoversChinese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
    // Only a different language is refused: a font listing Chinese for another territory, such as
    // zh-tw, still passes.
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) !=
           FcLangDifferentLang;
}

std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

// Fontconfig is only needed for this one lookup; its caches go again afterwards.
struct Session {
    bool ok = FcInit();
    ~Session() {
        if (ok) FcFini();
    }
};

std::optional<FontFile> Lookup() {
    constexpr std::array families{"Noto Sans CJK SC", "WenQuanYi Micro Hei"};
    for (const char* family : families) {
        Pattern font = Match(family);
        if (font && HasFamily(font.get(), family)) return FileOf(font.get());
    }
    Pattern font = Match(":lang=zh-cn");
    if (font && CoversChinese(font.get())) return FileOf(font.get());
    return std::nullopt;
}

}  // namespace

std::optional<FontFile> FindChineseFont() {
    // Outlives every pattern Lookup makes, so FcFini runs after they are destroyed.
    Session session;
    return session.ok ? Lookup() : std::nullopt;
}

}  // namespace sdl
#endif
