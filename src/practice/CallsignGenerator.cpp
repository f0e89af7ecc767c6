// SPDX-License-Identifier: GPL-3.0-or-later
// CallsignGenerator: calls drawn from the prefix table by weight, in the shapes each row allows.
#include "practice/CallsignGenerator.h"

#include <array>
#include <cctype>
#include <string_view>

namespace quorix::practice {

namespace {

constexpr std::array<std::string_view, 4> kPortable = {"P", "M", "MM", "QRP"};

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The row whose prefix, a digit and a suffix of an allowed length make up the whole base call.
std::optional<CallShape> parseBase(std::string_view base) {
    const auto& table = callPrefixes();
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::string_view p = table[r].prefix;
        if (base.size() < p.size() + 2 || base.substr(0, p.size()) != p || !isDigit(base[p.size()])) continue;
        const std::string_view suffix = base.substr(p.size() + 1);
        bool letters = true;
        for (const char c : suffix) letters = letters && isLetter(c);
        if (!letters || table[r].suffixLengths.find(static_cast<char>('0' + suffix.size())) == std::string_view::npos)
            continue;
        CallShape shape;
        shape.row = r;
        shape.prefixLength = p.size();
        shape.suffixLength = suffix.size();
        return shape;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CallShape> parseCallsign(const std::string& call) {
    std::string_view rest = call;
    std::string visiting;
    std::string portable;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        const std::string_view before = rest.substr(0, slash);
        const std::string_view after = rest.substr(slash + 1);
        if (after.find('/') != std::string_view::npos) return std::nullopt;
        bool isSuffix = false;
        for (const auto p : kPortable) isSuffix = isSuffix || after == p;
        if (isSuffix) {
            portable = std::string(after);
            rest = before;
        } else {
            // A visitor's form: a table prefix, then the home call.
            bool known = false;
            for (const auto& row : callPrefixes()) known = known || before == row.prefix;
            if (!known) return std::nullopt;
            visiting = std::string(before);
            rest = after;
        }
    }
    auto shape = parseBase(rest);
    if (shape) {
        shape->visiting = visiting;
        shape->portable = portable;
    }
    return shape;
}

CallsignGenerator::CallsignGenerator(CallsignOptions options, std::uint32_t seed)
    : options_(std::move(options)), draw_(seed) {
    for (char c = '0'; c <= '9'; ++c)
        if (allowed(c)) digits_ += c;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (allowed(c)) letters_ += c;
    if (digits_.empty() || letters_.empty()) return;
    const auto& table = callPrefixes();
    for (std::size_t r = 0; r < table.size(); ++r) {
        bool ok = true;
        for (const char c : table[r].prefix) ok = ok && allowed(c);
        if (!ok) continue;
        rows_.push_back(r);
        weights_.push_back(table[r].weight);
    }
}

bool CallsignGenerator::allowed(char c) const {
    return !options_.limitTo || options_.limitTo->find(static_cast<char32_t>(c)) != std::u32string::npos;
}

char CallsignGenerator::letter() { return letters_[draw_.below(static_cast<std::uint32_t>(letters_.size()))]; }

std::string CallsignGenerator::callOf(std::size_t row) {
    const CallPrefix& p = callPrefixes()[row];
    lastRow_ = row;
    std::string call(p.prefix);
    call += digits_[draw_.below(static_cast<std::uint32_t>(digits_.size()))];
    const std::string_view lengths = p.suffixLengths;
    const int suffix = lengths[draw_.below(static_cast<std::uint32_t>(lengths.size()))] - '0';
    for (int i = 0; i < suffix; ++i) call += letter();
    if (!options_.affixes || !allowed('/')) return call;
    // About one call in six portable or mobile, one in twelve a visitor's.
    const std::uint32_t form = draw_.below(12);
    if (form < 2) {
        std::vector<std::string_view> usable;
        for (const auto s : kPortable) {
            bool ok = true;
            for (const char c : s) ok = ok && allowed(c);
            if (ok) usable.push_back(s);
        }
        if (!usable.empty()) call += "/" + std::string(usable[draw_.below(static_cast<std::uint32_t>(usable.size()))]);
    } else if (form == 2 && rows_.size() > 1) {
        std::size_t other = row;
        while (other == row) other = rows_[draw_.weighted(weights_)];
        call = std::string(callPrefixes()[other].prefix) + "/" + call;
    }
    return call;
}

std::string CallsignGenerator::next() {
    if (rows_.empty()) return {};
    return callOf(rows_[draw_.weighted(weights_)]);
}

}  // namespace quorix::practice
