/*
 * Reads a song's text line by line into a Song. Depending on the open block, a line's words change
 * a global setting, the newest instrument or the current pattern, while track lines are only
 * stored. Once the text is read, the stored tracks copy their patterns into the song's note list
 * at absolute beats, and the result is checked. Instruments must stand above the patterns that use
 * them, and the meter and clip kind above patterns with bar lines, because steps are expanded as
 * they are read.
 */
#include "SongParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Notation.h"

namespace {

using Words = std::vector<std::string>;

// Note starts are relative to the pattern's own start. `lengthBeats` doubles as the write position
// while steps are added, so trailing rests count towards the length. A `midi` of -1 marks a hit
// whose pitch Emit fills in.
struct Pattern {
    int instrument = 0;
    double lengthBeats = 0.0;
    std::vector<NoteEvent> notes;  // chords kept as one event per note
};

// Keeps the line number because tracks are placed after reading, when the parser's own counter has
// moved on.
struct TrackLine {
    int line = 0;
    Words items;
};

// Word 0 is the keyword, so values start at index 1. Text that isn't a number makes std::stod
// throw by itself; the length check catches leftovers such as "3x".
double Num(const Words& w, std::size_t i) {
    if (i >= w.size()) throw std::runtime_error("'" + w[0] + "' needs more values");
    std::size_t used = 0;
    const double value = std::stod(w[i], &used);
    if (used != w[i].size()) throw std::runtime_error("bad number '" + w[i] + "'");
    return value;
}

// "#" opens a comment only at the start of a word, so sharps such as "F#4" survive.
std::size_t CommentStart(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return i;
    return line.size();
}

// Only a missing word gets the fallback; one that is present but malformed still throws.
double NumOr(const Words& w, std::size_t i, double fallback) {
    return i < w.size() ? Num(w, i) : fallback;
}

// E has to be named by the caller, since it can't be deduced from a braced list. Matching is exact
// and case-sensitive.
template <typename E>
E Pick(const std::string& word, const std::map<std::string, E>& names) {
    const auto found = names.find(word);
    if (found == names.end()) throw std::runtime_error("unknown value '" + word + "'");
    return found->second;
}

// Settings without a line keep the struct's defaults, and a repeated line overwrites the earlier
// one, putting its omitted optional values back to their fallbacks. A missing word makes `w.at(1)`
// throw, which Run reports with the line number.
void SetInstrument(Instrument& in, const Words& w) {
    const std::string& key = w[0];
    if (key == "wave") {
        in.wave = Pick<Wave>(w.at(1), {{"sine", Wave::sine},
                                       {"triangle", Wave::triangle},
                                       {"saw", Wave::saw},
                                       {"square", Wave::square},
                                       {"pulse", Wave::pulse},
                                       {"noise", Wave::noise},
                                       {"fm", Wave::fm},
                                       {"pluck", Wave::pluck}});
        in.pulseWidth = NumOr(w, 2, 0.5);
    } else if (key == "noise") {
        in.noiseMix = Num(w, 1);
    } else if (key == "unison") {
        in.unison = static_cast<int>(Num(w, 1));
        in.detuneCents = NumOr(w, 2, 0.0);
        in.spread = NumOr(w, 3, 0.0);
    } else if (key == "fm") {
        in.fmRatio = Num(w, 1);
        in.fmIndex = Num(w, 2);
        in.fmDecay = NumOr(w, 3, 0.0);
        // An fm line without a fourth value sets the sustain to 0; an instrument with no fm line
        // keeps 1.
        in.fmSustain = NumOr(w, 4, 0.0);
    } else if (key == "pluck") {
        in.pluckDecay = Num(w, 1), in.pluckTone = NumOr(w, 2, 0.5);
    } else if (key == "chorus") {
        in.chorusSend = Num(w, 1);
    } else if (key == "env") {
        in.attack = Num(w, 1), in.decay = Num(w, 2), in.sustain = Num(w, 3), in.release = Num(w, 4);
    } else if (key == "filter") {
        in.filter = Pick<FilterMode>(w.at(1), {{"lowpass", FilterMode::lowpass},
                                               {"highpass", FilterMode::highpass},
                                               {"bandpass", FilterMode::bandpass}});
        in.cutoff = Num(w, 2);
        in.resonance = NumOr(w, 3, 0.707);
    } else if (key == "filterenv") {
        in.filterEnvOctaves = Num(w, 1), in.filterDecay = Num(w, 2);
    } else if (key == "keytrack") {
        in.keytrack = Num(w, 1);
    } else if (key == "pitch") {
        in.pitchSemis = Num(w, 1), in.pitchTime = Num(w, 2);
    } else if (key == "vibrato") {
        in.vibratoCents = Num(w, 1), in.vibratoRate = Num(w, 2), in.vibratoDelay = NumOr(w, 3, 0.2);
    } else if (key == "gain") {
        in.gainDb = Num(w, 1);
    } else if (key == "pan") {
        in.pan = Num(w, 1);
    } else if (key == "gate") {
        in.gate = Num(w, 1);
    } else if (key == "send") {
        in.reverbSend = Num(w, 1), in.echoSend = NumOr(w, 2, 0.0);
    } else if (key == "note") {
        in.baseNote = ParseNoteName(w.at(1));
    } else if (key == "arp") {
        // There is no word for "off": an instrument without an arp line simply stays that way.
        in.arp = Pick<ArpMode>(
            w.at(1), {{"up", ArpMode::up}, {"down", ArpMode::down}, {"updown", ArpMode::updown}});
        in.arpStep = Num(w, 2);
        in.arpOctaves = static_cast<int>(NumOr(w, 3, 1.0));
    } else {
        throw std::runtime_error("unknown instrument setting '" + key + "'");
    }
}

// Gets the top-level lines that open no block and aren't tracks. "chorus" here shapes the shared
// effect, while inside an instrument it sets that instrument's send.
void SetGlobal(Song& song, const Words& w) {
    const std::string& key = w[0];
    if (key == "clip") {
        song.kind =
            Pick<ClipKind>(w.at(1), {{"music", ClipKind::music}, {"effect", ClipKind::effect}});
    } else if (key == "tempo") {
        song.tempo = Num(w, 1);
    } else if (key == "meter") {
        song.beatsPerBar = static_cast<int>(Num(w, 1));
    } else if (key == "bars") {
        song.bars = static_cast<int>(Num(w, 1));
    } else if (key == "length") {
        song.lengthSeconds = Num(w, 1);
    } else if (key == "swing") {
        song.swing = Num(w, 1);
    } else if (key == "seed") {
        song.seed = static_cast<std::uint32_t>(Num(w, 1));
    } else if (key == "channels") {
        song.channels = static_cast<int>(Num(w, 1));
    } else if (key == "reverb") {
        song.reverbRoom = Num(w, 1), song.reverbDamp = Num(w, 2);
        song.reverbEarly = NumOr(w, 3, 0.0);
    } else if (key == "echo") {
        song.echoLeftBeats = Num(w, 1), song.echoRightBeats = Num(w, 2);
        song.echoFeedback = Num(w, 3), song.echoDamp = NumOr(w, 4, 5000.0);
    } else if (key == "chorus") {
        song.chorusDelayMs = Num(w, 1), song.chorusDepthMs = Num(w, 2), song.chorusRate = Num(w, 3);
    } else if (key == "compress") {
        song.compressRatio = Num(w, 1), song.compressThresholdDb = NumOr(w, 2, 6.0);
    } else if (key == "level") {
        song.level = Pick<LevelMode>(w.at(1), {{"rms", LevelMode::rms}, {"peak", LevelMode::peak}});
        song.levelDb = Num(w, 2);
    } else {
        throw std::runtime_error("unknown setting '" + key + "'");
    }
}

// Spreads a chord over time, one note per arp step, for as long as the chord is written.
void AddArpeggio(Pattern& p, const Instrument& in, std::vector<int> chord, double beats,
                 double velocity) {
    // Sorting makes the run climb in pitch whatever order the chord was written in. C4+E4+G4 over
    // two octaves gives 60 64 67 72 76 79.
    std::sort(chord.begin(), chord.end());
    std::vector<int> order;
    for (int octave = 0; octave < in.arpOctaves; ++octave)
        for (int note : chord) order.push_back(note + 12 * octave);
    if (in.arp == ArpMode::down) std::reverse(order.begin(), order.end());
    // Walks back over the inner notes only, so neither end sounds twice in a row when the cycle
    // repeats: 60 64 67 becomes 60 64 67 64.
    if (in.arp == ArpMode::updown && order.size() > 2)
        for (std::size_t i = order.size() - 2; i > 0; --i) order.push_back(order[i]);
    std::size_t i = 0;
    // The small margin stops rounding in `t` from adding a sliver of a note at the end. The last
    // note is cut to fit: 1 beat with a step of 0.4 gives lengths 0.4, 0.4 and 0.2.
    for (double t = 0.0; t < beats - 1e-9; t += in.arpStep, ++i) {
        const double length = std::min(in.arpStep, beats - t);
        p.notes.push_back(
            {p.instrument, p.lengthBeats + t, length, order[i % order.size()], velocity});
    }
}

// Continues from the pattern's current length, so a pattern may run over several lines.
void AddSteps(Pattern& p, const Song& song, double grid, const Words& w) {
    const int beatsPerBar = song.beatsPerBar;
    const ClipKind kind = song.kind;
    const Instrument& in = song.instruments[p.instrument];
    for (const auto& token : w) {
        const Step step = ParseStep(token);
        if (step.kind == Step::Kind::barCheck) {
            // With four beats to the bar, a position of 8 beats gives 2 and passes, while 7.5
            // gives 1.875 and throws. Effects may place bar lines anywhere.
            const double bar = p.lengthBeats / beatsPerBar;
            if (kind == ClipKind::music && std::abs(bar - std::round(bar)) > 1e-9)
                throw std::runtime_error("bar line at beat " + std::to_string(p.lengthBeats) +
                                         " is not on a bar");
            continue;
        }
        // The grid is steps per beat, so "C5:2" on a grid of 4 lasts half a beat.
        const double beats = step.steps / grid;
        if (step.kind == Step::Kind::notes && in.arp != ArpMode::off && step.midi.size() > 1) {
            AddArpeggio(p, in, step.midi, beats, step.velocity);
        } else if (step.kind == Step::Kind::notes) {
            // A hit is stored as -1 rather than as the base note, because a track may later hand
            // the pattern to an instrument with a different one.
            const std::vector<int> pitches = step.midi.empty() ? std::vector<int>{-1} : step.midi;
            for (int midi : pitches)
                p.notes.push_back({p.instrument, p.lengthBeats, beats, midi, step.velocity});
        }
        // Rests add no event and only move the position on.
        p.lengthBeats += beats;
    }
}

// Holds the state of one parse. Run moves the finished song out, so a Parser serves for a single
// text.
class Parser {
  public:
    Song Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            raw.resize(CommentStart(raw));
            Words w;
            std::istringstream words(raw);
            for (std::string word; words >> word;) w.push_back(word);
            if (w.empty()) continue;
            // Adds the line number to whatever was thrown below, including the standard library's
            // own errors from number parsing and `at()`.
            try {
                Line(w);
            } catch (const std::exception& e) {
                throw std::runtime_error("line " + std::to_string(line_) + ": " + e.what());
            }
        }
        if (block_ != Block::top) throw std::runtime_error("missing 'end' at the end of the file");
        // Placing tracks last lets a track name patterns defined further down. Check has to
        // follow, since it counts the placed notes.
        for (const auto& track : tracks_) PlaceTrack(track);
        Check();
        return std::move(song_);
    }

  private:
    enum class Block { top, instrument, pattern };

    void Line(const Words& w) {
        // "end" is tested first so that it closes either kind of block. Blocks don't nest: inside
        // one, words such as "track" are read as settings or steps.
        if (w[0] == "end") {
            if (block_ == Block::top) throw std::runtime_error("'end' outside a block");
            block_ = Block::top;
        } else if (block_ == Block::instrument) {
            SetInstrument(song_.instruments.back(), w);
        } else if (block_ == Block::pattern) {
            AddSteps(patterns_[current_], song_, grid_, w);
        } else if (w[0] == "instrument") {
            song_.instruments.push_back({});
            song_.instruments.back().name = w.at(1);
            // An index stays valid when the instrument vector grows, where a pointer would not. A
            // reused name leads to the newer instrument from here on, while patterns already
            // opened keep the older one.
            instrumentIndex_[w.at(1)] = static_cast<int>(song_.instruments.size()) - 1;
            block_ = Block::instrument;
        } else if (w[0] == "pattern") {
            OpenPattern(w);
        } else if (w[0] == "track") {
            tracks_.push_back({line_, Words(w.begin() + 1, w.end())});
        } else {
            SetGlobal(song_, w);
        }
    }

    // pattern <name> <instrument> [grid <steps per beat>]
    void OpenPattern(const Words& w) {
        const auto found = instrumentIndex_.find(w.at(2));
        if (found == instrumentIndex_.end())
            throw std::runtime_error("unknown instrument '" + w.at(2) + "'");
        // Must come before `patterns_[current_]` below, which creates the entry.
        if (patterns_.count(w.at(1)))
            throw std::runtime_error("pattern '" + w.at(1) + "' defined twice");
        current_ = w.at(1);
        patterns_[current_].instrument = found->second;
        // Set afresh for each pattern, so a grid never carries over from the one before; without
        // the option a beat has two steps.
        grid_ = (w.size() >= 5 && w[3] == "grid") ? Num(w, 4) : 2.0;
        block_ = Block::pattern;
    }

    // A track is a row of "name", "name^transpose", "name*repeats" or "_" (a bar of silence).
    void PlaceTrack(const TrackLine& track) {
        // Position in beats. Each track starts again at 0, so tracks sound together.
        double at = 0.0;
        for (const auto& item : track.items) {
            // name^transpose~instrument*repeats, each part optional
            std::string name = item;
            int repeats = 1, transpose = 0, player = -1;
            // Suffixes are cut from the right, and each cut drops all that follows its mark, so
            // they must be written in the order ^, ~, *. "bass^-12~lead*2" yields 2 repeats, then
            // the instrument "lead", then -12, and leaves "bass".
            if (const auto star = name.find('*'); star != std::string::npos) {
                repeats = std::stoi(name.substr(star + 1));
                name.resize(star);
            }
            if (const auto tilde = name.find('~'); tilde != std::string::npos) {
                const auto who = instrumentIndex_.find(name.substr(tilde + 1));
                if (who == instrumentIndex_.end())
                    throw std::runtime_error("line " + std::to_string(track.line) +
                                             ": unknown instrument in '" + item + "'");
                player = who->second;
                name.resize(tilde);
            }
            if (const auto caret = name.find('^'); caret != std::string::npos) {
                transpose = std::stoi(name.substr(caret + 1));
                name.resize(caret);
            }
            // Tested after the suffixes are gone, so "_*4" is four bars of silence.
            if (name == "_") {
                at += repeats * song_.beatsPerBar;
                continue;
            }
            const auto found = patterns_.find(name);
            if (found == patterns_.end())
                throw std::runtime_error("line " + std::to_string(track.line) +
                                         ": unknown pattern '" + name + "'");
            for (int r = 0; r < repeats; ++r) {
                Emit(found->second, at, transpose, player);
                at += found->second.lengthBeats;
            }
        }
        // A shorter track is fine and leaves the rest of the loop to the others. The margin
        // absorbs rounding from summed fractional lengths.
        if (song_.kind == ClipKind::music && at > song_.bars * song_.beatsPerBar + 1e-9)
            throw std::runtime_error("line " + std::to_string(track.line) +
                                     ": track is longer than 'bars'");
    }

    // `player` >= 0 hands the pattern to another instrument (an arpeggiator turns its chords
    // into runs there too).
    void Emit(const Pattern& p, double offset, int transpose, int player) {
        // Works on a copy, as the same pattern may be placed again at another offset.
        std::vector<NoteEvent> notes = p.notes;
        if (player >= 0 && player != p.instrument) notes = Reassign(p, player);
        for (NoteEvent note : notes) {
            note.startBeat += offset;
            // Hits take the base note of the instrument that plays them and ignore the transpose.
            note.midi =
                note.midi < 0 ? song_.instruments[note.instrument].baseNote : note.midi + transpose;
            song_.notes.push_back(note);
        }
    }

    // Re-plays a pattern's steps on another instrument: notes that start together form a chord.
    std::vector<NoteEvent> Reassign(const Pattern& p, int player) const {
        const Instrument& in = song_.instruments[player];
        Pattern out;
        out.instrument = player;
        for (std::size_t i = 0; i < p.notes.size();) {
            std::size_t j = i;
            std::vector<int> chord;
            // Relies on AddSteps having appended notes in time order, a chord's notes side by
            // side: starts of 0, 0, 0, 1 make a chord of three and then a single note.
            while (j < p.notes.size() &&
                   std::abs(p.notes[j].startBeat - p.notes[i].startBeat) < 1e-9)
                chord.push_back(p.notes[j++].midi);
            // AddArpeggio writes from `lengthBeats`, so it is set to the chord's start here and
            // isn't a real length.
            out.lengthBeats = p.notes[i].startBeat;
            if (in.arp != ArpMode::off && chord.size() > 1) {
                // Notes of a chord come from one step and share length and velocity, so the first
                // one speaks for all.
                AddArpeggio(out, in, chord, p.notes[i].lengthBeats, p.notes[i].velocity);
            } else {
                // Timing and pitch carry over unchanged, so a run already spread by the first
                // instrument's arpeggiator stays a run.
                for (std::size_t k = i; k < j; ++k) {
                    NoteEvent note = p.notes[k];
                    note.instrument = player;
                    out.notes.push_back(note);
                }
            }
            i = j;
        }
        return out.notes;
    }

    void Check() const {
        if (song_.kind == ClipKind::music && song_.bars <= 0)
            throw std::runtime_error("music needs 'bars'");
        if (song_.kind == ClipKind::effect && song_.lengthSeconds <= 0.0)
            throw std::runtime_error("effects need 'length'");
        // Beat lengths in seconds are found by dividing by the tempo.
        if (song_.tempo <= 0.0) throw std::runtime_error("tempo must be positive");
        if (song_.channels != 1 && song_.channels != 2)
            throw std::runtime_error("channels must be 1 or 2");
        if (song_.notes.empty()) throw std::runtime_error("no notes");
    }

    Song song_;
    std::map<std::string, int> instrumentIndex_;
    std::map<std::string, Pattern> patterns_;
    std::vector<TrackLine> tracks_;
    // Name of the pattern being filled; later lines of its block look it up again by this key.
    std::string current_;
    double grid_ = 2.0;
    Block block_ = Block::top;
    // Raised before a line is handled, so reported numbers start at 1.
    int line_ = 0;
};

}  // namespace

Song ParseSong(const std::string& text) { return Parser().Run(text); }

Song LoadSong(const std::filesystem::path& path) {
    // Binary mode leaves any carriage returns in the text; splitting on whitespace drops them
    // later.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSong(text.str());
}
