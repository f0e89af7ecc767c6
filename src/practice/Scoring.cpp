// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-test scoring, over the characters without whitespace. The distance comes from the furthest-reaching diagonals
// (time about n + d², memory linear). The alignment comes either from those diagonals again, keeping their fronts (time
// about n + d², memory about 2·d² bytes), or from a dynamic programme restricted to the band an alignment of cost d can
// use, two bits per cell (time and memory O(n·d)): the diagonals where the copy is good, the band where it is poor.
// Never n x m.
#include "practice/Scoring.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Utf8.h"
#include "keyscreen/UpperCase.h"
#include "morse/Alphabet.h"

namespace quorix::practice {
namespace {

// The International decode table's character for the prosign written at the start of text (<AR>
// is +, <BT> =, <KN> ~, <SK> this table's apostrophe); 0 when it starts with none or its code
// reads as no single character.
char32_t prosignAsCharacter(std::string_view text) {
    for (const morse::Letter& p : morse::prosigns()) {
        if (text.substr(0, p.text.size()) != p.text) continue;
        const auto shown = morse::international().decode(p.code);
        if (!shown || shown->size() != 1) return 0;
        return static_cast<unsigned char>(shown->front());
    }
    return 0;
}

bool isSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        default: return c >= 0x2000 && c <= 0x200A;
    }
}

// A Japanese or Chinese keyboard types letters, digits and signs in their full-width forms; the
// learner copied the same character (the ideographic space is a space above).
char32_t foldFullWidth(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c; }

using Text = std::u32string;

// Levenshtein distance by furthest-reaching diagonals: front[k] is the furthest row of the sent
// text reached on diagonal k (copy index - sent index) with e edits.
std::size_t editDistance(const Text& s, const Text& c) {
    const long n = static_cast<long>(s.size()), m = static_cast<long>(c.size());
    constexpr long kNone = LONG_MIN / 4;
    const long offset = n + 1;
    std::vector<long> prev(static_cast<std::size_t>(n + m + 3), kNone), cur(prev.size(), kNone);
    const auto at = [offset](std::vector<long>& v, long k) -> long& { return v[static_cast<std::size_t>(k + offset)]; };
    const auto slide = [&](long t, long k) {
        while (t < n && t + k < m && s[static_cast<std::size_t>(t)] == c[static_cast<std::size_t>(t + k)]) ++t;
        return t;
    };
    const long goal = m - n;
    at(cur, 0) = slide(0, 0);
    if (goal == 0 && at(cur, 0) >= n) return 0;
    for (long e = 1;; ++e) {
        std::swap(prev, cur);
        for (long k = std::max(-e, -n); k <= std::min(e, m); ++k) {
            long t = at(prev, k);  // already reached with fewer edits
            if (const long p = at(prev, k); p != kNone && p + 1 <= n && p + 1 + k <= m) t = std::max(t, p + 1);
            if (const long p = at(prev, k + 1); p != kNone && p + 1 <= n) t = std::max(t, p + 1);
            if (const long p = at(prev, k - 1); p != kNone && p + k <= m) t = std::max(t, p);
            if (t != kNone) t = slide(t, k);
            at(cur, k) = t;
        }
        if (at(cur, goal) >= n) return static_cast<std::size_t>(e);
    }
}

enum Step : std::uint8_t { Diagonal = 0, Up = 1, Left = 2 };

// Two bits per cell of the band.
class StepGrid {
public:
    StepGrid(std::size_t rows, std::size_t width) : width_(width), bits_((rows * width + 3) / 4, 0) {}
    void set(std::size_t row, std::size_t col, Step s) {
        const std::size_t i = row * width_ + col;
        bits_[i / 4] = static_cast<std::uint8_t>(bits_[i / 4] | (s << (2 * (i % 4))));
    }
    Step get(std::size_t row, std::size_t col) const {
        const std::size_t i = row * width_ + col;
        return static_cast<Step>((bits_[i / 4] >> (2 * (i % 4))) & 3u);
    }

private:
    std::size_t width_;
    std::vector<std::uint8_t> bits_;
};

