/*
 * Tracks the keys that are down in a bitset and judges each press and release against the ticked
 * pairs. A sequence stays clean while every held key belongs to one ticked pair. Once both keys of
 * that pair are down, the chord is remembered and the neutral key is asked for. The chord fires
 * when the last key goes up. HookWatch and ReleaseGate keep small counters and queues for the
 * hook's thread.
 */
#include "shell/ChordRules.h"

namespace {

struct Pair {
    KeyChord chord;
    int a, b;
};
// The right Windows key is in two pairs, so pressing it alone keeps both chords possible until the
// second key decides.
constexpr Pair kPairs[] = {{KeyChord::LeftWindowsAlt, chordkey::kLeftWindows, chordkey::kLeftAlt},
                           {KeyChord::RightWindowsAlt, chordkey::kRightWindows, chordkey::kRightAlt},
                           {KeyChord::WindowsApplications, chordkey::kRightWindows, chordkey::kApplications}};

bool Ticked(const ChordSettings& s, KeyChord c) {
    return (c == KeyChord::LeftWindowsAlt && s.leftWindowsAlt) || (c == KeyChord::RightWindowsAlt && s.rightWindowsAlt) ||
           (c == KeyChord::WindowsApplications && s.windowsApplications);
}

bool InRange(int vk) { return vk >= 0 && vk < 256; }

}  // namespace

KeyChord ChordRecognizer::HeldPair() const {
    for (const Pair& p : kPairs)
        if (Ticked(settings_, p.chord) && Held(p.a) && Held(p.b)) return p.chord;
    return KeyChord::None;
}

bool ChordRecognizer::CouldBecomeChord() const {
    for (const Pair& p : kPairs) {
        if (!Ticked(settings_, p.chord)) continue;
        std::bitset<256> pair;
        pair.set(static_cast<size_t>(p.a));
        pair.set(static_cast<size_t>(p.b));
        // True when no held key lies outside this pair: left Windows alone fits, but left Windows
        // with Shift fits no pair.
        if ((down_ & ~pair).none()) return true;
    }
    return false;
}

ChordStep ChordRecognizer::KeyDown(int vk) {
    ChordStep step;
    if (!InRange(vk)) return step;
    // A swallowed Applications key keeps its repeats swallowed too, so none of them gets through.
    if (Held(vk)) {  // the keyboard's repeat
        step.swallow = vk == chordkey::kApplications && swallowingApps_;
        return step;
    }
    if (down_.none()) {  // a new sequence
        clean_ = true;
        held_ = KeyChord::None;
        neutralAsked_ = false;
    }
    down_.set(static_cast<size_t>(vk));
    if (clean_ && !CouldBecomeChord()) {
        clean_ = false;
        held_ = KeyChord::None;
    }
    if (!clean_) return step;
    KeyChord pair = HeldPair();
    if (pair == KeyChord::None) return step;
    held_ = pair;
    // Windows down, Alt down, Alt up, Alt down again forms the pair twice but asks for the neutral
    // key only the first time.
    step.injectNeutral = !neutralAsked_;
    neutralAsked_ = true;
    if (vk == chordkey::kApplications && pair == KeyChord::WindowsApplications) step.swallow = swallowingApps_ = true;
    return step;
}

ChordStep ChordRecognizer::KeyUp(int vk) {
    ChordStep step;
    if (!InRange(vk)) return step;
    // Checked before the Held test, so the release that matches a swallowed press is stopped as
    // well.
    if (vk == chordkey::kApplications && swallowingApps_) {
        step.swallow = true;
        swallowingApps_ = false;
    }
    if (!Held(vk)) return step;  // pressed before the hook came, or already forgotten
    down_.reset(static_cast<size_t>(vk));
    // Windows down, Alt down, Alt up, Windows up fires at the Windows release, when nothing is
    // down any more.
    if (down_.none() && clean_ && held_ != KeyChord::None) {
        step.fire = held_;
        held_ = KeyChord::None;
    }
    return step;
}

void ChordRecognizer::Forget(int vk) {
    if (!InRange(vk) || !Held(vk)) return;
    down_.reset(static_cast<size_t>(vk));
    // What was held with a key whose release went elsewhere is no chord of this keyboard's.
    clean_ = false;
    held_ = KeyChord::None;
    if (vk == chordkey::kApplications) swallowingApps_ = false;
}

bool HookWatch::RawSaw(uint32_t now) {
    // Only the first unseen report stamps the time.
    if (unseen_++ == 0) firstUnseen_ = now;
    // A few keys, not one: the raw report of a key may come before the hook's call for it.
    if (unseen_ < 3 || now - firstUnseen_ < patienceMs_) return false;
    unseen_ = 0;
    return true;
}

bool ReleaseGate::Hold(const HeldRelease& r) {
    // Once any release is queued, later ones queue too, so their order is kept.
    if (!pending_ && !sending_ && held_.empty()) return false;
    held_.push_back(r);
    return true;
}

std::vector<HeldRelease> ReleaseGate::NextBatch() {
    std::vector<HeldRelease> batch;
    if (pending_) return batch;
    // Releases that arrive while this batch is being sent are queued for the next round.
    sending_ = true;
    batch.swap(held_);
    return batch;
}
