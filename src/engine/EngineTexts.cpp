/*
 * Turns a text id and its arguments into a finished line. Format looks the id up in the table last
 * handed to Use, falls back to the built-in English, and copies the pattern while filling in its
 * placeholders. The installed table is one shared object without a lock, so Use must not run while
 * another thread formats.
 */
#include "engine/EngineTexts.h"

#include <vector>

namespace {

// Built on the first call and empty until Use fills it, so until then every id falls back to
// English.
EngineTextTable& Installed() {
    static EngineTextTable table;
    return table;
}

}  // namespace

const EngineTextTable& EngineTexts::English() {
    static const EngineTextTable english = {
        {EngineText::seedForRun, "random seed: {0} (--seed {0} replays this run)"},
        {EngineText::storeUnusable,
         "preference store unusable, progress is not saved this run: {0}: {1}"},
        {EngineText::storeUnusableWhy,
         "preference store unusable, progress is not saved this run: {0}"},
        {EngineText::storeNowhere,
         "nowhere to save progress (neither HOME nor XDG_DATA_HOME is set)"},
        {EngineText::storeDamagedMoved,
         "preference store damaged ({0}), the file was moved to: {1}"},
        {EngineText::storeJournalKept,
         "the preference store's journal was not merged into the file: {0}"},
        {EngineText::storeCannotWrite,
         "preference store cannot be written, progress is no longer saved this run: {0}: {1}"},
        {EngineText::storeCompanionKept, "cannot move {0}: {1}"},
        {EngineText::storedValueNote, "saved {0} {1}"},
        {EngineText::storedWrongType, "holds {0}, not {1}; using {2}"},
        {EngineText::valueInteger, "integer {0}"},
        {EngineText::valueDecimal, "decimal {0}"},
        {EngineText::valueText, "text {0}"},
        {EngineText::valueBlob, "binary data"},
        {EngineText::valueNull, "null"},
        {EngineText::typeInteger32, "32-bit integer"},
        {EngineText::typeDecimal, "decimal"},
        {EngineText::typeText, "text"},
    };
    return english;
}

// Replaces the whole table: ids set by an earlier call do not survive a later one.
void EngineTexts::Use(EngineTextTable table) { Installed() = std::move(table); }

std::string EngineTexts::Format(EngineText id, std::initializer_list<std::string_view> args) {
    auto it = Installed().find(id);
    // at() throws for an id that English lacks, so a new EngineText needs an entry there.
    const std::string& pattern = it != Installed().end() ? it->second : English().at(id);
    const std::vector<std::string_view> given(args);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "{n}" with a single digit: no table needs ten arguments.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            size_t n = size_t(pattern[i + 1] - '0');
            // A placeholder without an argument is copied as it stands: "{1}" with one argument
            // stays "{1}".
            if (n < given.size()) {
                // Arguments go straight to the output, so braces inside them are not expanded.
                out += given[n];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
