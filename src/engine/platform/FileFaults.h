// SPDX-License-Identifier: GPL-3.0-or-later
// Failures injected by tests into the file layer (full disks, failing syncs, names swapped at the
// last moment), and the error codes of its own refusals.
#pragma once
#include <functional>
#include <string>
#include <system_error>

namespace engine {

// The steps of reading and writing at which a test can make the system say no.
enum class FileStep { CreateFolder, List, Create, Open, Read, Write, Sync, Rename, Remove };

// For tests only: called before each step with its path; a non-empty error code makes the step
// fail with it. Empty in the program.
using FileFault = std::function<std::error_code(FileStep, const std::string& path)>;
inline FileFault fileFaultForTests;

inline std::error_code injectedFault(FileStep step, const std::string& path) {
    return fileFaultForTests ? fileFaultForTests(step, path) : std::error_code{};
}

// Refusals of the file layer itself, beside the system's errno codes.
enum class FileError {
    NotRegular = 1,  // a folder, FIFO, device or socket where a regular file was expected
    TooLarge,        // over the size limit of its kind
};

const std::error_category& fileErrorCategory();
inline std::error_code make_error_code(FileError e) { return {static_cast<int>(e), fileErrorCategory()}; }

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileError> : std::true_type {};
