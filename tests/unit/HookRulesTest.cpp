#include <gtest/gtest.h>

#include "panel/PointerRules.h"
#include "shell/ChordRules.h"
#include "shell/HookRules.h"

#include <sstream>
#include <string>

// A chord counts with its keys of one side held and its own setting on (any value but 0).
TEST(HookRules, AChordCountsOnOneSideOnlyAndWithItsSettingOn) {
    auto block = [](int32_t left, int32_t right, int32_t apps) {
        HookSharedBlock b{};
        b.LeftWindowsAlt = left;
        b.RightWindowsAlt = right;
        b.WindowsApplications = apps;
        return b;
    };
    const HeldKeys leftPair{true, false, true, false, false}, rightPair{false, true, false, true, false},
        apps{false, true, false, false, true};  // Windows left, right; Alt left, right; Applications
    struct Row {
        HookSharedBlock settings;
        HeldKeys keys;
        bool chord;
        const char* why;
    } rows[] = {
        {block(1, 1, 1), leftPair, true, "left Windows + left Alt"},
        {block(1, 1, 1), rightPair, true, "right Windows + right Alt"},
        {block(1, 1, 1), apps, true, "right Windows + Applications"},
        {block(0, 1, 1), leftPair, false, "its setting off"},
        {block(0, 1, 1), rightPair, true, "another chord's setting off"},
        {block(0, 0, 1), rightPair, false, "its setting off"},
        {block(0, 0, 1), apps, true, "Applications has a setting of its own"},
        {block(7, 0, 0), leftPair, true, "any value but 0 is on"},
        {block(1, 1, 1), {true, false, false, true, false}, false, "left Windows + right Alt"},
        {block(1, 1, 1), {true, false, false, false, true}, false, "left Windows + Applications"},
        {block(1, 1, 1), {false, true, false, false, false}, false, "Windows alone"},
    };
    for (const Row& r : rows) EXPECT_EQ(ChordTriggered(r.settings, r.keys), r.chord) << r.why;
}

// Who hands the foreground on, what is swallowed: one row per message the hook may see.
TEST(HookRules, StepsOfEachTriggerAndOfItsReleases) {
    struct Row {
        HookEvent event;
        bool chord, apps, integrate, armed;
        bool ask, grant, swallow, arm;
    } rows[] = {
        {HookEvent::ChordKeyDown, true, false, false, false, true, true, false, true},
        {HookEvent::ChordKeyDown, true, true, false, false, true, true, true, true},  // no context menu too
        {HookEvent::ChordKeyDown, false, true, true, true, false, false, false, false},
        {HookEvent::ChordKeyUp, false, false, true, true, false, true, false, false},
        {HookEvent::ChordKeyUp, false, true, true, true, false, true, true, false},
        {HookEvent::ChordKeyUp, false, true, true, false, false, false, false, false},
        {HookEvent::StartButtonPress, false, false, true, false, true, true, true, true},
        {HookEvent::StartButtonPress, false, false, false, true, false, false, false, false},
        {HookEvent::StartButtonRelease, false, false, true, true, false, true, true, false},
        {HookEvent::StartButtonRelease, false, false, true, false, false, false, false, false},
        {HookEvent::Other, true, true, true, true, false, false, false, false},
    };
    for (const Row& r : rows) {
        HookStep s = DecideHookStep(r.event, r.chord, r.apps, r.integrate, r.armed);
        SCOPED_TRACE(static_cast<int>(&r - rows));
        EXPECT_EQ(s.askForPanel, r.ask);
        EXPECT_EQ(s.grantForeground, r.grant);
        EXPECT_EQ(s.swallow, r.swallow);
        EXPECT_EQ(s.arm, r.arm);
    }
}

TEST(HookRules, ChordRectHoldsThePointerAndKeepsThePanelInTheWorkArea) {
    // 1024 x 768 primary screen with a 30-pixel taskbar at the bottom, a 500 x 400 panel.
    ScreenRect screen{0, 0, 1024, 768}, work{0, 0, 1024, 738};
    ScreenRect r = ChordShowRect(300, 200, screen, work);
    EXPECT_EQ((IntRect{r.left, r.top, r.right, r.bottom}), (IntRect{0, 0, 1024, 728}));
    // The delayed placement then gives right edge 1024 - 50 and bottom edge 728 + 10 = 738.
    EXPECT_EQ(DelayedPlacement({r.left, r.top, r.right, r.bottom}, 500, 400, 1024, 738), (Point{474, 338}));

    ScreenRect onTaskbar = ChordShowRect(1000, 760, screen, work);
    EXPECT_EQ(onTaskbar.bottom, 761) << "the pointer must lie inside, or nothing opens";
    EXPECT_EQ(onTaskbar.right, 1024);

    // A second monitor right of the primary one: the panel stays on it.
    ScreenRect second{1024, 0, 2304, 1024};
    ScreenRect s = ChordShowRect(2000, 900, second, second);
    EXPECT_EQ(s.left, 1024);
    EXPECT_EQ(DelayedPlacement({s.left, s.top, s.right, s.bottom}, 500, 400, 1024, 738),
              (Point{2304 - 550, 1014 - 400 + 10}));
}

