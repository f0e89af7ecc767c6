// SPDX-License-Identifier: GPL-3.0-or-later
// KochGroups: the key's random characters, drawn uniformly from a range of the alphabet's Koch
// order, in groups of five. The first character after a start is the one the key names
// (startWith: the range's end, as the screen has always begun), the others are random.
#pragma once
#include <cstdint>
#include <random>

#include "keyscreen/TextSource.h"

namespace quorix {
namespace morse {
class Alphabet;
}

class KochGroups : public TextSource {
public:
    static constexpr int kGroupLength = 5;

    KochGroups();

    // A fixed seed: the same seed draws the same characters on every build.
    void seed(std::uint32_t s) { rng_.seed(s); }
    void setAlphabet(const morse::Alphabet& a) { alphabet_ = &a; }
    // Symbols first..last (1..55, inclusive) are drawn; the key sets this before each draw.
    void setRange(int first, int last) {
        first_ = first;
        last_ = last;
    }
    // The next character is symbol n rather than a random one.
    void startWith(int n) { startWith_ = n; }

    std::optional<SendUnit> next() override;
    void restart() override { given_ = 0; }
    std::string_view kind() const override { return "groups"; }

    // The symbol number next() drew last.
    int lastSymbol() const { return lastSymbol_; }
    // Uniform in [min, max), by our own mapping from the generator's 32-bit words (multiply and
    // reject the biased low part): the standard distributions differ between standard
    // libraries, and the same seed must send the same characters on every build.
    int randomRange(int min, int max);

private:
    std::mt19937 rng_;
    const morse::Alphabet* alphabet_;
    int first_ = 1, last_ = 1;
    int startWith_ = 0;
    int lastSymbol_ = 0;
    int given_ = 0;
};

}  // namespace quorix
