// Persistent integer preferences: one small file, read at start and written whole through
// AtomicFile on every change, so two instances saving at once or a crash mid-save leave one whole
// file. A file that cannot be used (corrupt, unreadable, too large, not a regular file) is kept
// aside under a new name, said once in the log, and the preferences start empty.
#pragma once
#include <map>
#include <string>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::string filePath);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    // Returns false (and logs) when the file could not be written; the value is kept in memory.
    bool setInt(const std::string& key, int value);
    bool deleteKey(const std::string& key);
    const std::string& path() const { return path_; }
    // Where a file that could not be used was kept; empty when there was none.
    const std::string& keptAside() const { return keptAside_; }

    // The file's text and back. parse() takes all or nothing: false for any line it cannot read.
    static bool parse(const std::string& text, std::map<std::string, int>& out);
    static std::string serialize(const std::map<std::string, int>& values);
    static bool validKey(const std::string& key);

private:
    bool save() const;
    std::string path_;
    std::string keptAside_;
    std::map<std::string, int> values_;
};

}  // namespace engine