// The program's own chord rule, on key event sequences as a low-level hook sees them. Each row: the
// ticked chords, the events ("LW+" a press of the left Windows key, "RA-" a release of the right
// Alt; LW RW LA RA AP, X for any other key), then the chords fired, the neutral keys asked for and
// the events swallowed, in order.
TEST(HookRules, TheProgramsOwnChordRuleOnKeySequences) {
    const ChordSettings all{true, true, true}, leftOnly{true, false, false}, appsOnly{false, false, true};
    struct Row {
        ChordSettings settings;
        const char* events;
        const char* fired;      // L, R, A for the three chords
        int neutrals;
        const char* swallowed;  // the events that go no further
        const char* why;
    } rows[] = {
        {all, "LW+ LA+ LA- LW-", "L", 1, "", "left Windows + left Alt, released in reverse"},
        {all, "LA+ LW+ LA- LW-", "L", 1, "", "pressed in the other order"},
        {all, "LW+ LA+ LW- LA-", "L", 1, "", "released in the same order"},
        {all, "RW+ RA+ RA- RW-", "R", 1, "", "right Windows + right Alt"},
        {all, "RW+ AP+ AP- RW-", "A", 1, "AP+ AP-", "right Windows + Applications: no context menu"},
        {all, "AP+ RW+ AP- RW-", "A", 1, "", "Applications first: its press went on, so its release goes on"},
        {all, "LW+ LA+ LA+ LA+ LA- LW-", "L", 1, "", "the keyboard's repeat fires nothing more"},
        {all, "RW+ AP+ AP+ AP- RW-", "A", 1, "AP+ AP+ AP-", "a repeat of a swallowed key is swallowed"},
        {all, "AP+ RW+ AP+ AP- RW-", "A", 1, "", "a repeat of a key that went on goes on, or it would stay down"},
        {all, "LW+ LA+ LA- LW- LW+ LA+ LA- LW-", "LL", 2, "", "typed twice, fires twice"},
        {all, "LW+ LA+ LA- LA+ LA- LW-", "L", 1, "", "Alt again while Windows is held: still one chord"},
        {all, "LW+ LW-", "", 0, "", "the Windows key alone"},
        {all, "LA+ LA-", "", 0, "", "Alt alone"},
        {all, "LW+ X+ X- LW-", "", 0, "", "Windows + another key"},
        {all, "LW+ LA+ X+ X- LA- LW-", "", 1, "", "a third key cancels it (Windows + Alt + a letter)"},
        {all, "LW+ LA+ LA- X+ X- LW-", "", 1, "", "also after Alt was let go"},
        {all, "X+ LW+ LA+ LA- LW- X-", "", 0, "", "a key held from before"},
        {all, "LW+ LA+ RA+ RA- LA- LW-", "", 1, "", "both Alt keys"},
        {all, "LW+ RA+ RA- LW-", "", 0, "", "left Windows + right Alt is no chord"},
        {all, "RW+ LA+ LA- RW-", "", 0, "", "right Windows + left Alt is no chord"},
        {all, "LW+ AP+ AP- LW-", "", 0, "", "left Windows + Applications is no chord"},
        {all, "RW+ RA+ AP+ AP- RA- RW-", "", 1, "", "two chords at once are neither"},
        {leftOnly, "RW+ RA+ RA- RW-", "", 0, "", "an unticked chord"},
        {leftOnly, "RW+ AP+ AP- RW-", "", 0, "", "an unticked chord keeps its keys"},
        {appsOnly, "RW+ AP+ AP- RW-", "A", 1, "AP+ AP-", "one chord ticked alone"},
        {appsOnly, "LW+ LA+ LA- LW-", "", 0, "", "the others then do nothing"},
        {all, "LA- LW+ LW-", "", 0, "", "a release whose press came before the hook"},
    };
    const std::pair<const char*, int> keys[] = {{"LW", 0x5B}, {"RW", 0x5C}, {"LA", 0xA4}, {"RA", 0xA5},
                                                {"AP", 0x5D}, {"X", 0x58}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.events);
        ChordRecognizer rule(r.settings);
        std::string fired, swallowed;
        int neutrals = 0;
        std::istringstream events(r.events);
        for (std::string e; events >> e;) {
            std::string name = e.substr(0, e.size() - 1);
            int vk = 0;
            for (const auto& k : keys)
                if (name == k.first) vk = k.second;
            ASSERT_NE(vk, 0) << e;
            ChordStep s = e.back() == '+' ? rule.KeyDown(vk) : rule.KeyUp(vk);
            if (s.fire != KeyChord::None)
                fired += s.fire == KeyChord::LeftWindowsAlt ? "L" : s.fire == KeyChord::RightWindowsAlt ? "R" : "A";
            neutrals += s.injectNeutral;
            if (s.swallow) swallowed += (swallowed.empty() ? "" : " ") + e;
        }
        EXPECT_EQ(fired, r.fired) << r.why;
        EXPECT_EQ(neutrals, r.neutrals) << r.why;
        EXPECT_EQ(swallowed, r.swallowed) << r.why;
    }
}

