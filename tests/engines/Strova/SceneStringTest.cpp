/*
 * Checks the way a scene travels as text: records are trimmed, packed with LZW behind a COMPRESS
 * marker, unpacked again and read into a world. Damage is handled at two levels: a broken packed
 * text is refused before the world is touched, while a bad record in readable text is skipped and
 * the rest still loads. Polygons, which write their own record back, and the keyboard tracker are
 * tested here too. The tracker keeps its key table and callbacks in static state, so its tests
 * reset it at the start and the end.
 */
#include "engines/Strova/Constraint.h"
#include "engines/Strova/Input.h"
#include "engines/Strova/Particle.h"
#include "engines/Strova/Polygon.h"
#include "engines/Strova/Ray.h"
#include "engines/Strova/StrovaWorld.h"
#include "engines/Strova/Util/LZW.h"
#include "engines/Strova/Util/Util.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

namespace {

// Lets a test write code units as plain numbers, including learned codes above 255.
std::u16string codes(std::initializer_list<char16_t> c) {
    return std::u16string(c);
}

TEST(LZW, KnownCodesAndRoundTrip) {
    auto c = LZW::compress("ABABABA");
    ASSERT_TRUE(c);
    // Codes from 256 up are learned on the way: AB becomes 256, BA 257 and ABA 258. The last code,
    // 258, is used right after it was learned, so the decoder meets it one step before it has the
    // entry and must build it as AB plus its own first letter.
    EXPECT_EQ(*c, codes({65, 66, 256, 258}));
    EXPECT_EQ(LZW::decompress(*c), "ABABABA");
    EXPECT_EQ(LZW::compress(""), std::u16string());
    EXPECT_EQ(LZW::decompress(u""), "");

    std::string scene;
    for (int i = 0; i < 400; ++i)
        scene += "|p,n" + std::to_string(i) + "," + std::to_string(i * 3) + ",7.25";
    // Bytes of 0x80 and above must be taken as unsigned, or they would turn into negative codes.
    scene += std::string("\x01\xFF\x80", 3); // every byte value is a code of its own
    auto big = LZW::compress(scene);
    ASSERT_TRUE(big);
    EXPECT_LT(big->size(), scene.size() / 2);
    EXPECT_TRUE(std::any_of(big->begin(), big->end(), [](char16_t k) { return k > 255; }));
    EXPECT_EQ(LZW::decompress(*big), scene);
}

TEST(LZW, DamagedCodesAreRejected) {
    const std::u16string damaged[] = {
        codes({65, 300}),     // beyond the next code to be learned (256)
        codes({256, 65}),     // a first code must be a single character
        codes({65, 66, 259}), // 258 would be next
        codes({65, 0xFFFF}),
    };
    for (const auto& d : damaged)
        EXPECT_FALSE(LZW::decompress(d)) << d.size();
    // After 65 the next entry is 256, which can only be the previous text plus its first letter,
    // AA; with the leading A that makes three.
    EXPECT_EQ(LZW::decompress(codes({65, 256})), "AAA"); // the one code not yet learned is allowed
}

TEST(Util, CompressAndDecompressLeaveTheirOwnFormAlone) {
    auto once = Util::compress("p,a,1,2");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->substr(0, 8), u"COMPRESS");
    auto plain = Util::narrow(*once);
    // A text that already carries the prefix comes back as it is.
    std::string prefixed = "COMPRESS" + std::string("AB");
    // The marker alone decides, so text that begins with it is widened and not packed a second
    // time.
    EXPECT_EQ(Util::compress(prefixed), Util::widen(prefixed));
    EXPECT_EQ(Util::decompress(u"p,a,1,2"), "p,a,1,2");
    EXPECT_EQ(Util::decompress(*once), "p,a,1,2");
    // The character lies above 0xFF and has no single byte, so narrowing fails instead of cutting
    // it short.
    EXPECT_FALSE(Util::decompress(u"p,\u0416")); // not byte text
    EXPECT_EQ(Util::trim(" a\tb\r\nc "), "abc");
    (void)plain;
}

TEST(Util, NumbersReadTheSameInEveryLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The global locale is shared by the whole test program, so it is put back below. The locale
    // object owns the facet made with new and deletes it.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(Util::parseNumber("1.5"), 1.5);
    EXPECT_EQ(Util::parseNumber("-2e2"), -200);
    EXPECT_EQ(Util::parseNumber("+3"), 3);
    EXPECT_FALSE(Util::parseNumber("1,5"));
    EXPECT_EQ(Util::formatNumber(0.1), "0.1");
    EXPECT_EQ(Util::formatNumber(-0.0), "0");
    std::locale::global(old);
    // The entire text has to be one finite decimal number: a leading space, a trailing letter,
    // hexadecimal and a value too large for a double are all refused.
    for (const char* bad : {"", "ten", "1.5x", " 1", "nan", "inf", "1e999", "0x10", "-"})
        EXPECT_FALSE(Util::parseNumber(bad)) << bad;
}

