// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a typed file name before anything is written: a name that passes stays inside the
// text folder (no separators, no "..") and is one that phones' and desktops' file systems accept.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quorix {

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

// A name found in the folder as the list shows it: invalid UTF-8 as U+FFFD and each control
// character (a line break, say) as its visible symbol (U+2400 + code, U+2421 for DEL), so one
// name stays one line and nothing in it is hidden.
std::string readableFileName(std::string_view name);

}  // namespace quorix