// A key whose release the hook never saw is forgotten once the system says it is up; what was held
// with it is no chord, and the next sequence starts clean.
TEST(HookRules, AForgottenKeyNeitherFiresNorSpoilsTheNextChord) {
    ChordRecognizer rule({true, true, true});
    rule.KeyDown(0x5B);
    rule.KeyDown(0xA4);  // the chord is held; Windows' release goes to a window the hook cannot see
    rule.Forget(0x5B);
    EXPECT_FALSE(rule.Held(0x5B));
    EXPECT_EQ(rule.KeyUp(0xA4).fire, KeyChord::None);
    rule.KeyDown(0x5B);
    rule.KeyDown(0xA4);
    rule.KeyUp(0xA4);
    EXPECT_EQ(rule.KeyUp(0x5B).fire, KeyChord::LeftWindowsAlt);
    // A key left down for good would spoil every later chord, until it is forgotten.
    rule.KeyDown(0x58);
    rule.KeyDown(0x5B);
    rule.KeyDown(0xA4);
    EXPECT_TRUE(rule.Held(0x58));
    rule.Forget(0x58);
    rule.KeyUp(0xA4);
    EXPECT_EQ(rule.KeyUp(0x5B).fire, KeyChord::None) << "held with a key that was down";
}

// The hook is taken to be gone only when raw input reports keys it did not see, for longer than
// the system waits for a hook; keys it sees between reset the watch.
TEST(HookRules, TheHookIsInstalledAgainOnlyAfterKeysItMissedForLongerThanTheTimeout) {
    HookWatch watch(1500);
    uint32_t t = 100000;
    for (int i = 0; i < 20; ++i) {  // each key: the hook's call, then raw input's report
        watch.HookSaw();
        EXPECT_FALSE(watch.RawSaw(t + 1));
        t += 400;
    }
    EXPECT_FALSE(watch.RawSaw(t)) << "a report ahead of the hook's call";
    watch.HookSaw();
    // From here the hook sees nothing.
    EXPECT_FALSE(watch.RawSaw(t + 10));
    EXPECT_FALSE(watch.RawSaw(t + 20));
    EXPECT_FALSE(watch.RawSaw(t + 1400)) << "three keys, but sooner than the timeout";
    EXPECT_TRUE(watch.RawSaw(t + 1510));
    EXPECT_FALSE(watch.RawSaw(t + 1520)) << "the watch starts afresh";
    EXPECT_FALSE(watch.RawSaw(t + 3100)) << "two keys only, however long apart";
    EXPECT_TRUE(watch.RawSaw(t + 3200));
    // Across the tick counter's wrap.
    HookWatch wrap(1500);
    wrap.HookSaw();
    EXPECT_FALSE(wrap.RawSaw(0xFFFFFF10u));
    EXPECT_FALSE(wrap.RawSaw(0xFFFFFF20u));
    EXPECT_FALSE(wrap.RawSaw(0x100u));
    EXPECT_TRUE(wrap.RawSaw(0x600u));
}

// Releases wait for the neutral key, and for the releases held before them, and then go in again
// in the order they came; the rest pass at once.
TEST(HookRules, ReleasesWaitForTheNeutralKeyAndKeepTheirOrder) {
    ReleaseGate gate;
    auto vks = [](const std::vector<HeldRelease>& batch) {
        std::string text;
        for (const HeldRelease& r : batch) text += std::to_string(r.vk) + (r.extended ? "e " : " ");
        return text;
    };
    EXPECT_FALSE(gate.Hold({0xA4, 0x38, false})) << "no neutral key asked for: a release passes";
    gate.NeutralAsked();
    EXPECT_TRUE(gate.Hold({0xA5, 0x38, true}));
    EXPECT_TRUE(gate.Hold({0x5C, 0x5C, true}));
    EXPECT_TRUE(gate.NextBatch().empty()) << "nothing goes before the neutral key";
    EXPECT_TRUE(gate.NeutralSeen()) << "two releases wait";
    std::vector<HeldRelease> batch = gate.NextBatch();
    ASSERT_EQ(vks(batch), "165e 92e ");
    EXPECT_EQ(batch[0].scan, 0x38);
    // A release of the user's while the batch is being sent waits for the next one.
    EXPECT_TRUE(gate.Hold({0x41, 0x1E, false}));
    EXPECT_EQ(vks(gate.NextBatch()), "65 ");
    EXPECT_TRUE(gate.NextBatch().empty());
    gate.EndSending();
    EXPECT_FALSE(gate.Waiting());
    EXPECT_FALSE(gate.Hold({0x42, 0x30, false})) << "all sent: releases pass again";
    // A neutral key that never comes (the system refused it) is given up: the releases go.
    gate.NeutralAsked();
    EXPECT_TRUE(gate.Hold({0xA4, 0x38, false}));
    EXPECT_TRUE(gate.NeutralSeen());
    EXPECT_EQ(vks(gate.NextBatch()), "164 ");
    gate.EndSending();
    EXPECT_FALSE(gate.NeutralSeen()) << "nothing waits";
}