class SceneString : public ::testing::Test {
  protected:
    std::shared_ptr<StrovaWorld> w = std::make_shared<StrovaWorld>();
};

TEST_F(SceneString, ParticlesAndALinkWithContinuingRecords) {
    // A record that does not begin with a type letter continues the type before it, so b,30,40 is
    // another p record with handle b. Mass, radius and collide bits are left to their defaults,
    // and the link's length is measured: sqrt(20 * 20 + 20 * 20).
    ASSERT_TRUE(w->loadFromCode(std::string("p,a,10,20|b,30,40|c,a,b")));
    ASSERT_EQ(w->parts.size(), 2u);
    ASSERT_EQ(w->cons.size(), 1u);
    auto a = w->parts[0], b = w->parts[1];
    EXPECT_EQ(a->X, 10);
    EXPECT_EQ(a->Y, 20);
    EXPECT_EQ(b->X, 30);
    EXPECT_EQ(b->Y, 40);
    for (auto& p : w->parts) {
        EXPECT_FALSE(p->fixed);
        EXPECT_EQ(p->collide, 7);
        EXPECT_EQ(p->mass, 30);
        EXPECT_EQ(p->rad, 10);
    }
    EXPECT_EQ(w->cons[0]->collide, 7);
    EXPECT_DOUBLE_EQ(w->cons[0]->dis, std::sqrt(800.0));
    EXPECT_EQ(w->cons[0]->p1, a);
}

TEST_F(SceneString, WhitespaceAnywhereIsDropped) {
    // Spaces go even from inside a number, so 3 0 is read as 30.
    w->loadFromCode(std::string(" p, a, 10, 20 |\n b,3 0,40\t|c ,a,b\r\n"));
    ASSERT_EQ(w->parts.size(), 2u);
    EXPECT_EQ(w->parts[1]->X, 30);
    EXPECT_EQ(w->cons.size(), 1u);
}

TEST_F(SceneString, TypesMassesAndUnknownHandles) {
    // f makes a fixed particle that collides, d a fixed one that does not, o a free one that does
    // not, and x a link that does not. The optional fifth field is the mass.
    w->loadFromCode(std::string("f,a,0,0,5|x,a,b|d,b,1,1|o,c,2,2,7|x,b,c|p,c,9,9"));
    ASSERT_EQ(w->parts.size(), 4u);
    EXPECT_TRUE(w->parts[0]->fixed);
    EXPECT_EQ(w->parts[0]->mass, 5);
    EXPECT_EQ(w->parts[0]->collide, 7);
    EXPECT_TRUE(w->parts[1]->fixed);
    EXPECT_EQ(w->parts[1]->collide, 0);
    EXPECT_FALSE(w->parts[2]->fixed);
    EXPECT_EQ(w->parts[2]->collide, 0);
    // x,a,b came before any b: skipped. x,b,c joins b and the first c.
    ASSERT_EQ(w->cons.size(), 1u);
    EXPECT_EQ(w->cons[0]->collide, 0);
    EXPECT_EQ(w->cons[0]->p2, w->parts[2]);
}

TEST_F(SceneString, DamagedRecordsAreSkippedAndTheRestLoads) {
    // junk comes before any type letter and so has nothing to continue. Masses of 0, below 0 or
    // not numeric drop their particle, yet the type p carries on through the bad records, which is
    // why ok still loads.
    w->loadFromCode(std::string("|||junk,1,2|p|p,a,ten,20|b,1e999,0|c2,5|d1,1,2,0|e1,1,2,-3|f1,1,2,x|"
                                "ok,1,2|c|c,ok|c,ok,nobody|n|n,red,ok|n,255,ok,missing|,,,"));
    ASSERT_EQ(w->parts.size(), 1u); // only ok: every other particle record has a bad or missing number
    EXPECT_EQ(w->parts[0]->X, 1);
    EXPECT_TRUE(w->cons.empty());
    ASSERT_EQ(w->polys.size(), 1u); // the bare n; n,red is not a colour and n,255,ok,missing names nobody
    EXPECT_EQ(w->polys[0]->spots.size(), 0u);
}

TEST_F(SceneString, LoadingReplacesEverythingAndCompressedScenesLoad) {
    auto old = w->addParticle(1, 1);
    w->addConstraint(old, w->addParticle(2, 2));
    w->addRay(0, 0, 0, 10);
    w->addPoly({old});
    auto packed = Util::compress(Util::trim("p,a,10,20|b,30,40|c,a,b|n,16711680,a,b"));
    ASSERT_TRUE(packed);
    ASSERT_TRUE(w->loadFromCode(*packed));
    EXPECT_EQ(w->parts.size(), 2u);
    EXPECT_EQ(w->cons.size(), 1u);
    EXPECT_TRUE(w->rays.empty());
    ASSERT_EQ(w->polys.size(), 1u);
    EXPECT_EQ(w->polys[0]->color, 16711680u);
    // The test still owns this particle, but loading has cut its tie to the world.
    EXPECT_EQ(old->world(), nullptr);
    // A load leaves the grid's layer at the very bottom, under the link as well; links added by
    // hand go beneath it instead.
    EXPECT_EQ(w->getChildIndex(w->grid.MCMov.get()), 0);
    // Handles join records only while the scene is read. They are not kept on the particles, so
    // the corners are written as undefined.
    EXPECT_EQ(w->polys[0]->genString(), "|n,16711680,undefined,undefined");
}