std::vector<Aligned> alignBanded(const Text& s, const Text& c, std::size_t d) {
    const long n = static_cast<long>(s.size()), m = static_cast<long>(c.size());
    const long delta = m - n;
    // A path through diagonal q costs at least |q| + |delta - q|.
    const long spare = (static_cast<long>(d) - std::labs(delta)) / 2;
    const long qlo = std::min(0L, delta) - spare, qhi = std::max(0L, delta) + spare;
    const std::size_t width = static_cast<std::size_t>(qhi - qlo + 1);
    constexpr std::uint32_t kInf = UINT32_MAX / 2;
    std::vector<std::uint32_t> prev(width, kInf), cur(width, kInf);
    StepGrid steps(static_cast<std::size_t>(n + 1), width);
    for (long q = std::max(0L, qlo); q <= std::min(qhi, m); ++q) {
        prev[static_cast<std::size_t>(q - qlo)] = static_cast<std::uint32_t>(q);
        steps.set(0, static_cast<std::size_t>(q - qlo), Left);
    }
    for (long i = 1; i <= n; ++i) {
        for (long q = qlo; q <= qhi; ++q) {
            const std::size_t col = static_cast<std::size_t>(q - qlo);
            const long j = i + q;
            if (j < 0 || j > m) {
                cur[col] = kInf;
                continue;
            }
            // One tie rule for both methods, as the backtrace from the end meets it: the diagonal (a
            // match, else a substitution), then a missed character, then an extra one.
            std::uint32_t best = kInf;
            Step step = Up;
            if (j >= 1) {
                const bool match = s[static_cast<std::size_t>(i - 1)] == c[static_cast<std::size_t>(j - 1)];
                best = prev[col] + (match ? 0 : 1);
                step = Diagonal;
            }
            if (q + 1 <= qhi && prev[col + 1] + 1 < best) {
                best = prev[col + 1] + 1;
                step = Up;
            }
            if (j >= 1 && q - 1 >= qlo && cur[col - 1] + 1 < best) {
                best = cur[col - 1] + 1;
                step = Left;
            }
            cur[col] = std::min(best, kInf);
            steps.set(static_cast<std::size_t>(i), col, step);
        }
        std::swap(prev, cur);
    }
    std::vector<Aligned> out;
    out.reserve(static_cast<std::size_t>(std::max(n, m)) + d);
    long i = n, j = m;
    while (i > 0 || j > 0) {
        const Step step = i == 0 ? Left : steps.get(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i - qlo));
        if (step == Diagonal) {
            const char32_t a = s[static_cast<std::size_t>(i - 1)], b = c[static_cast<std::size_t>(j - 1)];
            out.push_back({a, b, a == b ? Mark::Right : Mark::Wrong});
            --i;
            --j;
        } else if (step == Up) {
            out.push_back({s[static_cast<std::size_t>(i - 1)], 0, Mark::Missed});
            --i;
        } else {
            out.push_back({0, c[static_cast<std::size_t>(j - 1)], Mark::Extra});
            --j;
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// The alignment from the furthest-reaching diagonals, keeping every front: about d² / 2 entries,
// only the diagonals from which the end is still within reach. Far quicker than the band when
// the distance is small against the length. A front says which cells an edit count reaches (along
// a diagonal the distance never falls), so the backtrace asks of each neighbour what the band's
// table holds and makes the band's choice.
std::vector<Aligned> alignDiagonal(const Text& s, const Text& c, std::size_t dist) {
    const long n = static_cast<long>(s.size()), m = static_cast<long>(c.size()), d = static_cast<long>(dist);
    const long goal = m - n;
    constexpr std::int32_t kNone = INT32_MIN;
    const auto lo = [&](long e) { return std::max({-e, -n, goal - (d - e)}); };
    const auto hi = [&](long e) { return std::min({e, m, goal + (d - e)}); };
    std::vector<std::size_t> offset(static_cast<std::size_t>(d + 2), 0);
    for (long e = 0; e <= d; ++e)
        offset[static_cast<std::size_t>(e + 1)] =
            offset[static_cast<std::size_t>(e)] + static_cast<std::size_t>(std::max(0L, hi(e) - lo(e) + 1));
    std::vector<std::int32_t> front(offset.back(), kNone);
    const auto get = [&](long e, long k) -> long {
        if (e < 0 || k < lo(e) || k > hi(e)) return kNone;
        return front[offset[static_cast<std::size_t>(e)] + static_cast<std::size_t>(k - lo(e))];
    };
    const auto slide = [&](long t, long k) {
        while (t < n && t + k < m && s[static_cast<std::size_t>(t)] == c[static_cast<std::size_t>(t + k)]) ++t;
        return t;
    };
    for (long e = 0; e <= d; ++e) {
        for (long k = lo(e); k <= hi(e); ++k) {
            long t = e == 0 && k == 0 ? 0 : kNone;
            if (e > 0) {
                if (const long p = get(e - 1, k); p != kNone) t = std::max(t, p + 1 <= n && p + 1 + k <= m ? p + 1 : p);
                if (const long p = get(e - 1, k + 1); p != kNone && p + 1 <= n) t = std::max(t, p + 1);
                if (const long p = get(e - 1, k - 1); p != kNone && p + k <= m) t = std::max(t, p);
            }
            if (t != kNone) t = slide(t, k);
            front[offset[static_cast<std::size_t>(e)] + static_cast<std::size_t>(k - lo(e))] =
                static_cast<std::int32_t>(t);
        }
    }
    // Whether cell (i, i + k) is within e edits of the start.
    const auto within = [&](long e, long k, long i) {
        const long t = get(e, k);
        return t != kNone && t >= i;
    };
    std::vector<Aligned> out;
    out.reserve(static_cast<std::size_t>(std::max(n, m) + d));
    long e = d, i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && s[static_cast<std::size_t>(i - 1)] == c[static_cast<std::size_t>(j - 1)]) {
            out.push_back({s[static_cast<std::size_t>(i - 1)], c[static_cast<std::size_t>(j - 1)], Mark::Right});
            --i;
            --j;
            continue;
        }
        const long k = j - i;
        if (e > 0 && i > 0 && j > 0 && within(e - 1, k, i - 1)) {
            out.push_back({s[static_cast<std::size_t>(i - 1)], c[static_cast<std::size_t>(j - 1)], Mark::Wrong});
            --i;
            --j;
        } else if (e > 0 && i > 0 && within(e - 1, k + 1, i - 1)) {
            out.push_back({s[static_cast<std::size_t>(i - 1)], 0, Mark::Missed});
            --i;
        } else if (e > 0 && j > 0 && within(e - 1, k - 1, i)) {
            out.push_back({0, c[static_cast<std::size_t>(j - 1)], Mark::Extra});
            --j;
        } else {
            return alignBanded(s, c, dist);  // unreachable: the fronts reached the end
        }
        --e;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<CharTally> tally(const std::vector<Aligned>& alignment) {
    std::vector<CharTally> out;
    std::unordered_map<char32_t, std::size_t> index;
    for (const Aligned& a : alignment) {
        if (a.mark == Mark::Extra) continue;
        auto [it, fresh] = index.try_emplace(a.sent, out.size());
        if (fresh) out.push_back({a.sent});
        CharTally& t = out[it->second];
        ++t.sent;
        if (a.mark == Mark::Right) ++t.right;
        else if (a.mark == Mark::Wrong) ++t.wrong;
        else ++t.missed;
    }
    return out;
}

}  // namespace

std::u32string normalizeCopy(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    bool pendingSpace = false;
    for (std::size_t i = 0; i < utf8.size();) {
        // A prosign counts as the character its code decodes to (<AR> as +).
        char32_t cp = 0;
        if (const char32_t prosign = utf8[i] == '<' ? prosignAsCharacter(utf8.substr(i)) : 0; prosign != 0) {
            i = utf8.find('>', i) + 1;
            cp = prosign;
        } else {
            cp = engine::utf8::decode(utf8, i);
        }
        if (isSpace(cp)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(U' ');
        pendingSpace = false;
        out.push_back(upperInvariant(foldFullWidth(cp)));
    }
    return out;
}

std::u32string scoredCharacters(const std::u32string& normalized) {
    std::u32string out;
    out.reserve(normalized.size());
    for (char32_t c : normalized)
        if (c != U' ') out.push_back(c);
    return out;
}

std::vector<Aligned> alignCopy(const std::u32string& s, const std::u32string& c, std::size_t distance,
                               AlignMethod method) {
    // The diagonals keep about 2·d² bytes, the band n·d / 4: each where it is the smaller.
    const std::size_t longer = std::max(s.size(), c.size());
    if (method == AlignMethod::Auto) method = 8 * (distance + 1) <= longer ? AlignMethod::Diagonals : AlignMethod::Band;
    return method == AlignMethod::Diagonals ? alignDiagonal(s, c, distance) : alignBanded(s, c, distance);
}

std::size_t copyDistance(const std::u32string& s, const std::u32string& c) { return editDistance(s, c); }

std::size_t groupsSplitAsSent(const std::vector<Aligned>& alignment, const std::vector<std::size_t>& sentBreaks,
                              const std::vector<std::size_t>& copyBreaks) {
    // Each split of the copy falls between two sent positions: from where the sent text stood after
    // the character before the split to where it stands before the character after it (only missed
    // characters lie between).
    struct Span {
        std::size_t from, to;
    };
    std::vector<Span> splits;
    std::vector<bool> copiedSome;  // per sent character: copied right or wrongly
    std::size_t si = 0, ci = 0, next = 0, from = 0;
    for (const Aligned& a : alignment) {
        if (a.mark != Mark::Missed) {
            if (next < copyBreaks.size() && copyBreaks[next] == ci) {
                splits.push_back({from, si});
                ++next;
            }
            ++ci;
        }
        if (a.mark != Mark::Extra) {
            copiedSome.push_back(a.mark != Mark::Missed);
            ++si;
        }
        if (a.mark != Mark::Missed) from = si;
    }
    const std::size_t n = si;
    if (n == 0) return 0;
    const auto kept = [&](std::size_t p) {
        return std::any_of(splits.begin(), splits.end(), [p](const Span& x) { return x.from <= p && p <= x.to; });
    };
    std::size_t count = 0;
    for (std::size_t g = 0; g <= sentBreaks.size(); ++g) {
        const std::size_t start = g == 0 ? 0 : sentBreaks[g - 1], end = g < sentBreaks.size() ? sentBreaks[g] : n;
        if (start >= end) continue;
        const bool any = std::any_of(copiedSome.begin() + static_cast<std::ptrdiff_t>(start),
                                     copiedSome.begin() + static_cast<std::ptrdiff_t>(end), [](bool b) { return b; });
        const bool inside =
            std::any_of(splits.begin(), splits.end(), [&](const Span& x) { return x.from > start && x.to < end; });
        if (any && !inside && (start == 0 || kept(start)) && (end == n || kept(end))) ++count;
    }
    return count;
}

Score scoreCopy(std::string_view sent, std::string_view copied) {
    // The characters without whitespace, and where each group after the first starts among them.
    const auto letters = [](std::string_view text, std::vector<std::size_t>& breaks) {
        Text out;
        for (char32_t ch : normalizeCopy(text)) {
            if (ch == U' ') breaks.push_back(out.size());
            else out.push_back(ch);
        }
        return out;
    };
    Score r;
    const Text s = letters(sent, r.sentBreaks), c = letters(copied, r.copyBreaks);
    r.sentLength = s.size();
    r.distance = editDistance(s, c);
    r.alignment = alignCopy(s, c, r.distance, AlignMethod::Auto);
    r.tallies = tally(r.alignment);
    if (!s.empty()) {
        r.accuracy = std::max(0.0, 1.0 - static_cast<double>(r.distance) / static_cast<double>(s.size())) * 100.0;
        r.groups = r.sentBreaks.size() + 1;
        r.groupsSplit = groupsSplitAsSent(r.alignment, r.sentBreaks, r.copyBreaks);
    }
    return r;
}

std::size_t Score::extras() const {
    return static_cast<std::size_t>(
        std::count_if(alignment.begin(), alignment.end(), [](const Aligned& a) { return a.mark == Mark::Extra; }));
}

std::vector<Aligned> Score::byGroups() const {
    std::vector<Aligned> out;
    out.reserve(alignment.size() + sentBreaks.size() + copyBreaks.size());
    const auto isCopyBreak = [this](std::size_t ci) {
        return std::binary_search(copyBreaks.begin(), copyBreaks.end(), ci);
    };
    std::size_t si = 0, ci = 0, nextSent = 0;
    for (const Aligned& a : alignment) {
        const bool sentBreak = nextSent < sentBreaks.size() && sentBreaks[nextSent] == si;
        const bool afterExtra = !out.empty() && out.back().mark == Mark::Extra;
        // A sent group starts; or the copy split before an extra character, or between extra
        // characters and the next group: extra characters typed apart stand apart.
        const bool gap = a.mark == Mark::Extra ? isCopyBreak(ci)
                                               : sentBreak || (a.mark != Mark::Missed && afterExtra && isCopyBreak(ci));
        if (gap && !out.empty() && out.back().sent != U' ') {
            out.push_back({U' ', U' ', Mark::Right});
            if (sentBreak) ++nextSent;
        } else if (sentBreak && a.mark != Mark::Extra) {
            ++nextSent;
        }
        out.push_back(a);
        if (a.mark != Mark::Extra) ++si;
        if (a.mark != Mark::Missed) ++ci;
    }
    return out;
}

std::vector<CharTally> Score::mostMissed() const {
    std::vector<CharTally> out;
    for (const CharTally& t : tallies)
        if (t.errors() > 0) out.push_back(t);
    std::stable_sort(out.begin(), out.end(), [](const CharTally& a, const CharTally& b) {
        if (a.errors() != b.errors()) return a.errors() > b.errors();
        return a.errorRate() > b.errorRate();
    });
    return out;
}

std::string formatAccuracy(double accuracy) {
    const long long tenths = std::llround(accuracy * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void addTallies(std::vector<CharTally>& total, const std::vector<CharTally>& run) {
    for (const CharTally& t : run) {
        auto it = std::find_if(total.begin(), total.end(), [&](const CharTally& x) { return x.ch == t.ch; });
        if (it == total.end()) {
            total.push_back(t);
            continue;
        }
        it->sent += t.sent;
        it->right += t.right;
        it->wrong += t.wrong;
        it->missed += t.missed;
    }
}

}  // namespace quorix::practice
