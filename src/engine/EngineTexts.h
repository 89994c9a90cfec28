#pragma once
// The lines the engine writes in words (the run's seed, the preference store's troubles) by id.
// They are the game's log language, so the game hands its table in; an engine given none, or an
// id the table leaves out, writes the English below. "{0}", "{1}", ... stand for the arguments.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

enum class EngineText {
    seedForRun,          // {0} the seed
    storeUnusable,       // {0} the file, {1} why
    storeUnusableWhy,    // {0} why (no file to name)
    storeNowhere,        // no HOME nor XDG_DATA_HOME to keep saves under
    storeDamagedMoved,   // {0} why it is damaged, {1} where it went
    storeJournalKept,    // {0} why the journal was not merged into the file
    storeCannotWrite,    // {0} the file, {1} why
    storeCompanionKept,  // {0} the companion file left behind, {1} why
    storedValueNote,     // {0} the quoted key, {1} what is wrong with its value
    storedWrongType,     // {0} what the key holds, {1} the type asked for, {2} what is used
    valueInteger,        // {0}
    valueDecimal,        // {0}
    valueText,           // {0} quoted
    valueBlob,
    valueNull,
    typeInteger32,
    typeDecimal,
    typeText,
};

using EngineTextTable = std::map<EngineText, std::string>;

class EngineTexts {
  public:
    // Process-wide, since the seed and the store are set up before any engine exists.
    static void Use(EngineTextTable table);
    static std::string Format(EngineText id, std::initializer_list<std::string_view> args = {});
    static const EngineTextTable& English();
};
