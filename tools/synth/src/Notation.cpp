/*
 * Turns pattern tokens into Step values and note names into MIDI numbers. ParseStep cuts a token
 * from the right, velocity first and then length, and reads what remains as a rest, a hit or
 * chords joined by '+'. ParseChord splits such a part into a root, which ParseNoteName converts,
 * and a shape looked up in the table. Malformed text throws std::runtime_error with the offending
 * text quoted.
 */
#include "Notation.h"

#include <map>
#include <stdexcept>

namespace {

const std::map<std::string, std::vector<int>>& ChordShapes() {
    // Offsets are semitones above the root; 14 is the ninth, an octave and a tone up.
    static const std::map<std::string, std::vector<int>> shapes = {
        {"maj", {0, 4, 7}},          {"min", {0, 3, 7}},          {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},          {"sus2", {0, 2, 7}},         {"sus4", {0, 5, 7}},
        {"maj7", {0, 4, 7, 11}},     {"min7", {0, 3, 7, 10}},     {"dom7", {0, 4, 7, 10}},
        {"m7b5", {0, 3, 6, 10}},     {"six", {0, 4, 7, 9}},       {"min6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}},     {"maj9", {0, 4, 7, 11, 14}}, {"min9", {0, 3, 7, 10, 14}},
        {"dom9", {0, 4, 7, 10, 14}}, {"pow", {0, 7, 12}},
    };
    return shapes;
}

double ParseNumber(const std::string& text, const std::string& token) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it can't use, so the whole text must have been
    // consumed: "2x" is refused, and so is an empty text.
    if (used == 0 || used != text.size()) throw std::runtime_error("bad number in '" + token + "'");
    return value;
}

// A note name followed by an optional chord shape, e.g. "D4" or "D4min7".
std::vector<int> ParseChord(const std::string& text) {
    std::size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        throw std::runtime_error("bad note '" + text + "'");
    ++at;
    // The root ends at the first octave digit, so "D10" is read as D1 with the unknown shape "0".
    const int root = ParseNoteName(text.substr(0, at));
    const std::string shape = text.substr(at);
    if (shape.empty()) return {root};
    const auto found = ChordShapes().find(shape);
    if (found == ChordShapes().end())
        throw std::runtime_error("unknown chord '" + shape + "' in '" + text + "'");
    std::vector<int> notes;
    for (int offset : found->second) notes.push_back(root + offset);
    return notes;
}

}  // namespace

int ParseNoteName(const std::string& name) {
    static const int pitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note '" + name + "'");
    int semis = pitchClass[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && name[at] == '#')
        ++semis, ++at;
    else if (at < name.size() && name[at] == 'b')
        --semis, ++at;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
        throw std::runtime_error("bad note '" + name + "'");
    // C4 is 60 and Bb3 is 12 * 4 + 10 = 58. An accidental may cross the octave: Cb4 gives 59.
    return 12 * (name[at] - '0' + 1) + semis;
}

Step ParseStep(const std::string& token) {
    Step step;
    if (token == "|") {
        step.kind = Step::Kind::barCheck;
        return step;
    }
    std::string body = token;
    if (const auto at = body.find('@'); at != std::string::npos) {
        step.velocity = ParseNumber(body.substr(at + 1), token);
        body.resize(at);
    }
    if (const auto colon = body.find(':'); colon != std::string::npos) {
        step.steps = ParseNumber(body.substr(colon + 1), token);
        body.resize(colon);
    }
    if (step.steps <= 0.0) throw std::runtime_error("length must be positive in '" + token + "'");
    if (body == ".") return step;
    step.kind = Step::Kind::notes;
    if (body == "x" || body == "X") {
        // An accented hit plays at full velocity unless the token gives its own.
        if (body == "X" && token.find('@') == std::string::npos) step.velocity = 1.0;
        return step;
    }
    std::size_t start = 0;
    // `<=` lets the empty part after a trailing '+' reach ParseChord, which refuses it.
    while (start <= body.size()) {
        const auto plus = body.find('+', start);
        const auto part =
            body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        for (int note : ParseChord(part)) step.midi.push_back(note);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return step;
}
