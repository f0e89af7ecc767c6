// SPDX-License-Identifier: GPL-3.0-or-later
// Persistent preferences, integers and 32-bit reals: one small file, read at start and written
// whole through AtomicFile on every change, so two instances saving at once or a crash mid-save
// leave one whole file. A change is saved as a change of its own key: under a lock on the folder
// the file is read again, the key set or removed in what it holds, and that written back, so a
// second instance's changes to other keys stay (each instance keeps its own values in memory). A file that cannot be
// used (corrupt, unreadable, too large, not a regular file) is kept aside under a new name, said once in the log, and
// the preferences start empty. Reals are kept exactly (nine significant digits give back the same float). A file
// without reals is written in the first format, which every release reads; reals need the second.
#pragma once
#include <map>
#include <string>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::string filePath);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0 || reals_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    // Returns false (and logs) when the file could not be written; the value is kept in memory.
    bool setInt(const std::string& key, int value);
    // A real read back is the float stored, bit for bit; an integer key reads as its value.
    float getFloat(const std::string& key, float fallback = 0) const;
    bool setFloat(const std::string& key, float value);
    bool deleteKey(const std::string& key);
    const std::string& path() const { return path_; }
    // Where a file that could not be used was kept; empty when there was none.
    const std::string& keptAside() const { return keptAside_; }

    // The file's text and back. parse() takes all or nothing: false for any line it cannot read.
    static bool parse(const std::string& text, std::map<std::string, int>& ints, std::map<std::string, float>& reals);
    static std::string serialize(const std::map<std::string, int>& ints, const std::map<std::string, float>& reals);
    static bool validKey(const std::string& key);

private:
    // Applies the change to the file as it is now (set: the key's value from memory; else removed).
    bool save(const std::string& key) const;
    std::string path_;
    std::string keptAside_;
    std::map<std::string, int> values_;
    std::map<std::string, float> reals_;
};

}  // namespace engine
