#pragma once
// What a song file describes: global settings, instruments and the notes they play.
#include <cstdint>
#include <string>
#include <vector>

enum class ClipKind { music, effect };
enum class Wave { sine, triangle, saw, square, pulse, noise, fm, pluck };
enum class FilterMode { none, lowpass, highpass, bandpass };
enum class ArpMode { off, up, down, updown };
enum class LevelMode { rms, peak };

struct Instrument {
    std::string name;
    Wave wave = Wave::sine;
    double pulseWidth = 0.5;
    double noiseMix = 0.0;  // noise blended into the oscillator before the filter
    int unison = 1;
    double detuneCents = 0.0;
    double spread = 0.0;  // stereo width of the unison voices, 0..1
    double fmRatio = 1.0;
    double fmIndex = 0.0;
    double fmDecay = 0.0;  // seconds; 0 keeps the index constant
    double fmSustain = 1.0;
    double pluckDecay = 1.5;  // seconds for a plucked string to fall by 60 dB
    double pluckTone = 0.5;   // 0 dull .. 1 bright: the string's loss filter and pick noise
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.1;
    FilterMode filter = FilterMode::none;
    double cutoff = 20000.0;
    double resonance = 0.707;
    double filterEnvOctaves = 0.0;
    double filterDecay = 0.2;
    double keytrack = 0.0;    // 1 moves the cutoff with the pitch (relative to C4)
    double pitchSemis = 0.0;  // start offset that falls back to the note
    double pitchTime = 0.05;
    double vibratoCents = 0.0, vibratoRate = 5.0, vibratoDelay = 0.2;
    double gainDb = 0.0;
    double pan = 0.0;
    double gate = 1.0;  // share of the written length the note is held
    double reverbSend = 0.0, echoSend = 0.0, chorusSend = 0.0;
    int baseNote = 60;  // pitch of an "x" hit
    ArpMode arp = ArpMode::off;
    double arpStep = 0.25;  // beats
    int arpOctaves = 1;
};

struct NoteEvent {
    int instrument = 0;
    double startBeat = 0.0;
    double lengthBeats = 0.0;
    int midi = 60;
    double velocity = 0.8;
};

struct Song {
    ClipKind kind = ClipKind::music;
    double tempo = 120.0;
    int beatsPerBar = 4;
    int bars = 0;                // music: the loop length
    double lengthSeconds = 0.0;  // effects: the clip length
    double swing = 0.5;          // 0.5 is straight; 0.66 a triplet feel
    std::uint32_t seed = 1;
    double reverbRoom = 0.5, reverbDamp = 0.5, reverbEarly = 0.0;
    double echoLeftBeats = 0.75, echoRightBeats = 0.5, echoFeedback = 0.3, echoDamp = 5000.0;
    double chorusDelayMs = 12.0, chorusDepthMs = 3.0, chorusRate = 0.6;
    double compressRatio = 1.0;        // master compressor; 1 leaves the dynamics alone
    double compressThresholdDb = 6.0;  // above the RMS target
    LevelMode level = LevelMode::rms;
    double levelDb = -17.0;
    int channels = 2;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;

    double SecondsPerBeat() const { return 60.0 / tempo; }
    // Beat position to seconds, with swing applied to the off-beat eighths.
    double BeatToSeconds(double beat) const;
    double LoopSeconds() const { return bars * beatsPerBar * SecondsPerBeat(); }
};
