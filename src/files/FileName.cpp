// Rules of a typed file name. Characters are checked by byte: every byte of a multi-byte UTF-8
// character is 0x80 or above, so none of them can be mistaken for a forbidden ASCII character.
#include "files/FileName.h"

#include <array>
#include <string>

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
