// Persistent integer preferences: one small file in the data folder, read at start and written
// whole and atomically (temporary file, flush, rename) on every change. An unreadable or corrupt
// file reads as empty and is replaced whole by the next write.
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

private:
    bool save() const;
    std::string path_;
    std::map<std::string, int> values_;
};

}  // namespace engine
