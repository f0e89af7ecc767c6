// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-test scoring. The distance comes from the furthest-reaching diagonals (time about
// n + d², memory linear). The alignment comes either from those diagonals again, keeping their
// fronts (time about n + d², memory about 2·d² bytes), or from a dynamic programme restricted to
// the band an alignment of cost d can use, two bits per cell (time and memory O(n·d)): the
// diagonals where the copy is good, the band where it is poor. Never n x m.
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
            // On a tie a match wins, then a missed or extra character, then a wrong one: the
            // backtrace runs from the end, so a learner who lost a character is shown missing it
            // there rather than copying everything after it wrongly.
            std::uint32_t best = kInf;
            Step step = Up;
            const bool match = j >= 1 && s[static_cast<std::size_t>(i - 1)] == c[static_cast<std::size_t>(j - 1)];
            if (match) {
                best = prev[col];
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
            if (j >= 1 && !match && prev[col] + 1 < best) {
                best = prev[col] + 1;
                step = Diagonal;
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
// the distance is small against the length.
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
    const auto get = [&](long e, long k) -> std::int32_t {
        if (e < 0 || k < lo(e) || k > hi(e)) return kNone;
        return front[offset[static_cast<std::size_t>(e)] + static_cast<std::size_t>(k - lo(e))];
    };
    const auto slide = [&](long t, long k) {
        while (t < n && t + k < m && s[static_cast<std::size_t>(t)] == c[static_cast<std::size_t>(t + k)]) ++t;
        return t;
    };
    // The furthest row reachable on diagonal k with e edits before sliding, and how.
    enum Via { Same, Missed, Extra, Wrong, None };
    const auto reach = [&](long e, long k, Via& via) {
        long t = kNone;
        via = None;
        const auto consider = [&](long cand, Via v) {
            if (cand > t) {
                t = cand;
                via = v;
            }
        };
        if (const long p = get(e - 1, k); p != kNone) consider(p, Same);
        if (const long p = get(e - 1, k + 1); p != kNone && p + 1 <= n) consider(p + 1, Missed);
        if (const long p = get(e - 1, k - 1); p != kNone && p + k <= m) consider(p, Extra);
        if (const long p = get(e - 1, k); p != kNone && p + 1 <= n && p + 1 + k <= m) consider(p + 1, Wrong);
        return t;
    };
    for (long e = 0; e <= d; ++e) {
        for (long k = lo(e); k <= hi(e); ++k) {
            Via via;
            long t = e == 0 ? (k == 0 ? 0 : kNone) : reach(e, k, via);
            if (t != kNone) t = slide(t, k);
            front[offset[static_cast<std::size_t>(e)] + static_cast<std::size_t>(k - lo(e))] =
                static_cast<std::int32_t>(t);
        }
    }
    std::vector<Aligned> out;
    out.reserve(static_cast<std::size_t>(std::max(n, m) + d));
    long e = d, k = goal, i = n;
    while (i > 0 || i + k > 0) {
        Via via = None;
        const long start = e == 0 ? 0 : reach(e, k, via);
        for (; i > start; --i) {
            const char32_t a = s[static_cast<std::size_t>(i - 1)];
            out.push_back({a, a, Mark::Right});
        }
        if (e == 0) break;
        switch (via) {
            case Same: break;
            case Missed:
                out.push_back({s[static_cast<std::size_t>(i - 1)], 0, Mark::Missed});
                --i;
                ++k;
                break;
            case Extra:
                out.push_back({0, c[static_cast<std::size_t>(i + k - 1)], Mark::Extra});
                --k;
                break;
            case Wrong:
                out.push_back(
                    {s[static_cast<std::size_t>(i - 1)], c[static_cast<std::size_t>(i + k - 1)], Mark::Wrong});
                --i;
                break;
            case None: return alignBanded(s, c, dist);  // unreachable: the fronts reached the end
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

std::vector<Aligned> alignCopy(const std::u32string& s, const std::u32string& c, std::size_t distance,
                               AlignMethod method) {
    // The diagonals keep about 2·d² bytes, the band n·d / 4: each where it is the smaller.
    const std::size_t longer = std::max(s.size(), c.size());
    if (method == AlignMethod::Auto) method = 8 * (distance + 1) <= longer ? AlignMethod::Diagonals : AlignMethod::Band;
    return method == AlignMethod::Diagonals ? alignDiagonal(s, c, distance) : alignBanded(s, c, distance);
}

std::size_t copyDistance(const std::u32string& s, const std::u32string& c) { return editDistance(s, c); }

Score scoreCopy(std::string_view sent, std::string_view copied) {
    const Text s = normalizeCopy(sent), c = normalizeCopy(copied);
    Score r;
    r.sentLength = s.size();
    r.distance = editDistance(s, c);
    r.alignment = alignCopy(s, c, r.distance, AlignMethod::Auto);
    r.tallies = tally(r.alignment);
    if (!s.empty())
        r.accuracy = std::max(0.0, 1.0 - static_cast<double>(r.distance) / static_cast<double>(s.size())) * 100.0;
    return r;
}

std::vector<CharTally> Score::mostMissed() const {
    std::vector<CharTally> out;
    for (const CharTally& t : tallies)
        if (t.errors() > 0 && t.ch != U' ') out.push_back(t);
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
