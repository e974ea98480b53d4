// The key chords as a low-level keyboard hook sees the keyboard: a pure rule, fed one key event at
// a time, and the sign that the system has taken the hook away.
#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

namespace chordkey {
constexpr int kLeftWindows = 0x5B, kRightWindows = 0x5C, kApplications = 0x5D, kLeftAlt = 0xA4, kRightAlt = 0xA5;
// Injected between a chord's presses and its releases: the system's Start menu opens on a
// Windows key released with nothing pressed since, a menu bar on such an Alt. Unassigned.
constexpr int kNeutral = 0xE8;
}  // namespace chordkey

enum class KeyChord { None, LeftWindowsAlt, RightWindowsAlt, WindowsApplications };

struct ChordSettings {
    bool leftWindowsAlt = false, rightWindowsAlt = false, windowsApplications = false;
    bool Any() const { return leftWindowsAlt || rightWindowsAlt || windowsApplications; }
};

struct ChordStep {
    KeyChord fire = KeyChord::None;    // the chord was held and is released: ask for the panel
    bool injectNeutral = false;  // the pair is held: the neutral key goes in before any release
    bool swallow = false;        // the event goes no further (the Applications key of its chord)
};

// Each ticked chord fires once, when its two keys were held together, pressed in either order,
// and both are released with no other key pressed from the first press to the last release.
// A key going down again while it is down is the keyboard's repeat, not a new press.
class ChordRecognizer {
public:
    explicit ChordRecognizer(const ChordSettings& settings) : settings_(settings) {}
    ChordStep KeyDown(int vk);
    ChordStep KeyUp(int vk);
    // A key the system reports up although its release never came by (it went to a window the
    // hook may not see, or the hook was away): forgotten, so that it does not spoil the next chord.
    void Forget(int vk);
    bool Held(int vk) const { return vk >= 0 && vk < 256 && down_[static_cast<size_t>(vk)]; }

private:
    KeyChord HeldPair() const;  // the ticked chord whose two keys are down (nothing else is, while clean)
    bool CouldBecomeChord() const;

    ChordSettings settings_;
    std::bitset<256> down_;
    bool clean_ = true;              // nothing but one chord's keys since the first press
    KeyChord held_ = KeyChord::None;       // its pair was down together
    bool neutralAsked_ = false;      // once per sequence
    bool swallowingApps_ = false;    // the Applications key's press went no further, nor may its release
};

// The releases that must not overtake the neutral key: while it is asked for and not yet seen going
// by, each release of the user's waits, and goes in again, in order, after it and after those held
// before it.
struct HeldRelease {
    int vk = 0, scan = 0;
    bool extended = false;
};
class ReleaseGate {
public:
    void NeutralAsked() { pending_ = true; }
    // True when the release must wait: it is kept to be sent again.
    bool Hold(const HeldRelease& r);
    // The neutral key went by (or will never come): true when held releases wait to be sent.
    bool NeutralSeen() {
        pending_ = false;
        return !held_.empty();
    }
    // The next releases to send again, in order; empty while the neutral key is still awaited.
    // Releases held while these are being sent come in the next batch; EndSending closes the round.
    std::vector<HeldRelease> NextBatch();
    void EndSending() { sending_ = false; }
    bool Waiting() const { return !held_.empty(); }

private:
    bool pending_ = false, sending_ = false;
    std::vector<HeldRelease> held_;
};

// Whether the low-level hook is still called. Raw input reports every key to the program too,
// and the hook sees each event before it is delivered; keys that raw input reports while the hook
// sees none, for longer than the system would wait for a hook, mean the hook was taken away.
class HookWatch {
public:
    explicit HookWatch(uint32_t patienceMs = 1500) : patienceMs_(patienceMs) {}
    void HookSaw() { unseen_ = 0; }
    // True when the hook must be installed again (the watch then starts afresh).
    bool RawSaw(uint32_t now);

private:
    uint32_t patienceMs_;
    uint32_t firstUnseen_ = 0;
    int unseen_ = 0;
};
