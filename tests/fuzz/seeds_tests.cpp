// The fuzz harnesses in the ordinary test suite: every harness holds on each
// of its seeds and on a few hundred cheap mutations of each (bytes flipped,
// dropped, repeated, the file cut short), the same ones every run, in a
// scratch directory of its own as the fuzz targets use.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/fuzz/harness.h"
#include "tests/fuzz/seeds.h"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes mutated(bytes b, std::mt19937& random)
{
    int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits && !b.empty(); e++) {
        std::size_t at = random() % b.size();
        switch (random() % 5) {
        case 0:
            b[at] ^= std::uint8_t(1u << (random() % 8));
            break;
        case 1:
            b[at] = std::uint8_t(random());
            break;
        case 2:
            b.erase(b.begin() + long(at));
            break;
        case 3:
            b.insert(b.begin() + long(at), b[at]);
            break;
        default:
            b.resize(at);
            break;
        }
    }
    return b;
}

TEST(FuzzHarness, HoldsOnEverySeedAndItsMutations)
{
    fuzz::scratch();
    fuzz::enter();
    for (const fuzz::target& t : fuzz::targets) {
        SCOPED_TRACE(t.name);
        fuzz::prepare();
        std::vector<fuzz::seed> seeds = fuzz::seeds(t.name);
        ASSERT_FALSE(seeds.empty());
        std::mt19937 random(14);
        for (const fuzz::seed& s : seeds) {
            SCOPED_TRACE(s.name);
            t.run(s.bytes.data(), s.bytes.size());
            for (int k = 0; k < 200; k++) {
                bytes m = mutated(s.bytes, random);
                t.run(m.data(), m.size());
            }
        }
    }
}

}  // namespace
