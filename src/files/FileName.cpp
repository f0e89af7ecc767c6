// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of a typed file name, and the shown form of a listed one. Characters are checked by byte: every byte of a
// multi-byte UTF-8 character is 0x80 or above, so none of them can be mistaken for a forbidden ASCII character.
#include "files/FileName.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Utf8.h"

namespace quorix {

namespace {

bool forbiddenByte(unsigned char b) {
    if (b < 0x20 || b == 0x7F) return true;
    constexpr std::string_view kForbidden = "/\\:*?\"<>|";
    return kForbidden.find(static_cast<char>(b)) != std::string_view::npos;
}

bool reservedDeviceName(std::string_view name) {
    // Windows refuses these with any extension, so "con" and "con.backup" are both out.
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // ASCII only, whatever the process's locale.
    for (char& c : stem)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    for (std::string_view r : kPlain)
        if (stem == r) return true;
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")))
        return stem[3] >= '0' && stem[3] <= '9';
    return false;
}

}  // namespace

FileNameProblem checkFileName(std::string_view name, std::string_view extension) {
    for (const char c : name)
        if (forbiddenByte(static_cast<unsigned char>(c))) return FileNameProblem::Characters;
    if (name.find("..") != std::string_view::npos) return FileNameProblem::Dots;
    if (name.size() + extension.size() > kMaxFileNameBytes) return FileNameProblem::TooLong;
    if (reservedDeviceName(name)) return FileNameProblem::Reserved;
    return FileNameProblem::None;
}

std::string readableFileName(std::string_view name) {
    // Most names are printable ASCII, shown as they are.
    const auto plain = [](char c) { return c >= 0x20 && c < 0x7F; };
    if (std::all_of(name.begin(), name.end(), plain)) return std::string(name);
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = engine::utf8::decode(name, i);
        if (c < 0x20) engine::utf8::append(shown, 0x2400 + c);
        else if (c == 0x7F) engine::utf8::append(shown, 0x2421);
        else engine::utf8::append(shown, c);
    }
    return shown;
}

}  // namespace quorix