TEST_F(SceneString, ADamagedCompressedSceneIsRejectedWhole) {
    w->loadFromCode(std::string("p,a,1,1"));
    // 112 and 44 are ordinary characters, but 900 is far beyond the next code to be learned.
    // Unpacking has to succeed before the old contents are cleared.
    std::u16string bad = u"COMPRESS" + codes({112, 44, 900});
    EXPECT_FALSE(w->loadFromCode(bad));
    ASSERT_EQ(w->parts.size(), 1u); // the world keeps what it had
    EXPECT_EQ(w->parts[0]->X, 1);
}

TEST(Polygon, LeavesTheWorldWhenACornerHasAndWritesItsRecord) {
    auto stage = std::make_shared<rt::Stage>();
    auto w = std::make_shared<StrovaWorld>();
    stage->addChild(w);
    auto a = w->addParticle(0, 0), b = w->addParticle(10, 0), c = w->addParticle(0, 10);
    a->_handler = "a";
    c->_handler = "c";
    auto poly = w->addPoly({a, b, c}, 0x00FF00);
    // The colour is written in decimal, 0x00FF00 being 65280, and a corner without a handler still
    // keeps its place in the list.
    EXPECT_EQ(poly->genString(), "|n,65280,a,undefined,c");
    EXPECT_EQ(poly->alpha(), 1);
    EXPECT_FALSE(poly->graphics().empty());
    stage->runFrame();
    EXPECT_EQ(poly->parent(), w.get());
    w->removeParticle(b);
    stage->runFrame(); // its own frame redraw notices the missing corner
    EXPECT_EQ(poly->parent(), nullptr);
    EXPECT_TRUE(w->polys.empty());
    EXPECT_TRUE(poly->spots.empty());
}

TEST(Input, KeysAndCallbacks) {
    Input::reset();
    auto stage = std::make_shared<rt::Stage>();
    auto input = std::make_unique<Input>(*stage);
    std::vector<int> seen;
    auto id = Input::addCallback([&](const rt::KeyEvent& e) { seen.push_back(e.keyCode()); });
    // Counts are compared with this value, not with a fixed number, because the tracker may hold
    // callbacks of its own.
    size_t before = Input::callbackCount();
    Input::removeCallback(id + 1000); // never added
    EXPECT_EQ(Input::callbackCount(), before);
    stage->queueKey(true, 16, "SHIFT");
    stage->queueKey(true, 65, "A");
    // Queued keys reach the tracker when the frame runs, not when they are queued.
    stage->runFrame();
    EXPECT_TRUE(Input::keyHeld(16));
    EXPECT_TRUE(input->isDown(65));
    EXPECT_TRUE(input->is_left());
    EXPECT_EQ(seen, (std::vector<int>{16, 65}));
    // Forgets the keys held by this instance only, which is why A no longer counts as left while
    // Shift stays in the static table.
    input->focus();
    EXPECT_FALSE(input->is_left());
    EXPECT_TRUE(Input::keyHeld(16)); // the shared table is not this instance's to forget
    stage->queueKey(false, 16, "SHIFT");
    stage->runFrame();
    EXPECT_FALSE(Input::keyHeld(16));
    Input::removeCallback(id);
    EXPECT_EQ(Input::callbackCount(), before - 1);
    input.reset(); // a destroyed tracker hears nothing more
    stage->queueKey(true, 32, "SPACE");
    stage->runFrame();
    EXPECT_FALSE(Input::keyHeld(32));
    Input::reset();
}

TEST(Input, TheResetOfEveryGlobalForgetsHeldKeysAndCallbacks) {
    Input::reset();
    auto stage = std::make_shared<rt::Stage>();
    Input input(*stage);
    Input::addCallback([](const rt::KeyEvent&) {});
    stage->queueKey(true, 16, "SHIFT"); // a Shift still held when a game ends would drag the next one's ropes
    stage->runFrame();
    ASSERT_TRUE(Input::keyHeld(16));
    Globals::reset();
    EXPECT_FALSE(Input::keyHeld(16));
    EXPECT_EQ(Input::callbackCount(), 0u);
    // The reset also restarts the numbering, so the next callback gets 1 again.
    EXPECT_EQ(Input::addCallback([](const rt::KeyEvent&) {}), 1);
    Input::reset();
}

} // namespace
