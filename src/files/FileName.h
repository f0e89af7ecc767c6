// The check of a typed file name before anything is written: a name that passes stays inside the
// text folder (no separators, no "..") and is one that phones' and desktops' file systems accept.
#pragma once
#include <cstddef>
#include <string_view>

enum class FileNameProblem {
    None,
    Characters,  // a path separator, one of : * ? " < > |, or a control character (NUL among them)
    Dots,        // ".." anywhere in the name
    TooLong,     // with ".txt" more than kMaxFileNameBytes bytes
    Reserved,    // a device name that Windows reserves (CON, NUL, COM1, ...), whatever the case
};

// The longest file name most file systems take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The problem of the name typed without its extension; the empty name passes (it saves ".txt").
FileNameProblem checkFileName(std::string_view name, std::string_view extension = ".txt");
